/* Type rules of the set constants: the empty set of a set sort and the universe
 * set of a sort. */
#include "theory/sets/theory_sets_type_rules.h"

#include <ostream>

#include "expr/attribute.h"
#include "expr/emptyset.h"
#include "expr/node_manager.h"

namespace quzo::internal::theory::sets
{

TypeNode SetEmptyTypeRule::preComputeType(NodeManager*, TNode n)
{
  return n.getConst<EmptySet>().getType();
}

TypeNode SetEmptyTypeRule::computeType(NodeManager*, TNode n, bool check,
                                       std::ostream* errOut)
{
  const TypeNode& t = n.getConst<EmptySet>().getType();
  if (check && !t.isSet())
  {
    if (errOut != nullptr) *errOut << "the empty set needs a set sort";
    return TypeNode();
  }
  return t;
}

TypeNode SetUniverseTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode SetUniverseTypeRule::computeType(NodeManager*, TNode n, bool check,
                                          std::ostream* errOut)
{
  /* A nullary operator: its type is the one recorded when it was made. */
  TypeNode t = NodeManager::getAttribute(n, expr::TypeAttr());
  if (check && !t.isSet())
  {
    if (errOut != nullptr) *errOut << "the universe set needs a set sort";
    return TypeNode();
  }
  return t;
}

}  // namespace quzo::internal::theory::sets
