/*
 * The parser's record of the symbols of one input: it owns the symbol table
 * and applies the scoping policy to it (global declarations or not), binds
 * sort names (with a dummy term when terms and sorts may not share a name),
 * and keeps the facts that commands need later: the names given to terms by
 * :named and which of them are assertions, the sorts and terms declared for
 * model output, the functions to synthesize, the name of the last
 * interpolant or abduct asked for, and the logic.
 *
 * The records live on a context of the manager's own, pushed once at
 * construction (base level 1), which moves with the symbol table's scopes
 * unless global declarations say otherwise.
 */
#ifndef QUZO__PARSER__SYM_MANAGER_H
#define QUZO__PARSER__SYM_MANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interface/quzo_term.h"

namespace quzo
{
class TermManager;
}

namespace quzo::internal::parser
{
class SymbolTable;
}

namespace quzo::parser
{

/** The outcome of naming a term. */
enum class NamingOutcome
{
  /** The name was recorded. */
  STORED = 0,
  /** The term already had a name, which stays. */
  HAD_NAME = 1,
  /** A binder or definition scope is open: nothing was recorded. */
  IN_LOCAL_SCOPE = 2,
};

class SymManager
{
 public:
  explicit SymManager(TermManager& tm);
  ~SymManager();
  SymManager(const SymManager&) = delete;
  SymManager& operator=(const SymManager&) = delete;

  /** The owned symbol table. */
  internal::parser::SymbolTable* getSymbolTable();

  /** Binds a term name (SymbolTable::bind). */
  bool bind(const std::string& name, Term obj, bool doOverload);
  /**
   * Binds a sort name. For a user sort while the term-sort overload flag is
   * off, the name is also bound to a dummy term, so that no term may
   * overload it. Always true.
   */
  bool bindType(const std::string& name, Sort t, bool isUser);
  bool bindType(const std::string& name, const std::vector<Sort>& params,
                Sort t, bool isUser);
  /**
   * Binds the names of resolved datatypes: each datatype name as a sort,
   * and per constructor its name, its tester "is-<name>" (when asked for)
   * and its selectors, all with overloading. False at the first refused
   * binding; nothing is undone.
   */
  bool bindMutualDatatypeTypes(const std::vector<Sort>& datatypes,
                               bool bindTesters);

  /**
   * Opens a scope. A user scope (push) reaches neither context while global
   * declarations are on; any other scope (binders, definitions) sets the
   * local-scope flag.
   */
  void pushScope(bool isUserContext);
  /** Closes a scope; throws ScopeException when there is none. */
  void popScope();
  /** The symbol table's level. */
  size_t scopeLevel() const;

  void setGlobalDeclarations(bool flag) { d_globalDeclarations = flag; }
  bool getGlobalDeclarations() const { return d_globalDeclarations; }
  void setFreshDeclarations(bool flag) { d_freshDeclarations = flag; }
  bool getFreshDeclarations() const { return d_freshDeclarations; }
  void setTermSortOverload(bool flag) { d_termSortOverload = flag; }
  bool getTermSortOverload() const { return d_termSortOverload; }

  /** Records the name of a term (:named); see NamingOutcome. */
  NamingOutcome setExpressionName(Term t, const std::string& name,
                                  bool isAssertion = false);
  /**
   * The name of exactly this term (for isAssertion, only when it is a named
   * assertion); false and name unchanged otherwise.
   */
  bool getExpressionName(Term t, std::string& name,
                         bool isAssertion = false) const;
  /** Appends the names of the named terms among `ts`, in order. */
  void getExpressionNames(const std::vector<Term>& ts,
                          std::vector<std::string>& names,
                          bool areAssertions = false) const;
  /** Every named term (or named assertion) with its name. */
  std::map<Term, std::string> getExpressionNames(bool areAssertions) const;

  void addModelDeclarationSort(Sort s);
  void addModelDeclarationTerm(Term t);
  void addFunctionToSynthesize(Term f);
  std::vector<Sort> getDeclaredSorts() const;
  std::vector<Term> getDeclaredTerms() const;
  std::vector<Term> getFunctionsToSynthesize() const;

  /** The name of the last interpolant or abduct asked for. */
  void setLastSynthName(const std::string& name);
  const std::string& getLastSynthName() const;

  /**
   * Sets the logic unless a forced logic is in place and this one is not
   * forced; marks the logic as set in every case.
   */
  void setLogic(const std::string& logic, bool isForced = false);
  bool isLogicSet() const { return d_logicSet; }
  bool isLogicForced() const { return d_logicForced; }
  const std::string& getLogic() const { return d_logic; }

  /**
   * Forgets what was declared in user scopes: the manager context returns
   * to its base level and, with global declarations off, the symbol table
   * to level 1.
   */
  void resetAssertions();
  /** Forgets every symbol and record; keeps the flags and the logic. */
  void reset();

 private:
  class State;

  TermManager& d_tm;
  std::unique_ptr<State> d_state;
  bool d_globalDeclarations;
  bool d_freshDeclarations;
  bool d_termSortOverload;
  bool d_logicForced;
  bool d_logicSet;
  std::string d_logic;
};

/**
 * The largest arity of a sort constructor that a name can be bound to: the
 * symbol table keeps one parameter per argument, so an arity in the millions
 * would exhaust memory instead of answering.
 */
constexpr uint64_t kMaxSortArity = 65535;
/**
 * "Cannot declare <name> with arity <arity>: the largest arity of a sort is
 * 65535", the refusal of an arity above kMaxSortArity.
 */
std::string sortArityTooLarge(const std::string& name, uint64_t arity);

}  // namespace quzo::parser

#endif
