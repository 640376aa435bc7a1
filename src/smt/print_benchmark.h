/*
 * PrintBenchmark: writes assertions, with optional definitions, as a
 * self-contained benchmark: the logic, the declarations of every sort,
 * datatype and function symbol that they use, the definitions in
 * dependency order, one assert per assertion and a final check-sat. It
 * decides what to declare and in which order; the syntax of each command
 * is the printer's.
 *
 * A definition is (= s b) for a symbol s, or (forall V (= (f V) b)) for a
 * recursive function f, whose body is then (lambda V b). Any other formula
 * in the definition list is reported on the warning channel and left out.
 */
#ifndef QUZO__SMT__PRINT_BENCHMARK_H
#define QUZO__SMT__PRINT_BENCHMARK_H

#include <iosfwd>
#include <string>
#include <unordered_set>
#include <vector>

#include "expr/attribute.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class NodeConverter;
class NodeManager;
class Printer;

namespace smt
{

/** Marks a symbol that a benchmark never declares. */
struct BenchmarkNoPrintAttributeId
{
};
using BenchmarkNoPrintAttribute =
    expr::Attribute<BenchmarkNoPrintAttributeId, bool>;

class PrintBenchmark
{
 public:
  /**
   * @param nm the node manager of the terms
   * @param p the printer that writes every command
   * @param sorted whether collected types, symbols and groups of recursive
   * definitions are printed in order of creation (else in the iteration
   * order of hash sets)
   * @param c applied to declared sorts, definition bodies and assertions
   * before they are printed, when not null
   */
  PrintBenchmark(NodeManager* nm,
                 const Printer* p,
                 bool sorted = true,
                 NodeConverter* c = nullptr)
      : d_nm(nm), d_printer(p), d_sorted(sorted), d_converter(c)
  {
  }

  /** set-logic, the declarations and definitions, the asserts, check-sat. */
  void printBenchmark(std::ostream& out,
                      const std::string& logic,
                      const std::vector<Node>& defs,
                      const std::vector<Node>& assertions);
  /** The declarations and definitions, then an assert per assertion. */
  void printAssertions(std::ostream& out,
                       const std::vector<Node>& defs,
                       const std::vector<Node>& assertions);
  void printAssertions(std::ostream& out, const std::vector<Node>& assertions);
  /**
   * The declarations of the sorts, datatypes and symbols of defs and terms
   * on outDecl, and the definitions (dependencies first) on outDef.
   */
  void printDeclarationsFrom(std::ostream& outDecl,
                             std::ostream& outDef,
                             const std::vector<Node>& defs,
                             const std::vector<Node>& terms);
  /** Marks a symbol so that no benchmark declares it. */
  static void markNoPrint(const Node& sym);

 private:
  /** Appends the types that t depends on, t first, to ordered. */
  void collectTypeClosure(const TypeNode& t,
                          std::unordered_set<TypeNode>& processed,
                          std::vector<TypeNode>& ordered) const;
  /** Declares the symbols of syms not printed yet; marks them printed. */
  void printDeclaredFuns(std::ostream& out,
                         const std::vector<Node>& syms,
                         std::unordered_set<Node>& alreadyPrinted) const;
  /** Whether def has a definition shape; its symbol and body if so. */
  static bool decodeDefinition(const Node& def,
                               bool& isRec,
                               Node& sym,
                               Node& body);
  /** Sorts by node id when sorted output was asked for. */
  template <class T>
  std::vector<T> toList(const std::unordered_set<T>& set) const;

  NodeManager* d_nm;
  const Printer* d_printer;
  bool d_sorted;
  NodeConverter* d_converter;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
