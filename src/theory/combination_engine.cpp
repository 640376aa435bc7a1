/* The combination engine. */
#include "theory/combination_engine.h"

#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "theory/ee_manager_central.h"
#include "theory/ee_manager_distributed.h"
#include "theory/model_manager_distributed.h"
#include "theory/shared_solver.h"
#include "theory/theory_engine.h"

namespace quzo::internal::theory
{

CombinationEngine::CombinationEngine(Env& env, TheoryEngine& te,
                                     const std::vector<Theory*>& paraTheories)
    : EnvObj(env),
      d_te(te),
      d_valuation(&te),
      d_logicInfo(env.getLogicInfo()),
      d_paraTheories(paraTheories)
{
  if (env.isTheoryProofProducing())
  {
    d_cmbsPg = std::make_unique<EagerProofGenerator>(env, env.getUserContext(),
                                                     "EagerProofGenerator");
  }
  d_sharedSolver = std::make_unique<SharedSolverDistributed>(env, te);
  switch (options().theory.eeMode)
  {
    case options::EqEngineMode::DISTRIBUTED:
      d_eemanager = std::make_unique<EqEngineManagerDistributed>(
          env, te, *d_sharedSolver);
      break;
    case options::EqEngineMode::CENTRAL:
      d_eemanager =
          std::make_unique<EqEngineManagerCentral>(env, te, *d_sharedSolver);
      break;
  }
  d_mmanager = std::make_unique<ModelManagerDistributed>(env, te, *d_eemanager);
}

CombinationEngine::~CombinationEngine()
{
  d_cmbsPg.reset();
  d_sharedSolver.reset();
  d_mmanager.reset();
  d_eemanager.reset();
}

void CombinationEngine::finishInit()
{
  d_eemanager->initializeTheories();
  d_mmanager->finishInit(getModelEqualityEngineNotify());
}

const EqEngineTheoryInfo* CombinationEngine::getEqEngineTheoryInfo(
    TheoryId id) const
{
  return d_eemanager->getEqEngineTheoryInfo(id);
}

TheoryModel* CombinationEngine::getModel()
{
  return d_mmanager->getModel();
}

void CombinationEngine::resetModel()
{
  d_mmanager->resetModel();
}

bool CombinationEngine::isModelBuilt() const
{
  return d_mmanager->isModelBuilt();
}

void CombinationEngine::postProcessModel(bool incomplete)
{
  d_eemanager->notifyModel(incomplete);
  d_mmanager->postProcessModel(incomplete);
}

}  // namespace quzo::internal::theory
