/*
 * The notification target of the master equality engine: it tells the
 * quantifiers engine of new equivalence classes and accepts everything else.
 */
#ifndef QUZO__THEORY__QUANTIFIERS__MASTER_EQ_NOTIFY_H
#define QUZO__THEORY__QUANTIFIERS__MASTER_EQ_NOTIFY_H

#include "theory/uf/equality_engine_notify.h"

namespace quzo::internal::theory
{

class QuantifiersEngine;

namespace quantifiers
{

class MasterNotifyClass : public eq::EqualityEngineNotify
{
 public:
  /** @param qe the quantifiers engine, or null */
  explicit MasterNotifyClass(QuantifiersEngine* qe) : d_quantEngine(qe) {}
  bool notifyTriggerPredicate(TNode, bool) override { return true; }
  bool notifyTriggerTermEquality(TheoryId, TNode, TNode, bool) override
  {
    return true;
  }
  void notifyConstantTermMerge(TNode, TNode) override {}
  void notifyNewClass(TNode t) override;
  void notifyMerge(TNode, TNode) override {}
  void notifyDisequal(TNode, TNode, TNode) override {}

 private:
  QuantifiersEngine* d_quantEngine;
};

}  // namespace quantifiers
}  // namespace quzo::internal::theory

#endif
