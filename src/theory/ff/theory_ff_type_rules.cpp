/* Type rules of the finite-field constants. */
#include "theory/ff/theory_ff_type_rules.h"

#include <ostream>

#include "expr/attribute.h"
#include "expr/node_manager.h"
#include "util/finite_field_value.h"

namespace quzo::internal::theory::ff
{

TypeNode FiniteFieldConstantTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->mkFiniteFieldType(n.getConst<FiniteFieldValue>().getFieldSize());
}

TypeNode FiniteFieldConstantTypeRule::computeType(NodeManager* nm, TNode n,
                                                  bool, std::ostream*)
{
  return nm->mkFiniteFieldType(n.getConst<FiniteFieldValue>().getFieldSize());
}

}  // namespace quzo::internal::theory::ff
