/* The model record and its SMT-LIB text. */
#include "smt/model.h"

#include <ostream>

#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"

namespace quzo::internal::smt
{

Model::Model(bool isKnownSat, const std::string& inputName)
    : d_inputName(inputName), d_isKnownSat(isKnownSat)
{
}

void Model::addDeclaredSort(const TypeNode& tn,
                            const std::vector<Node>& elements)
{
  d_sorts.push_back(tn);
  d_domainElements[tn] = elements;
}

void Model::addDeclaredTerm(const Node& n, const Node& value)
{
  d_terms.push_back(n);
  d_termValues[n] = value;
}

void Model::setHeapModel(const Node& heap, const Node& nil)
{
  d_heap = heap;
  d_nil = nil;
}

bool Model::getHeapModel(Node& heap, Node& nil) const
{
  if (d_heap.isNull() || d_nil.isNull())
  {
    return false;
  }
  heap = d_heap;
  nil = d_nil;
  return true;
}

const std::vector<Node>& Model::getDomainElements(const TypeNode& tn) const
{
  static const std::vector<Node> kNone;
  auto it = d_domainElements.find(tn);
  return it == d_domainElements.end() ? kNone : it->second;
}

Node Model::getValue(TNode n) const
{
  auto it = d_termValues.find(n);
  return it == d_termValues.end() ? Node::null() : it->second;
}

std::ostream& operator<<(std::ostream& out, const Model& m)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  // The one model printer so far; the printer of out's output language
  // takes over once the printers print models.
  printModelSmt2(out, m);
  return out;
}

namespace
{

/** Writes a sort with the DAG threshold 0, restoring the stream after. */
void writeSort(std::ostream& out, const TypeNode& tn)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  out << tn;
}

/** An element as a declared constant: a value as "@S_i", else the term. */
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

void writeSortInModel(std::ostream& out, const TypeNode& tn,
                      const std::vector<Node>& elements)
{
  using options::ModelUninterpPrintMode;
  if (!tn.isUninterpretedSort())
  {
    out << "ERROR: don't know how to print non uninterpreted sort in model: ";
    writeSort(out, tn);
    out << std::endl;
    return;
  }
  ModelUninterpPrintMode mode = options::ioutils::getModelUninterpPrint(out);
  if (mode == ModelUninterpPrintMode::DT)
  {
    out << "(declare-datatype ";
    writeSort(out, tn);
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
  writeSort(out, tn);
  out << " is " << elements.size() << std::endl;
  if (mode == ModelUninterpPrintMode::DECL_SORT_AND_FUN)
  {
    out << "(declare-sort ";
    writeSort(out, tn);
    out << " " << tn.getUninterpretedSortConstructorArity() << ")"
        << std::endl;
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
    writeSort(out, tn);
    out << ")" << std::endl;
  }
}

void writeTermInModel(std::ostream& out, const Node& n, const Node& value)
{
  TypeNode tn = n.getType();
  if (value.getKind() == kind::LAMBDA)
  {
    out << "(define-fun " << n << " (";
    for (size_t i = 0, nv = value[0].getNumChildren(); i < nv; ++i)
    {
      out << (i == 0 ? "(" : " (") << value[0][i] << " ";
      writeSort(out, value[0][i].getType());
      out << ")";
    }
    out << ") ";
    writeSort(out, tn.getRangeType());
    out << " " << value[1] << ")" << std::endl;
    return;
  }
  out << "(define-fun " << n << " () ";
  writeSort(out, tn);
  out << " " << value << ")" << std::endl;
}

}  // namespace

void printModelSmt2(std::ostream& out, const Model& m)
{
  out << "(" << std::endl;
  for (const TypeNode& tn : m.getDeclaredSorts())
  {
    writeSortInModel(out, tn, m.getDomainElements(tn));
  }
  for (const Node& n : m.getDeclaredTerms())
  {
    writeTermInModel(out, n, m.getValue(n));
  }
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

}  // namespace quzo::internal::smt
