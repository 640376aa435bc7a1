/* The enumerator of the values of an uninterpreted sort. */
#include "theory/builtin/uninterpreted_sort_enumerator.h"

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"

namespace quzo::internal::theory::builtin
{

UninterpretedSortEnumerator::UninterpretedSortEnumerator(
    const TypeNode& type, TypeEnumeratorProperties* tep)
    : TypeEnumeratorBase<UninterpretedSortEnumerator>(type)
{
  if (tep != nullptr && tep->d_fixedUsortCard)
  {
    d_hasFixedCardinality = true;
    auto it = tep->d_fixedCard.find(type);
    d_cardinality = it != tep->d_fixedCard.end() ? it->second : Integer(1);
  }
}

Node UninterpretedSortEnumerator::operator*()
{
  if (isFinished())
  {
    throw NoMoreValuesException(getType());
  }
  return NodeManager::currentNodeManager()->mkConst(
      UninterpretedSortValue(getType(), d_count));
}

UninterpretedSortEnumerator& UninterpretedSortEnumerator::operator++()
{
  d_count += Integer(1);
  return *this;
}

}  // namespace quzo::internal::theory::builtin
