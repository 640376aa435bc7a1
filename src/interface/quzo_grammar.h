/*
 * Grammar: a syntax-guided synthesis grammar under construction: bound
 * variables, non-terminal symbols (the first is the start symbol) and the
 * rules of each non-terminal. The solver makes grammars (Solver::mkGrammar);
 * copies share one grammar, and the first resolution freezes it: every
 * later change is refused.
 */
#ifndef QUZO__INTERFACE__QUZO_GRAMMAR_H
#define QUZO__INTERFACE__QUZO_GRAMMAR_H

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "interface/quzo_term.h"

namespace quzo
{

namespace internal
{
class SygusGrammar;
}

class Grammar
{
  friend class Solver;
  friend struct std::hash<Grammar>;

 public:
  /** The null grammar. */
  Grammar();
  ~Grammar();

  bool isNull() const;
  /**
   * Adds rule to the rules of ntSymbol, unless it is there already.
   * @throws QUZOApiException when the grammar is frozen, an argument is
   *         null or of another term manager, ntSymbol is not a
   *         non-terminal, or its sort is not an instance of rule's
   */
  void addRule(const Term& ntSymbol, const Term& rule);
  /**
   * Adds each of rules (each of exactly ntSymbol's sort) to the rules of
   * ntSymbol; nothing is added unless every rule passes its checks.
   * @throws QUZOApiException as addRule, naming the index of a bad rule
   */
  void addRules(const Term& ntSymbol, const std::vector<Term>& rules);
  /**
   * Lets ntSymbol stand for any constant of its sort.
   * @throws QUZOApiException as addRule
   */
  void addAnyConstant(const Term& ntSymbol);
  /**
   * Adds the bound variables whose sorts are instances of ntSymbol's as
   * its rules.
   * @throws QUZOApiException as addRule
   */
  void addAnyVariable(const Term& ntSymbol);
  /**
   * The grammar as sygus text, from a resolved copy (this grammar stays
   * open); empty for the null grammar and one without rules.
   * @throws QUZOApiException when the grammar cannot be resolved
   */
  std::string toString() const;
  /**
   * The sygus datatype sort of the start symbol; the first call freezes
   * the grammar, later ones return the same sort.
   * @throws QUZOApiException when the grammar cannot be resolved
   */
  Sort resolve();
  /** Whether both share one grammar. */
  bool operator==(const Grammar& grammar) const;
  bool operator!=(const Grammar& grammar) const;

 private:
  /**
   * A grammar over boundVars with the non-terminals ntSymbols; each
   * non-terminal starts without rules. Only Solver::mkGrammar makes one,
   * after its checks of both lists.
   */
  Grammar(TermManager* tm,
          const std::vector<Term>& boundVars,
          const std::vector<Term>& ntSymbols);

  TermManager* d_tm;
  std::shared_ptr<internal::SygusGrammar> d_grammar;
};

std::ostream& operator<<(std::ostream& out, const Grammar& g);

}  // namespace quzo

namespace std
{

/** 0 for the null grammar, else the hash of the shared grammar. */
template <>
struct hash<quzo::Grammar>
{
  size_t operator()(const quzo::Grammar& g) const;
};

}  // namespace std

#endif
