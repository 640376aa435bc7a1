/*
 * TheoryEqNotifyClass: the standard notification target that a theory
 * gives to its equality engine. Watched predicates and trigger-term
 * equalities become propagations of the theory's inference manager, and a
 * merge of two distinct constants becomes its conflict; new classes, merges
 * and disequalities are ignored (theories that need them derive from this
 * class).
 */
#ifndef QUZO__THEORY__THEORY_EQ_NOTIFY_H
#define QUZO__THEORY__THEORY_EQ_NOTIFY_H

#include "expr/node.h"
#include "theory/uf/equality_engine_notify.h"

namespace quzo::internal::theory
{

class TheoryInferenceManager;

class TheoryEqNotifyClass : public eq::EqualityEngineNotify
{
 public:
  explicit TheoryEqNotifyClass(TheoryInferenceManager& im)
      : d_inferenceManager(im)
  {
  }

  /** Propagates the predicate, or its negation when value is false.
   * @return false when the theory is in conflict */
  bool notifyTriggerPredicate(TNode predicate, bool value) override;
  /** Propagates t1 = t2, or its negation when value is false. */
  bool notifyTriggerTermEquality(TheoryId tag, TNode t1, TNode t2,
                                 bool value) override;
  /** Raises the conflict of two distinct constants made equal. */
  void notifyConstantTermMerge(TNode t1, TNode t2) override;
  void notifyNewClass(TNode) override {}
  void notifyMerge(TNode, TNode) override {}
  void notifyDisequal(TNode, TNode, TNode) override {}

 protected:
  TheoryInferenceManager& d_inferenceManager;
};

}  // namespace quzo::internal::theory

#endif
