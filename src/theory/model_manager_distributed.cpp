/* The model manager whose model lives in an equality engine of its own. */
#include "theory/model_manager_distributed.h"

#include <set>

#include "smt/env.h"
#include "theory/ee_manager.h"
#include "theory/logic_info.h"
#include "theory/theory.h"
#include "theory/theory_engine.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

ModelManagerDistributed::ModelManagerDistributed(Env& env, TheoryEngine& te,
                                                 EqEngineManager& eem)
    : ModelManager(env, te, eem)
{
}

ModelManagerDistributed::~ModelManagerDistributed()
{
  if (d_modelEngine != nullptr) d_modelContext->pop();
}

bool ModelManagerDistributed::gatherModelInfo()
{
  d_modelContext->pop();
  d_modelContext->push();
  const LogicInfo& logic = d_env.getLogicInfo();
  for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
  {
    if (!logic.isTheoryEnabled(tid) || tid == THEORY_BUILTIN ||
        tid == THEORY_BOOL)
    {
      continue;
    }
    Theory* t = d_theoryEngine.theoryOf(tid);
    if (t == nullptr) continue;
    std::set<Node> termSet;
    t->collectFactTermsForModel(termSet, true);
    t->computeRelevantTerms(termSet);
    if (!t->collectModelInfo(d_theoryModel.get(), termSet)) return false;
  }
  return collectBooleanValues();
}

bool ModelManagerDistributed::runBuilder()
{
  return d_activeBuilder->build(d_theoryModel.get());
}

void ModelManagerDistributed::setUpModelEqualityEngine(
    eq::EqualityEngineNotify* notify)
{
  EqEngineSetup esi;
  esi.d_notify = notify;
  esi.d_name = d_theoryModel->getName() + "::ee";
  esi.d_constantsAreTriggers = false;
  d_ownedModelEngine =
      d_eeManager.allocateEqualityEngine(esi, d_modelContext.get());
  d_modelEngine = d_ownedModelEngine.get();
  d_theoryModel->finishInit(d_modelEngine);
  d_modelContext->push();
}

}  // namespace quzo::internal::theory
