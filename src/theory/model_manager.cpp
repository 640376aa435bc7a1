/* Placeholder of the model managers: model construction is not built yet. */
#include "theory/model_manager.h"

#include "support/exception.h"
#include "theory/model_manager_distributed.h"
#include "theory/theory_model.h"

namespace quzo::internal::theory
{

ModelManager::ModelManager(Env& env, TheoryEngine& te, EqEngineManager& eem)
    : EnvObj(env), d_theoryEngine(te), d_eeManager(eem)
{
}

ModelManager::~ModelManager() = default;

void ModelManager::finishInit(eq::EqualityEngineNotify*) {}

void ModelManager::resetModel()
{
  d_modelBuilt = false;
  d_modelBuiltSuccess = false;
}

bool ModelManager::buildModel()
{
  if (d_modelBuilt) return d_modelBuiltSuccess;
  throw Exception("model construction is not available yet");
}

void ModelManager::postProcessModel(bool)
{
  // Nothing is ever built, so there is nothing to post-process.
}

ModelManagerDistributed::ModelManagerDistributed(Env& env, TheoryEngine& te,
                                                 EqEngineManager& eem)
    : ModelManager(env, te, eem)
{
}

ModelManagerDistributed::~ModelManagerDistributed() = default;

}  // namespace quzo::internal::theory
