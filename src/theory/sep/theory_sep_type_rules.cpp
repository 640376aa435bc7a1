/* Type rules of the separation-logic constants: the empty heap and nil. */
#include "theory/sep/theory_sep_type_rules.h"

#include <ostream>

#include "expr/attribute.h"
#include "expr/node_manager.h"

namespace quzo::internal::theory::sep
{

TypeNode SepEmpTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode SepEmpTypeRule::computeType(NodeManager* nm, TNode, bool,
                                     std::ostream*)
{
  return nm->booleanType();
}

TypeNode SepNilTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode SepNilTypeRule::computeType(NodeManager*, TNode n, bool, std::ostream*)
{
  /* A nullary operator: its type is the one recorded when it was made. */
  return NodeManager::getAttribute(n, expr::TypeAttr());
}

}  // namespace quzo::internal::theory::sep
