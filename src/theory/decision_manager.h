/*
 * The registry of decision strategies, asked for the next decision before
 * the SAT solver's own heuristics. Strategies are filed by a priority id
 * (smaller ids are asked first, each id's strategies in registration order)
 * and a scope that says how long the registration lasts; each presolve drops
 * the registrations whose scope ended. The manager owns no strategy.
 */
#ifndef QUZO__THEORY__DECISION_MANAGER_H
#define QUZO__THEORY__DECISION_MANAGER_H

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "context/cdlist.h"
#include "expr/node.h"

namespace quzo::internal::theory
{

class DecisionStrategy;

class DecisionManager
{
 public:
  enum StrategyId : int32_t
  {
    STRATEGY_CEX_LITERAL = 0,
    STRATEGY_ORACLE_ARG_VALUE = 3,
    STRATEGY_UF_COMBINED_CARD = 4,
    STRATEGY_UF_CARD = 5,
    STRATEGY_SYGUS_ENUM_ACTIVE = 6,
    STRATEGY_SYGUS_ENUM_SIZE = 7,
    STRATEGY_STRING_SUM_LEN = 8,
    STRATEGY_BOUND_INT_RANGE = 9,
    STRATEGY_CEGIS_UNIF_NUM_ENUMS = 10,
    STRATEGY_SEP_NEG_GUARD = 11,
    STRATEGY_TH_ARRAYS_DEC = 13,
  };
  enum StrategyScope : uint32_t
  {
    /** Until the first presolve after the user level is popped. */
    SCOPE_USER_CONTEXT = 0,
    /** Until the next presolve. */
    SCOPE_SOLVE = 1,
    /** For the life of the manager. */
    SCOPE_GLOBAL = 2,
  };

  explicit DecisionManager(context::Context* userContext);
  DecisionManager(const DecisionManager&) = delete;
  DecisionManager& operator=(const DecisionManager&) = delete;

  /** Initialises ds and files it under id for the given scope. */
  void registerStrategy(StrategyId id, DecisionStrategy* ds,
                        StrategyScope scope = SCOPE_USER_CONTEXT);
  /** Drops the registrations whose scope has ended, keeping the order. */
  void presolve();
  /** The first non-null literal of the strategies in priority order. */
  Node getNextDecisionRequest();

 private:
  std::map<StrategyId, std::vector<DecisionStrategy*>> d_regStrategy;
  context::CDList<DecisionStrategy*> d_userContextStrategies;
  std::unordered_set<DecisionStrategy*> d_globalStrategies;
};

}  // namespace quzo::internal::theory

#endif
