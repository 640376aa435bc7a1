/*
 * The SMT-LIB printer's models and unsat cores. Every line ends with a
 * newline and a flush of the stream.
 */
#include <ostream>

#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"
#include "printer/smt2/smt2_printer.h"
#include "proof/unsat_core.h"
#include "smt/model.h"
#include "support/quoting.h"

namespace quzo::internal::printer::smt2
{

namespace
{

/** An element declared as a constant: a value as "@S_i", else the term. */
void writeElement(std::ostream& out, const Node& e)
{
  if (e.getKind() == kind::UNINTERPRETED_SORT_VALUE)
  {
    out << e.getConst<UninterpretedSortValue>();
  }
  else
  {
    out << e;
  }
}

}  // namespace

void Smt2Printer::toStream(std::ostream& out, const smt::Model& m) const
{
  out << "(" << std::endl;
  Printer::toStream(out, m);
  out << ")" << std::endl;
  Node heap;
  Node nil;
  if (m.getHeapModel(heap, nil))
  {
    out << "(heap" << std::endl
        << heap << std::endl
        << nil << std::endl
        << ")" << std::endl;
  }
}

void Smt2Printer::toStreamSortInModel(std::ostream& out,
                                      TypeNode tn,
                                      const std::vector<Node>& elements) const
{
  using options::ModelUninterpPrintMode;
  if (!tn.isUninterpretedSort())
  {
    out << "ERROR: don't know how to print non uninterpreted sort in model: ";
    toStreamType(out, tn);
    out << std::endl;
    return;
  }
  ModelUninterpPrintMode mode = options::ioutils::getModelUninterpPrint(out);
  if (mode == ModelUninterpPrintMode::DT)
  {
    out << "(declare-datatype ";
    toStreamType(out, tn);
    out << " (";
    for (size_t i = 0; i < elements.size(); ++i)
    {
      out << (i == 0 ? "(" : " (");
      writeElement(out, elements[i]);
      out << ")";
    }
    out << "))" << std::endl;
    return;
  }
  out << "; cardinality of ";
  toStreamType(out, tn);
  out << " is " << elements.size() << std::endl;
  if (mode == ModelUninterpPrintMode::DECL_SORT_AND_FUN)
  {
    Printer::toStreamCmdDeclareType(out, tn);
    out << std::endl;
  }
  for (const Node& e : elements)
  {
    if (mode == ModelUninterpPrintMode::NONE)
    {
      out << "; rep: " << e << std::endl;
      continue;
    }
    out << "(declare-fun ";
    writeElement(out, e);
    out << " () ";
    toStreamType(out, tn);
    out << ")" << std::endl;
  }
}

void Smt2Printer::toStreamTermInModel(std::ostream& out,
                                      Node n,
                                      Node value) const
{
  TypeNode tn = n.getType();
  if (value.getKind() == kind::LAMBDA)
  {
    out << "(define-fun " << n << " " << value[0] << " ";
    toStreamType(out, tn.getRangeType());
    out << " ";
    toStream(out, TNode(value[1]));
    out << ")" << std::endl;
    return;
  }
  out << "(define-fun " << n << " () ";
  toStreamType(out, tn);
  out << " ";
  toStream(out, TNode(value));
  out << ")" << std::endl;
}

void Smt2Printer::toStream(std::ostream& out, const UnsatCore& core) const
{
  out << "(" << std::endl;
  if (core.useNames())
  {
    for (const std::string& name : core.getCoreNames())
    {
      out << quoteSymbol(name) << std::endl;
    }
  }
  else
  {
    for (const Node& a : core)
    {
      out << a << std::endl;
    }
  }
  out << ")" << std::endl;
}

}  // namespace quzo::internal::printer::smt2
