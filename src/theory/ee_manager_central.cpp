/* The central equality-engine manager. */
#include "theory/ee_manager_central.h"

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/trust_node.h"
#include "smt/env.h"
#include "support/check.h"
#include "support/exception.h"
#include "theory/quantifiers/master_eq_notify.h"
#include "theory/shared_solver.h"
#include "theory/theory_engine.h"

namespace quzo::internal::theory
{

EqEngineManagerCentral::EqEngineManagerCentral(Env& env, TheoryEngine& te,
                                               SharedSolver& shs)
    : EqEngineManager(env, te, shs),
      d_centralEENotify(*this),
      d_centralEqualityEngine(env, env.getContext(), d_centralEENotify,
                              "central::ee", true, true)
{
  if (env.isTheoryProofProducing())
  {
    throw Exception(
        "theory proofs with the central equality engine (ee-mode=central) "
        "are not available yet");
  }
}

EqEngineManagerCentral::~EqEngineManagerCentral()
{
  // The theories' engines go first: they report merges to the master.
  d_einfo.clear();
}

bool EqEngineManagerCentral::usesCentralEqualityEngine(const Options& opts,
                                                       TheoryId id)
{
  switch (id)
  {
    case THEORY_BUILTIN:
    case THEORY_UF:
    case THEORY_BV:
    case THEORY_FP:
    case THEORY_ARRAYS:
    case THEORY_DATATYPES:
    case THEORY_SEP:
    case THEORY_SETS:
    case THEORY_BAGS:
    case THEORY_STRINGS:
      return true;
    case THEORY_ARITH:
      return opts.arith.arithEqSolver;
    case THEORY_BOOL:
    case THEORY_FF:
    case THEORY_QUANTIFIERS:
    case THEORY_SAT_SOLVER:
    case THEORY_LAST:
      return false;
  }
  return false;
}

void EqEngineManagerCentral::initializeTheories()
{
  context::Context* c = context();
  const LogicInfo& logic = d_env.getLogicInfo();
  bool masterIsCentral = true;
  EqEngineSetup esiShared;
  if (!d_sharedSolver.needsEqualityEngine(esiShared))
  {
    Unreachable() << "Expected shared solver to use equality engine";
  }
  d_sharedSolver.setEqualityEngine(&d_centralEqualityEngine);

  // First pass: who asks for an engine, and can the master be central?
  std::map<TheoryId, EqEngineSetup> esiMap;
  TheoryIdSet usesEe = 0;
  for (uint32_t i = 0; i < TheoryEngine::kNumTheories; ++i)
  {
    TheoryId id = static_cast<TheoryId>(i);
    Theory* t = d_te.theoryOf(id);
    if (t == nullptr) continue;
    EqEngineSetup& esi = esiMap[id];
    if (!t->needsEqualityEngine(esi)) continue;
    usesEe = theorySetInsert(id, usesEe);
    if (id != THEORY_QUANTIFIERS && logic.isTheoryEnabled(id) &&
        !usesCentralEqualityEngine(options(), id))
    {
      masterIsCentral = false;
    }
  }

  if (logic.isQuantified())
  {
    d_masterEENotify = std::make_unique<quantifiers::MasterNotifyClass>(
        d_te.getQuantifiersEngine());
    if (masterIsCentral)
    {
      d_masterEqualityEngine = &d_centralEqualityEngine;
      // The quantifier machinery hears only of new classes.
      d_centralEENotify.d_newClassNotify.push_back(d_masterEENotify.get());
    }
    else
    {
      d_masterEqualityEngineAlloc = std::make_unique<eq::EqualityEngine>(
          d_env, c, *d_masterEENotify, "master::ee", false, true);
      d_masterEqualityEngine = d_masterEqualityEngineAlloc.get();
    }
  }

  // Second pass: assign the engines.
  for (uint32_t i = 0; i < TheoryEngine::kNumTheories; ++i)
  {
    TheoryId id = static_cast<TheoryId>(i);
    EqEngineTheoryInfo& eet = d_einfo[id];
    if (!theorySetContains(id, usesEe)) continue;
    EqEngineSetup& esi = esiMap[id];
    if (esi.d_useMasterEqualityEngine)
    {
      eet.d_usedEqualityEngine = d_masterEqualityEngine;
      continue;
    }
    if (!usesCentralEqualityEngine(options(), id))
    {
      eet.d_allocatedEqualityEngine = allocateEqualityEngine(esi, c);
      eet.d_usedEqualityEngine = eet.d_allocatedEqualityEngine.get();
      if (!masterIsCentral && d_masterEqualityEngine != nullptr)
      {
        eet.d_allocatedEqualityEngine->setMasterEqualityEngine(
            d_masterEqualityEngine);
      }
      continue;
    }
    eet.d_usedEqualityEngine = &d_centralEqualityEngine;
    if (logic.isTheoryEnabled(id) && esi.d_notify != nullptr)
    {
      if (esi.d_notifyNewClass)
      {
        d_centralEENotify.d_newClassNotify.push_back(esi.d_notify);
      }
      if (esi.d_notifyMerge)
      {
        d_centralEENotify.d_mergeNotify.push_back(esi.d_notify);
      }
      if (esi.d_notifyDisequal)
      {
        d_centralEENotify.d_disequalNotify.push_back(esi.d_notify);
      }
    }
  }
  if (!masterIsCentral && d_masterEqualityEngine != nullptr)
  {
    d_centralEqualityEngine.setMasterEqualityEngine(d_masterEqualityEngine);
  }
}

bool EqEngineManagerCentral::CentralNotifyClass::notifyTriggerPredicate(
    TNode predicate, bool value)
{
  return d_eemc.d_sharedSolver.propagateLit(predicate, value);
}

bool EqEngineManagerCentral::CentralNotifyClass::notifyTriggerTermEquality(
    TheoryId tag, TNode a, TNode b, bool value)
{
  Node eq = a.eqNode(b);
  if (!d_eemc.d_sharedSolver.propagateLit(eq, value)) return false;
  // UF works on the central engine itself: it needs no second copy.
  if (tag == THEORY_UF) return true;
  return d_eemc.d_sharedSolver.propagateSharedEquality(tag, a, b, value);
}

void EqEngineManagerCentral::CentralNotifyClass::notifyConstantTermMerge(
    TNode a, TNode b)
{
  Node eq = a.eqNode(b);
  Node conf = d_eemc.d_centralEqualityEngine.mkExplainLit(eq);
  d_eemc.d_sharedSolver.sendConflict(TrustNode::mkTrustConflict(conf, nullptr),
                                     InferenceId::EQ_CONSTANT_MERGE);
}

void EqEngineManagerCentral::CentralNotifyClass::notifyNewClass(TNode t)
{
  for (eq::EqualityEngineNotify* n : d_newClassNotify) n->notifyNewClass(t);
}

void EqEngineManagerCentral::CentralNotifyClass::notifyMerge(TNode a, TNode b)
{
  for (eq::EqualityEngineNotify* n : d_mergeNotify) n->notifyMerge(a, b);
}

void EqEngineManagerCentral::CentralNotifyClass::notifyDisequal(TNode a,
                                                                TNode b,
                                                                TNode reason)
{
  for (eq::EqualityEngineNotify* n : d_disequalNotify)
  {
    n->notifyDisequal(a, b, reason);
  }
}

}  // namespace quzo::internal::theory
