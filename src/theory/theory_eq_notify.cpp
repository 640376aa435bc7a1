/* The standard equality-engine notification target of a theory. */
#include "theory/theory_eq_notify.h"

#include "theory/theory_inference_manager.h"

namespace quzo::internal::theory
{

bool TheoryEqNotifyClass::notifyTriggerPredicate(TNode predicate, bool value)
{
  if (value) return d_inferenceManager.propagateLit(predicate);
  return d_inferenceManager.propagateLit(predicate.notNode());
}

bool TheoryEqNotifyClass::notifyTriggerTermEquality(TheoryId, TNode t1,
                                                    TNode t2, bool value)
{
  Node eq = t1.eqNode(t2);
  if (value) return d_inferenceManager.propagateLit(eq);
  return d_inferenceManager.propagateLit(eq.notNode());
}

void TheoryEqNotifyClass::notifyConstantTermMerge(TNode t1, TNode t2)
{
  d_inferenceManager.conflictEqConstantMerge(t1, t2);
}

}  // namespace quzo::internal::theory
