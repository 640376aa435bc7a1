/*
 * The parser's scoped symbol table: two name spaces, one for terms and one
 * for sorts (a sort name may carry parameter sorts), in nested scopes on a
 * context of its own. A term name may stand for several declarations that
 * differ in sort (overloading, kept by the OverloadIndex). Dummy sort terms
 * stand in the term name space for a sort name so that the name cannot be
 * overloaded with a term.
 *
 * Failed lookups answer the null term or sort; only the arity errors of sort
 * constructors and popping at level 0 throw.
 */
#ifndef QUZO__PARSER__SYMBOL_TABLE_H
#define QUZO__PARSER__SYMBOL_TABLE_H

#include <memory>
#include <string>
#include <vector>

#include "interface/quzo_term.h"
#include "support/exception.h"

namespace quzo::internal::parser
{

/** Popping a scope that was never pushed; message "Unknown exception". */
class ScopeException : public Exception
{
};

class SymbolTable
{
 public:
  /** An empty table at level 0. */
  SymbolTable();
  ~SymbolTable();
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  /**
   * Binds a term name at the current level, hiding an earlier binding until
   * the level is popped. With `overload`, refused (false) when the overload
   * index does not admit the term beside the one bound to the name.
   */
  bool bind(const std::string& name, const Term& obj, bool overload = false);
  /**
   * Binds a term name without overloading and records the term as standing
   * for a sort name. Always true.
   */
  bool bindDummySortTerm(const std::string& name, const Term& t);
  /** Binds a plain sort name. */
  void bindType(const std::string& name, const Sort& t);
  /** Binds a sort name with parameter sorts (only their number matters). */
  void bindType(const std::string& name, const std::vector<Sort>& params,
                const Sort& t);

  bool isBound(const std::string& name) const;
  bool isBoundType(const std::string& name) const;
  /** The term of the name; null when unbound or overloaded. */
  Term lookup(const std::string& name) const;
  /**
   * The sort of a plain sort name; null when unbound. Throws Exception for a
   * sort name with parameters.
   */
  Sort lookupType(const std::string& name) const;
  /**
   * The sort name applied to `params`: the bound sort when it has no
   * parameters, an instance of a datatype or sort constructor, or the
   * definition with its parameters substituted. Throws Exception when the
   * number of parameters differs.
   */
  Sort lookupType(const std::string& name,
                  const std::vector<Sort>& params) const;
  /** The number of parameters of a bound sort name (0 when unbound). */
  size_t lookupArity(const std::string& name);

  Term getOverloadedConstantForType(const std::string& name,
                                    const Sort& t) const;
  Term getOverloadedFunctionForTypes(const std::string& name,
                                     const std::vector<Sort>& argTypes) const;
  bool isOverloadedFunction(const Term& fun) const;

  void pushScope();
  /** Throws ScopeException at level 0. */
  void popScope();
  size_t getLevel() const;
  /** Pops to level 0 and pushes once: only the level-0 bindings remain. */
  void resetAssertions();
  /** Discards everything; the level is 0. */
  void reset();

 private:
  class State;
  /** Admission test of an overloaded binding. */
  bool admitOverload(const std::string& name, const Term& t);

  std::unique_ptr<State> d_state;
};

}  // namespace quzo::internal::parser

#endif
