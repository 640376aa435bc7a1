/*
 * Fragments of the SMT-LIB printer's commands: function signatures, sorted
 * variable lists, datatype constructors, and the grammar text of a sygus
 * datatype. Types inside them are never let-bound.
 */
#include <deque>
#include <ostream>
#include <set>
#include <sstream>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_manager.h"
#include "expr/sygus_operator.h"
#include "printer/smt2/smt2_printer.h"
#include "support/exception.h"
#include "support/quoting.h"

namespace quzo::internal::printer::smt2
{

void Smt2Printer::toStreamDeclareType(std::ostream& out,
                                      const std::vector<TypeNode>& argTypes,
                                      const TypeNode& range)
{
  out << "(";
  for (size_t i = 0; i < argTypes.size(); ++i)
  {
    if (i > 0)
    {
      out << " ";
    }
    toStreamType(out, argTypes[i]);
  }
  out << ") ";
  toStreamType(out, range);
}

void Smt2Printer::toStreamSortedVarList(std::ostream& out,
                                        const std::vector<Node>& vars)
{
  out << "(";
  for (size_t i = 0; i < vars.size(); ++i)
  {
    if (i > 0)
    {
      out << " ";
    }
    out << "(" << vars[i] << " ";
    toStreamType(out, vars[i].getType());
    out << ")";
  }
  out << ")";
}

void Smt2Printer::toStreamDatatype(std::ostream& out, const DType& dt)
{
  for (size_t i = 0, ncons = dt.getNumConstructors(); i < ncons; ++i)
  {
    const DTypeConstructor& c = dt[i];
    if (i > 0)
    {
      out << " ";
    }
    out << "(" << quoteSymbol(c.getName());
    for (size_t j = 0, nsel = c.getNumSelectors(); j < nsel; ++j)
    {
      const DTypeSelector& s = c[j];
      out << " (" << s.getSelector() << " ";
      toStreamType(out, s.getRangeType());
      out << ")";
    }
    out << ")";
  }
}

std::string Smt2Printer::sygusGrammarString(const TypeNode& t)
{
  if (t.isNull() || !t.isSygusDatatype())
  {
    return "";
  }
  std::stringstream preDecls;
  std::stringstream rules;
  std::set<TypeNode> seen{t};
  std::deque<TypeNode> todo{t};
  while (!todo.empty())
  {
    TypeNode cur = todo.front();
    todo.pop_front();
    if (!cur.isSygusDatatype())
    {
      continue;
    }
    const DType& dt = cur.getDType();
    preDecls << "(" << dt.getName() << " ";
    toStreamType(preDecls, dt.getSygusType());
    preDecls << ") ";
    rules << "(" << dt.getName() << " ";
    toStreamType(rules, dt.getSygusType());
    rules << " (";
    for (size_t i = 0, ncons = dt.getNumConstructors(); i < ncons; ++i)
    {
      const DTypeConstructor& c = dt[i];
      if (i > 0)
      {
        rules << " ";
      }
      if (c.testSygusOpAttribute())
      {
        rules << "(Constant ";
        toStreamType(rules, c[0].getRangeType());
        rules << ")";
        continue;
      }
      /* A rule prints as the builtin term that it encodes, with a variable
       * named after the non-terminal in place of each argument. */
      std::vector<Node> args;
      for (size_t j = 0, nsel = c.getNumSelectors(); j < nsel; ++j)
      {
        TypeNode a = c[j].getRangeType();
        if (seen.insert(a).second)
        {
          todo.push_back(a);
        }
        std::stringstream name;
        toStreamType(name, a);
        TypeNode builtin = a.isSygusDatatype() ? a.getDType().getSygusType()
                                               : a;
        args.push_back(NodeManager::mkBoundVar(name.str(), builtin));
      }
      rules << expr::applySygusOperator(c.getSygusOp(), args, true);
    }
    rules << "))";
  }
  return "(" + preDecls.str() + ")(" + rules.str() + ")";
}

}  // namespace quzo::internal::printer::smt2
