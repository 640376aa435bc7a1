/*
 * quzo::parser::SymbolManager: a client's handle on the symbols that
 * parsing declares. One symbol manager can serve several input parsers in
 * turn, so that what one input declares is known to the next.
 */
#ifndef QUZO__PARSER__SYMBOL_MANAGER_H
#define QUZO__PARSER__SYMBOL_MANAGER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interface/quzo.h"

namespace quzo::parser
{

class SymManager;

class SymbolManager
{
 public:
  /** A symbol manager for the terms of tm. */
  explicit SymbolManager(TermManager& tm);
  /** A symbol manager for the terms of the solver's term manager. */
  explicit SymbolManager(Solver* solver);
  ~SymbolManager();

  /** Whether a logic has been set (by set-logic, force-logic or an input
   * parser that took over the solver's logic). */
  bool isLogicSet() const;
  /**
   * The logic that is set. Throws QUZOApiException "invalid call to
   * 'getLogic', logic has not yet been set" when there is none.
   */
  const std::string& getLogic() const;
  /** The sorts declared for model output, in order of declaration. */
  std::vector<Sort> getDeclaredSorts() const;
  /** The terms declared for model output, in order of declaration. */
  std::vector<Term> getDeclaredTerms() const;
  /** Every term named with :named, with its name. */
  std::map<Term, std::string> getNamedTerms() const;

  /** The internals, for the parser library's own use. */
  SymManager* toSymManager();

 private:
  std::shared_ptr<SymManager> d_internals;
};

}  // namespace quzo::parser

#endif
