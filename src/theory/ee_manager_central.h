/*
 * The central equality-engine manager: one engine, "central::ee", serves
 * the shared solver and every theory that can work on it; the others keep
 * engines of their own. The master engine of the quantifier machinery is the
 * central engine when every engine-using theory of the logic runs on it, and
 * a separate engine "master::ee" otherwise.
 *
 * The central engine's notifications go to CentralNotifyClass, which turns
 * trigger notifications into propagations of the shared solver and passes
 * new classes, merges and disequalities on to the theories that asked.
 */
#ifndef QUZO__THEORY__EE_MANAGER_CENTRAL_H
#define QUZO__THEORY__EE_MANAGER_CENTRAL_H

#include <memory>
#include <vector>

#include "theory/ee_manager.h"
#include "theory/uf/equality_engine.h"
#include "theory/uf/equality_engine_notify.h"

namespace quzo::internal
{
class Options;
}

namespace quzo::internal::theory
{

namespace quantifiers
{
class MasterNotifyClass;
}

class EqEngineManagerCentral : public EqEngineManager
{
 public:
  /** @throws Exception when theory proofs are asked for (not available) */
  EqEngineManagerCentral(Env& env, TheoryEngine& te, SharedSolver& shs);
  ~EqEngineManagerCentral() override;
  void initializeTheories() override;
  /** Whether theory id runs on the central engine in central mode. */
  static bool usesCentralEqualityEngine(const Options& opts, TheoryId id);

 private:
  /** The central engine's notification target. */
  class CentralNotifyClass : public eq::EqualityEngineNotify
  {
   public:
    explicit CentralNotifyClass(EqEngineManagerCentral& eemc) : d_eemc(eemc) {}
    bool notifyTriggerPredicate(TNode predicate, bool value) override;
    bool notifyTriggerTermEquality(TheoryId tag, TNode a, TNode b,
                                   bool value) override;
    void notifyConstantTermMerge(TNode a, TNode b) override;
    void notifyNewClass(TNode t) override;
    void notifyMerge(TNode a, TNode b) override;
    void notifyDisequal(TNode a, TNode b, TNode reason) override;

    EqEngineManagerCentral& d_eemc;
    /** The targets of each kind of notification, in theory order. */
    std::vector<eq::EqualityEngineNotify*> d_newClassNotify;
    std::vector<eq::EqualityEngineNotify*> d_mergeNotify;
    std::vector<eq::EqualityEngineNotify*> d_disequalNotify;
  };

  /** Present only when the logic has quantifiers. */
  std::unique_ptr<quantifiers::MasterNotifyClass> d_masterEENotify;
  /** The master engine in use; null without quantifiers. Not owned. */
  eq::EqualityEngine* d_masterEqualityEngine = nullptr;
  /** "master::ee", when the master engine is not the central one. */
  std::unique_ptr<eq::EqualityEngine> d_masterEqualityEngineAlloc;
  CentralNotifyClass d_centralEENotify;
  eq::EqualityEngine d_centralEqualityEngine;
};

}  // namespace quzo::internal::theory

#endif
