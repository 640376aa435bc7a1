/* The model manager: one model, its equality engine, and each build. */
#include "theory/model_manager.h"

#include <vector>

#include "options/options.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/prop_engine_interface.h"
#include "theory/quantifiers_engine.h"
#include "theory/theory.h"
#include "theory/theory_engine.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/uf/equality_engine.h"
#include "util/resource_manager.h"

namespace quzo::internal::theory
{

namespace
{
/**
 * Switches the resource manager's limit checking off for a scope and back
 * to the state it found, also when an exception leaves the scope.
 */
class LimitsOffScope
{
 public:
  explicit LimitsOffScope(ResourceManager* rm)
      : d_rm(rm), d_wasEnabled(rm->isEnabled())
  {
    d_rm->setEnabled(false);
  }
  ~LimitsOffScope() { d_rm->setEnabled(d_wasEnabled); }
  LimitsOffScope(const LimitsOffScope&) = delete;
  LimitsOffScope& operator=(const LimitsOffScope&) = delete;

 private:
  ResourceManager* d_rm;
  bool d_wasEnabled;
};
}  // namespace

ModelManager::ModelManager(Env& env, TheoryEngine& te, EqEngineManager& eem)
    : EnvObj(env),
      d_theoryEngine(te),
      d_eeManager(eem),
      d_modelContext(std::make_unique<context::Context>()),
      d_theoryModel(std::make_unique<TheoryModel>(
          env, "DefaultModel", options().theory.assignFunctionValues))
{
}

ModelManager::~ModelManager()
{
  /* The builder and the model go before the engine they use, the engine
   * before its context. */
  d_ownedBuilder.reset();
  d_theoryModel.reset();
  d_ownedModelEngine.reset();
  d_modelContext.reset();
}

void ModelManager::finishInit(eq::EqualityEngineNotify* notify)
{
  if (d_env.getLogicInfo().isQuantified())
  {
    QuantifiersEngine* qe = d_theoryEngine.getQuantifiersEngine();
    if (qe != nullptr) d_activeBuilder = qe->getModelBuilder();
  }
  if (d_activeBuilder == nullptr)
  {
    d_ownedBuilder = std::make_unique<TheoryEngineModelBuilder>(d_env);
    d_activeBuilder = d_ownedBuilder.get();
  }
  setUpModelEqualityEngine(notify);
}

void ModelManager::resetModel()
{
  d_modelBuilt = false;
  d_modelBuiltSuccess = false;
  d_theoryModel->reset();
}

bool ModelManager::buildModel()
{
  if (d_modelBuilt) return d_modelBuiltSuccess;
  LimitsOffScope limitsOff(resourceManager());
  d_modelBuilt = true;
  d_modelBuiltSuccess = false;
  if (gatherModelInfo())
  {
    d_modelBuiltSuccess = runBuilder();
  }
  return d_modelBuiltSuccess;
}

void ModelManager::postProcessModel(bool incomplete)
{
  /* Also after a failed build nothing happens: there is no model to
   * post-process or check. */
  if (!d_modelBuilt || !d_modelBuiltSuccess) return;
  if (!options().smt.produceModels) return;
  for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
  {
    Theory* t = d_theoryEngine.theoryOf(tid);
    if (t != nullptr) t->postProcessModel(d_theoryModel.get());
  }
  d_activeBuilder->checkAfterBuild(incomplete, d_theoryModel.get());
}

bool ModelManager::collectBooleanValues()
{
  PropEngineInterface* pe = d_theoryEngine.getPropEngine();
  std::vector<TNode> vars;
  pe->collectBooleanVariables(vars);
  for (TNode x : vars)
  {
    bool value = false;
    if (!pe->hasValue(x, value)) value = false;
    if (!d_theoryModel->assertPredicate(x, value)) return false;
  }
  return true;
}

}  // namespace quzo::internal::theory
