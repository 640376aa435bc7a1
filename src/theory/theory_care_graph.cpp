/* Care graphs of the theory base: default computation and helpers. */
#include "expr/type_node.h"
#include "theory/theory.h"
#include "theory/theory_state.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

void Theory::fillCareGraph(CareGraph* careGraph)
{
  ScopedStatisticTimer timer(d_computeCareGraphTime, false);
  d_careGraph = careGraph;
  computeCareGraph();
  d_careGraph = nullptr;
}

void Theory::recordCarePair(TNode t1, TNode t2)
{
  d_careGraph->insert(CarePair(t1, t2, d_id));
}

void Theory::computeCareGraph()
{
  const context::CDList<TNode>& shared = d_theoryState->getSharedTerms();
  size_t n = shared.size();
  for (size_t i = 0; i < n; ++i)
  {
    TNode a = shared[i];
    TypeNode ta = a.getType();
    for (size_t j = i + 1; j < n; ++j)
    {
      TNode b = shared[j];
      if (b.getType() != ta) continue;
      EqualityStatus es = d_valuation.getEqualityStatus(a, b);
      if (es != EqualityStatus::EQUALITY_TRUE_AND_PROPAGATED &&
          es != EqualityStatus::EQUALITY_FALSE_AND_PROPAGATED)
      {
        recordCarePair(a, b);
      }
    }
  }
}

void Theory::processCarePair(TNode a, TNode b)
{
  if (d_theoryState->areEqual(a, b)) return;
  processCarePairArgs(a, b);
}

void Theory::processCarePairArgs(TNode a, TNode b)
{
  for (uint32_t k = 0, n = a.getNumChildren(); k < n; ++k)
  {
    TNode x = a[k];
    TNode y = b[k];
    if (!d_equalityEngine->isTriggerTerm(x, d_id) ||
        !d_equalityEngine->isTriggerTerm(y, d_id))
    {
      continue;
    }
    if (d_equalityEngine->areEqual(x, y)) continue;
    recordCarePair(d_equalityEngine->getTriggerTermRepresentative(x, d_id),
                   d_equalityEngine->getTriggerTermRepresentative(y, d_id));
  }
}

bool Theory::areCareDisequal(TNode x, TNode y)
{
  if (d_equalityEngine->areDisequal(x, y, false)) return true;
  if (!d_equalityEngine->isTriggerTerm(x, d_id) ||
      !d_equalityEngine->isTriggerTerm(y, d_id))
  {
    return false;
  }
  TNode rx = d_equalityEngine->getTriggerTermRepresentative(x, d_id);
  TNode ry = d_equalityEngine->getTriggerTermRepresentative(y, d_id);
  EqualityStatus es = d_valuation.getEqualityStatus(rx, ry);
  return es == EqualityStatus::EQUALITY_FALSE_AND_PROPAGATED ||
         es == EqualityStatus::EQUALITY_FALSE ||
         es == EqualityStatus::EQUALITY_FALSE_IN_MODEL;
}

}  // namespace quzo::internal::theory
