/* The decision engine interface and the empty engine. */
#include "decision/decision_engine.h"

#include "decision/decision_engine_empty.h"
#include "util/resource_manager.h"

namespace quzo::internal::decision
{

DecisionEngine::DecisionEngine(Env& env, prop::CDCLTSatSolver* satSolver,
                               prop::CnfStream* cnfStream)
    : EnvObj(env), d_satSolver(satSolver), d_cnfStream(cnfStream)
{
}

DecisionEngine::~DecisionEngine() {}

prop::SatLiteral DecisionEngine::nextDecision(bool& stopSearch)
{
  if (ResourceManager* rm = resourceManager())
  {
    rm->spendResource(Resource::DecisionStep);
  }
  return computeDecision(stopSearch);
}

DecisionEngineEmpty::DecisionEngineEmpty(Env& env)
    : DecisionEngine(env, nullptr, nullptr)
{
}

}  // namespace quzo::internal::decision
