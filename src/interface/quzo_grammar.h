/*
 * Grammar: a syntax-guided synthesis grammar under construction: bound
 * variables, non-terminal symbols (the first is the start symbol) and the
 * rules of each non-terminal. The solver makes grammars (Solver::mkGrammar);
 * copies share one grammar, and the first resolution freezes it.
 *
 * This build has no internal sygus grammar yet: making a grammar is refused
 * with an exception that says so, and only the null grammar exists.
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

 public:
  /** The null grammar. */
  Grammar();
  /**
   * A grammar over boundVars with the non-terminals ntSymbols (checked by
   * Solver::mkGrammar).
   * @throws QUZOApiException: sygus grammars are not built yet.
   */
  Grammar(TermManager* tm,
          const std::vector<Term>& boundVars,
          const std::vector<Term>& ntSymbols);
  ~Grammar();

  bool isNull() const;
  /** Adds rule to the rules of ntSymbol. */
  void addRule(const Term& ntSymbol, const Term& rule);
  /** Adds each of rules to the rules of ntSymbol. */
  void addRules(const Term& ntSymbol, const std::vector<Term>& rules);
  /** Lets ntSymbol stand for any constant of its sort. */
  void addAnyConstant(const Term& ntSymbol);
  /** Adds the bound variables of ntSymbol's sort as its rules. */
  void addAnyVariable(const Term& ntSymbol);
  /** The grammar as sygus text; empty for the null grammar. */
  std::string toString() const;
  /** The sygus datatype sort of the start symbol; freezes the grammar. */
  Sort resolve();
  /** Whether both share one grammar. */
  bool operator==(const Grammar& grammar) const;
  bool operator!=(const Grammar& grammar) const;

 private:
  TermManager* d_tm;
  std::shared_ptr<internal::SygusGrammar> d_grammar;
};

std::ostream& operator<<(std::ostream& out, const Grammar& g);

}  // namespace quzo

namespace std
{

/** 0 for the null grammar. */
template <>
struct hash<quzo::Grammar>
{
  size_t operator()(const quzo::Grammar& g) const;
};

}  // namespace std

#endif
