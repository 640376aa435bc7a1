/*
 * The notification interface of the equality engine: an engine reports
 * watched values, trigger-term equalities, constant conflicts, new classes,
 * merges and disequalities to one target, synchronously, from inside its own
 * operations. A target may call back into the engine; merges caused that
 * way are queued and processed by the running propagation.
 */
#ifndef QUZO__THEORY__UF__EQUALITY_ENGINE_NOTIFY_H
#define QUZO__THEORY__UF__EQUALITY_ENGINE_NOTIFY_H

#include "expr/node.h"
#include "expr/theory_id.h"

namespace quzo::internal::theory::eq
{

class EqualityEngineNotify
{
 public:
  virtual ~EqualityEngineNotify() = default;

  /**
   * A watched predicate or equality became true or false.
   * @return false to report a conflict
   */
  virtual bool notifyTriggerPredicate(TNode predicate, bool value) = 0;

  /**
   * Two trigger terms of theory tag became equal (value true) or disequal
   * (value false); t1 is the one with the smaller node id.
   * @return false to report a conflict
   */
  virtual bool notifyTriggerTermEquality(TheoryId tag, TNode t1, TNode t2,
                                         bool value) = 0;

  /** Two distinct constants were found in one class: a conflict. */
  virtual void notifyConstantTermMerge(TNode t1, TNode t2) = 0;

  /** A term other than an equality, or an operator, was registered. */
  virtual void notifyNewClass(TNode t) = 0;

  /** The class of t2 was merged into the class of t1 (t1 stays
   * representative). */
  virtual void notifyMerge(TNode t1, TNode t2) = 0;

  /** The disequality t1 != t2 is about to be asserted. */
  virtual void notifyDisequal(TNode t1, TNode t2, TNode reason) = 0;
};

/** A target that accepts everything and reports no conflict. */
class EqualityEngineNotifyNone : public EqualityEngineNotify
{
 public:
  bool notifyTriggerPredicate(TNode, bool) override { return true; }
  bool notifyTriggerTermEquality(TheoryId, TNode, TNode, bool) override
  {
    return true;
  }
  void notifyConstantTermMerge(TNode, TNode) override {}
  void notifyNewClass(TNode) override {}
  void notifyMerge(TNode, TNode) override {}
  void notifyDisequal(TNode, TNode, TNode) override {}
};

}  // namespace quzo::internal::theory::eq

#endif
