/* Benchmark printing: what to declare and define, and in which order. */
#include "smt/print_benchmark.h"

#include <algorithm>
#include <ostream>
#include <unordered_map>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_algorithm.h"
#include "expr/node_converter.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/io_utils.h"
#include "printer/printer.h"
#include "support/output.h"

namespace quzo::internal::smt
{

template <class T>
std::vector<T> PrintBenchmark::toList(const std::unordered_set<T>& set) const
{
  std::vector<T> list(set.begin(), set.end());
  if (d_sorted)
  {
    std::sort(list.begin(), list.end());
  }
  return list;
}

void PrintBenchmark::printBenchmark(std::ostream& out,
                                    const std::string& logic,
                                    const std::vector<Node>& defs,
                                    const std::vector<Node>& assertions)
{
  d_printer->toStreamCmdSetBenchmarkLogic(out, logic);
  out << std::endl;
  printAssertions(out, defs, assertions);
  d_printer->toStreamCmdCheckSat(out);
  out << std::endl;
}

void PrintBenchmark::printAssertions(std::ostream& out,
                                     const std::vector<Node>& defs,
                                     const std::vector<Node>& assertions)
{
  printDeclarationsFrom(out, out, defs, assertions);
  for (const Node& a : assertions)
  {
    d_printer->toStreamCmdAssert(
        out, d_converter == nullptr ? a : d_converter->convert(a));
    out << std::endl;
  }
}

void PrintBenchmark::printAssertions(std::ostream& out,
                                     const std::vector<Node>& assertions)
{
  printAssertions(out, {}, assertions);
}

namespace
{

/**
 * The terms that the skolems of defs and terms stand for, transitively,
 * when skolems print as their definitions: their sorts and symbols must be
 * declared although no term of the benchmark holds them directly.
 */
std::vector<Node> skolemDefinitions(const std::vector<Node>& defs,
                                    const std::vector<Node>& terms)
{
  std::vector<Node> result;
  std::vector<Node> todo(defs.begin(), defs.end());
  todo.insert(todo.end(), terms.begin(), terms.end());
  std::unordered_set<Node> syms;
  std::unordered_set<TNode> visited;
  for (size_t i = 0; i < todo.size(); ++i)
  {
    std::unordered_set<Node> found;
    expr::collectFreeSymbolsWithVisited(todo[i], found, visited);
    std::vector<Node> sorted(found.begin(), found.end());
    std::sort(sorted.begin(), sorted.end());
    for (const Node& k : sorted)
    {
      SkolemId id;
      Node cacheVal;
      if (!syms.insert(k).second || k.getKind() != kind::SKOLEM
          || !SkolemManager::isSkolem(k, id, cacheVal)
          || id == SkolemId::INTERNAL || cacheVal.isNull())
      {
        continue;
      }
      result.push_back(cacheVal);
      todo.push_back(cacheVal);
    }
  }
  return result;
}

}  // namespace

void PrintBenchmark::printDeclarationsFrom(std::ostream& outDecl,
                                           std::ostream& outDef,
                                           const std::vector<Node>& defs,
                                           const std::vector<Node>& terms)
{
  std::vector<Node> skolemDefs;
  if (options::ioutils::getPrintSkolemDefinitions(outDecl))
  {
    skolemDefs = skolemDefinitions(defs, terms);
  }

  /* Phase 1: the sorts and datatypes of every subterm. */
  std::unordered_set<TypeNode> types;
  std::unordered_set<TNode> typeVisited;
  for (const Node& d : defs)
  {
    expr::collectTypesWithVisited(d, types, typeVisited);
  }
  for (const Node& t : terms)
  {
    expr::collectTypesWithVisited(t, types, typeVisited);
  }
  for (const Node& t : skolemDefs)
  {
    expr::collectTypesWithVisited(t, types, typeVisited);
  }
  std::unordered_set<TypeNode> processed;
  for (const TypeNode& t : toList(types))
  {
    std::vector<TypeNode> ordered;
    collectTypeClosure(t, processed, ordered);
    std::vector<TypeNode> datatypes;
    for (const TypeNode& u : ordered)
    {
      if ((u.isUninterpretedSort() && u.getNumChildren() == 0)
          || u.isUninterpretedSortConstructor())
      {
        d_printer->toStreamCmdDeclareType(
            outDecl, d_converter == nullptr ? u : d_converter->convertType(u));
        outDecl << std::endl;
      }
      else if (u.isDatatype() && !u.isTuple() && !u.isNullable())
      {
        datatypes.push_back(u);
      }
    }
    if (!datatypes.empty())
    {
      d_printer->toStreamCmdDatatypeDeclaration(outDecl, datatypes);
      outDecl << std::endl;
    }
  }

  /* Phase 2: the definitions, each after the definitions it uses. */
  struct Definition
  {
    bool d_isRec;
    Node d_body;
  };
  std::unordered_map<Node, Definition> defMap;
  std::vector<Node> defSyms;
  for (const Node& d : defs)
  {
    bool isRec;
    Node sym;
    Node body;
    if (decodeDefinition(d, isRec, sym, body))
    {
      defMap[sym] = Definition{isRec, body};
      defSyms.push_back(sym);
    }
  }
  std::unordered_set<Node> alreadyPrinted;
  std::unordered_set<Node> processedDefs;
  std::unordered_set<TNode> visited;
  auto converted = [this](const Node& n)
  { return d_converter == nullptr ? n : d_converter->convert(n); };
  for (const Node& s : defSyms)
  {
    std::unordered_set<Node> undefined;
    std::vector<Node> ordinary;
    std::vector<Node> recursive;
    /* Depth first from s, with an explicit stack: a symbol is appended
     * after the symbols that its body uses. */
    struct Frame
    {
      Node d_sym;
      std::vector<Node> d_deps;
      size_t d_next;
    };
    std::vector<Frame> stack;
    auto enter = [&](const Node& sym)
    {
      auto it = defMap.find(sym);
      if (it == defMap.end())
      {
        undefined.insert(sym);
        return;
      }
      if (!processedDefs.insert(sym).second)
      {
        return;
      }
      std::unordered_set<Node> deps;
      expr::collectFreeSymbolsWithVisited(it->second.d_body, deps, visited);
      stack.push_back(Frame{sym, toList(deps), 0});
    };
    enter(s);
    while (!stack.empty())
    {
      Frame& f = stack.back();
      if (f.d_next < f.d_deps.size())
      {
        Node dep = f.d_deps[f.d_next++];
        enter(dep);
        continue;
      }
      (defMap[f.d_sym].d_isRec ? recursive : ordinary).push_back(f.d_sym);
      stack.pop_back();
    }
    printDeclaredFuns(outDecl, toList(undefined), alreadyPrinted);
    if (d_sorted)
    {
      std::sort(recursive.begin(), recursive.end());
    }
    for (const Node& sym : ordinary)
    {
      d_printer->toStreamCmdDefineFunction(
          outDef, sym, converted(defMap[sym].d_body));
      outDef << std::endl;
      alreadyPrinted.insert(sym);
    }
    if (!recursive.empty())
    {
      std::vector<Node> bodies;
      for (const Node& sym : recursive)
      {
        alreadyPrinted.insert(sym);
        bodies.push_back(converted(defMap[sym].d_body));
      }
      d_printer->toStreamCmdDefineFunctionRec(outDef, recursive, bodies);
      outDef << std::endl;
    }
  }

  /* Phase 3: the symbols of the terms. */
  std::unordered_set<Node> syms;
  for (const Node& t : terms)
  {
    expr::collectFreeSymbolsWithVisited(t, syms, visited);
  }
  for (const Node& t : skolemDefs)
  {
    expr::collectFreeSymbolsWithVisited(t, syms, visited);
  }
  printDeclaredFuns(outDecl, toList(syms), alreadyPrinted);
}

void PrintBenchmark::markNoPrint(const Node& sym)
{
  NodeManager::setAttribute(sym, BenchmarkNoPrintAttribute(), true);
}

void PrintBenchmark::collectTypeClosure(
    const TypeNode& root,
    std::unordered_set<TypeNode>& processed,
    std::vector<TypeNode>& ordered) const
{
  /* Pre-order with an explicit stack: the successors of a type are pushed
   * in reverse so that they are taken in order. */
  std::vector<TypeNode> stack{root};
  while (!stack.empty())
  {
    TypeNode t = stack.back();
    stack.pop_back();
    if (!processed.insert(t).second)
    {
      continue;
    }
    std::vector<TypeNode> next;
    if (t.isParametricDatatype())
    {
      /* The parameters of a generic datatype are never declared. */
      const DType& dt = t.getDType();
      for (size_t i = 0, n = dt.getNumParameters(); i < n; ++i)
      {
        processed.insert(dt.getParameter(i));
      }
    }
    else
    {
      ordered.push_back(t);
      if (t.isDatatype())
      {
        const DType& dt = t.getDType();
        for (size_t i = 0, nc = dt.getNumConstructors(); i < nc; ++i)
        {
          for (size_t j = 0, ns = dt[i].getNumSelectors(); j < ns; ++j)
          {
            next.push_back(dt[i][j].getRangeType());
          }
        }
      }
    }
    for (const TypeNode& c : t)
    {
      next.push_back(c);
    }
    stack.insert(stack.end(), next.rbegin(), next.rend());
  }
}

void PrintBenchmark::printDeclaredFuns(
    std::ostream& out,
    const std::vector<Node>& syms,
    std::unordered_set<Node>& alreadyPrinted) const
{
  bool skolemDefs = options::ioutils::getPrintSkolemDefinitions(out);
  for (const Node& f : syms)
  {
    TypeNode ft = f.getType();
    if (ft.isDatatypeConstructor() || ft.isDatatypeSelector()
        || ft.isDatatypeTester() || ft.isDatatypeUpdater())
    {
      continue;
    }
    if (NodeManager::getAttribute(f, BenchmarkNoPrintAttribute()))
    {
      continue;
    }
    if (skolemDefs && f.getKind() == kind::SKOLEM
        && SkolemManager::getSkolemId(f) != SkolemId::INTERNAL)
    {
      continue;
    }
    if (alreadyPrinted.count(f) > 0)
    {
      continue;
    }
    d_printer->toStreamCmdDeclareFunction(out, f);
    out << std::endl;
  }
  alreadyPrinted.insert(syms.begin(), syms.end());
}

bool PrintBenchmark::decodeDefinition(const Node& def,
                                      bool& isRec,
                                      Node& sym,
                                      Node& body)
{
  if (def.getKind() == kind::EQUAL && def[0].isVar())
  {
    isRec = false;
    sym = def[0];
    body = def[1];
    return true;
  }
  if (def.getKind() == kind::FORALL && def[1].getKind() == kind::EQUAL
      && def[1][0].getKind() == kind::APPLY_UF)
  {
    isRec = true;
    sym = def[1][0].getOperator();
    body = NodeManager::mkNode(kind::LAMBDA, def[0], def[1][1]);
    return true;
  }
  if (WarningChannel.isOn())
  {
    WarningChannel.getStream() << "Unhandled definition: " << def << std::endl;
  }
  return false;
}

}  // namespace quzo::internal::smt
