/* The registry of decision strategies. */
#include "theory/decision_manager.h"

#include "theory/decision_strategy.h"

namespace quzo::internal::theory
{

DecisionManager::DecisionManager(context::Context* userContext)
    : d_userContextStrategies(userContext)
{
}

void DecisionManager::registerStrategy(StrategyId id, DecisionStrategy* ds,
                                       StrategyScope scope)
{
  ds->initialize();
  d_regStrategy[id].push_back(ds);
  if (scope == SCOPE_USER_CONTEXT)
  {
    d_userContextStrategies.push_back(ds);
  }
  else if (scope == SCOPE_GLOBAL)
  {
    d_globalStrategies.insert(ds);
  }
}

void DecisionManager::presolve()
{
  std::unordered_set<DecisionStrategy*> active(d_globalStrategies);
  for (DecisionStrategy* ds : d_userContextStrategies) active.insert(ds);
  std::map<StrategyId, std::vector<DecisionStrategy*>> old;
  old.swap(d_regStrategy);
  for (const auto& [id, list] : old)
  {
    for (DecisionStrategy* ds : list)
    {
      if (active.count(ds) != 0) d_regStrategy[id].push_back(ds);
    }
  }
}

Node DecisionManager::getNextDecisionRequest()
{
  for (auto& [id, list] : d_regStrategy)
  {
    (void)id;
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
    {
      Node lit = list[i]->getNextDecisionRequest();
      if (!lit.isNull()) return lit;
    }
  }
  return Node::null();
}

}  // namespace quzo::internal::theory
