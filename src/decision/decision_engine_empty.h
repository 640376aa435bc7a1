/*
 * The decision engine of decision mode "internal": it never proposes a
 * literal and never ends the search, so the SAT solver's own heuristic
 * decides everything.
 */
#ifndef QUZO__DECISION__DECISION_ENGINE_EMPTY_H
#define QUZO__DECISION__DECISION_ENGINE_EMPTY_H

#include "decision/decision_engine.h"

namespace quzo::internal::decision
{

class DecisionEngineEmpty : public DecisionEngine
{
 public:
  explicit DecisionEngineEmpty(Env& env);
  bool canStopSearch() override { return false; }
  void addFormulas(const std::vector<TNode>&) override {}

 protected:
  prop::SatLiteral computeDecision(bool&) override
  {
    return prop::undefSatLiteral;
  }
};

}  // namespace quzo::internal::decision

#endif
