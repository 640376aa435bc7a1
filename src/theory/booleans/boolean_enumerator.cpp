/* The enumerator of the Boolean values. */
#include "theory/booleans/boolean_enumerator.h"

#include "expr/node_manager.h"

namespace quzo::internal::theory::booleans
{

BooleanEnumerator::BooleanEnumerator(const TypeNode& type)
    : TypeEnumeratorBase<BooleanEnumerator>(type)
{
}

Node BooleanEnumerator::operator*()
{
  if (d_value == DONE)
  {
    throw NoMoreValuesException(getType());
  }
  return NodeManager::currentNodeManager()->mkConst(d_value == TRUE);
}

BooleanEnumerator& BooleanEnumerator::operator++()
{
  d_value = d_value == FALSE ? TRUE : DONE;
  return *this;
}

}  // namespace quzo::internal::theory::booleans
