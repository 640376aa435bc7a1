/*
 * The distributed equality-engine manager: every theory that asks for an
 * engine gets one of its own, the shared solver gets "shared::ee", and with
 * quantifiers a master engine "theory::master" receives the merges of all
 * theory engines.
 */
#ifndef QUZO__THEORY__EE_MANAGER_DISTRIBUTED_H
#define QUZO__THEORY__EE_MANAGER_DISTRIBUTED_H

#include <memory>

#include "theory/ee_manager.h"

namespace quzo::internal::theory
{

namespace quantifiers
{
class MasterNotifyClass;
}

class EqEngineManagerDistributed : public EqEngineManager
{
 public:
  EqEngineManagerDistributed(Env& env, TheoryEngine& te, SharedSolver& shs);
  ~EqEngineManagerDistributed() override;
  void initializeTheories() override;
  /** A master engine found inconsistent at model time is a broken
   * invariant. */
  void notifyModel(bool incomplete) override;

 private:
  /** Present only when the logic has quantifiers. */
  std::unique_ptr<quantifiers::MasterNotifyClass> d_masterEENotify;
  std::unique_ptr<eq::EqualityEngine> d_masterEqualityEngine;
  std::unique_ptr<eq::EqualityEngine> d_sharedTermsEqualityEngine;
};

}  // namespace quzo::internal::theory

#endif
