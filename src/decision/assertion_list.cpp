/* Assertion lists of the justification strategy and their promotions. */
#include "decision/assertion_list.h"

#include <ostream>

namespace quzo::internal::decision
{

const char* toString(DecisionStatus s)
{
  switch (s)
  {
#define QUZO_DECISION_STATUS(id, value) \
  case DecisionStatus::id:              \
    return #id;
#include "decision/decision_status.def"
#undef QUZO_DECISION_STATUS
  }
  return "?";
}

std::ostream& operator<<(std::ostream& out, DecisionStatus s)
{
  return out << toString(s);
}

AssertionList::AssertionList(context::Context* listContext,
                             context::Context* indexContext, bool dynamic)
    : d_list(listContext),
      d_index(indexContext, 0),
      d_dynamic(dynamic),
      d_promotedIndex(indexContext, 0)
{
}

void AssertionList::presolve()
{
  d_index = 0;
  d_promoted.clear();
  d_promotedIndex = 0;
}

void AssertionList::add(TNode formula)
{
  d_list.push_back(formula);
}

TNode AssertionList::next()
{
  if (d_dynamic && d_promotedIndex.get() < d_promoted.size())
  {
    TNode f = d_promoted[d_promotedIndex.get()];
    d_promotedIndex = d_promotedIndex.get() + 1;
    return f;
  }
  if (d_index.get() == d_list.size())
  {
    return TNode::null();
  }
  TNode f = d_list[d_index.get()];
  d_index = d_index.get() + 1;
  return f;
}

void AssertionList::reportStatus(TNode formula, DecisionStatus status)
{
  if (!d_dynamic || status == DecisionStatus::NO_DECISION ||
      d_promotedSet.count(formula) > 0)
  {
    return;
  }
  switch (status)
  {
    case DecisionStatus::DECISION:
      if (d_promotedIndex.get() == d_promoted.size())
      {
        // Being justified right now: it counts as visited.
        d_promotedIndex = d_promotedIndex.get() + 1;
      }
      d_promoted.push_back(formula);
      break;
    case DecisionStatus::BACKTRACK:
      d_promoted.insert(d_promoted.begin(), formula);
      break;
    case DecisionStatus::INACTIVE:
    case DecisionStatus::NO_DECISION:
      return;
  }
  d_promotedSet.insert(formula);
}

}  // namespace quzo::internal::decision
