/* The public symbol manager: a shared handle on the parser's SymManager. */
#include "parser/symbol_manager.h"

#include "interface/check.h"
#include "parser/sym_manager.h"

namespace quzo::parser
{

SymbolManager::SymbolManager(TermManager& tm)
    : d_internals(std::make_shared<SymManager>(tm))
{
}

namespace
{
Solver* nonNull(Solver* solver)
{
  QUZO_API_CHECK(solver != nullptr) << "invalid null argument for 'solver'";
  return solver;
}
}  // namespace

SymbolManager::SymbolManager(Solver* solver)
    : d_internals(
          std::make_shared<SymManager>(nonNull(solver)->getTermManager()))
{
}

SymbolManager::~SymbolManager() = default;

bool SymbolManager::isLogicSet() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  return d_internals->isLogicSet();
  QUZO_API_TRY_CATCH_END;
}

const std::string& SymbolManager::getLogic() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK(d_internals->isLogicSet())
      << "invalid call to 'getLogic', logic has not yet been set";
  return d_internals->getLogic();
  QUZO_API_TRY_CATCH_END;
}

std::vector<Sort> SymbolManager::getDeclaredSorts() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  return d_internals->getDeclaredSorts();
  QUZO_API_TRY_CATCH_END;
}

std::vector<Term> SymbolManager::getDeclaredTerms() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  return d_internals->getDeclaredTerms();
  QUZO_API_TRY_CATCH_END;
}

std::map<Term, std::string> SymbolManager::getNamedTerms() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  return d_internals->getExpressionNames(false);
  QUZO_API_TRY_CATCH_END;
}

SymManager* SymbolManager::toSymManager() { return d_internals.get(); }

}  // namespace quzo::parser
