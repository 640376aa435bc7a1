/* The base of the equality-engine managers. */
#include "theory/ee_manager.h"

#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

EqEngineManager::EqEngineManager(Env& env, TheoryEngine& te, SharedSolver& shs)
    : EnvObj(env), d_te(te), d_sharedSolver(shs)
{
}

EqEngineManager::~EqEngineManager() = default;

void EqEngineManager::notifyModel(bool incomplete)
{
  (void)incomplete;
}

const EqEngineTheoryInfo* EqEngineManager::getEqEngineTheoryInfo(
    TheoryId id) const
{
  auto it = d_einfo.find(id);
  return it == d_einfo.end() ? nullptr : &it->second;
}

std::unique_ptr<eq::EqualityEngine> EqEngineManager::allocateEqualityEngine(
    EqEngineSetup& esi, context::Context* c)
{
  if (esi.d_notify != nullptr)
  {
    return std::make_unique<eq::EqualityEngine>(
        d_env, c, *esi.d_notify, esi.d_name, esi.d_constantsAreTriggers, true);
  }
  return std::make_unique<eq::EqualityEngine>(d_env, c, esi.d_name,
                                              esi.d_constantsAreTriggers, true);
}

}  // namespace quzo::internal::theory
