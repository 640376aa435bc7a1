/* The care-pair callback of the theories. */
#include "theory/care_pair_argument_callback.h"

#include "theory/theory.h"

namespace quzo::internal::theory
{

bool CarePairArgumentCallback::acceptPair(TNode a, TNode b)
{
  if (a == b) return true;
  // Two distinct constants are never equal: the theory is not asked.
  if (a.isConst() && b.isConst()) return false;
  return !d_theory.areCareDisequal(a, b);
}

void CarePairArgumentCallback::processPair(TNode a, TNode b)
{
  d_theory.processCarePair(a, b);
}

}  // namespace quzo::internal::theory
