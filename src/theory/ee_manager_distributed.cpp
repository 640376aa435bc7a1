/* The distributed equality-engine manager. */
#include "theory/ee_manager_distributed.h"

#include "smt/env.h"
#include "support/check.h"
#include "theory/quantifiers/master_eq_notify.h"
#include "theory/shared_solver.h"
#include "theory/theory_engine.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

EqEngineManagerDistributed::EqEngineManagerDistributed(Env& env,
                                                       TheoryEngine& te,
                                                       SharedSolver& shs)
    : EqEngineManager(env, te, shs)
{
}

EqEngineManagerDistributed::~EqEngineManagerDistributed()
{
  // The theories' engines go first: they report merges to the master.
  d_einfo.clear();
}

void EqEngineManagerDistributed::initializeTheories()
{
  context::Context* c = context();
  EqEngineSetup esiShared;
  if (!d_sharedSolver.needsEqualityEngine(esiShared))
  {
    Unhandled() << "Expected shared solver to use equality engine";
  }
  d_sharedTermsEqualityEngine = allocateEqualityEngine(esiShared, c);
  d_sharedSolver.setEqualityEngine(d_sharedTermsEqualityEngine.get());
  if (d_env.getLogicInfo().isQuantified())
  {
    d_masterEENotify = std::make_unique<quantifiers::MasterNotifyClass>(
        d_te.getQuantifiersEngine());
    d_masterEqualityEngine = std::make_unique<eq::EqualityEngine>(
        d_env, c, *d_masterEENotify, "theory::master", false, true);
  }
  for (uint32_t i = 0; i < TheoryEngine::kNumTheories; ++i)
  {
    TheoryId id = static_cast<TheoryId>(i);
    Theory* t = d_te.theoryOf(id);
    if (t == nullptr) continue;
    EqEngineTheoryInfo& eet = d_einfo[id];
    EqEngineSetup esi;
    if (!t->needsEqualityEngine(esi)) continue;
    if (esi.d_useMasterEqualityEngine)
    {
      eet.d_usedEqualityEngine = d_masterEqualityEngine.get();
      continue;
    }
    eet.d_allocatedEqualityEngine = allocateEqualityEngine(esi, c);
    eet.d_usedEqualityEngine = eet.d_allocatedEqualityEngine.get();
    if (d_masterEqualityEngine != nullptr)
    {
      eet.d_allocatedEqualityEngine->setMasterEqualityEngine(
          d_masterEqualityEngine.get());
    }
  }
}

void EqEngineManagerDistributed::notifyModel(bool incomplete)
{
  (void)incomplete;
  if (d_masterEqualityEngine != nullptr)
  {
    AlwaysAssert(d_masterEqualityEngine->consistent());
  }
}

}  // namespace quzo::internal::theory
