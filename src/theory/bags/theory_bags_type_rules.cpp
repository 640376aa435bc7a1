/* Type rules of the bag constants: the empty bag of a bag sort. */
#include "theory/bags/theory_bags_type_rules.h"

#include <ostream>

#include "expr/attribute.h"
#include "expr/emptybag.h"
#include "expr/node_manager.h"

namespace quzo::internal::theory::bags
{

TypeNode BagEmptyTypeRule::preComputeType(NodeManager*, TNode n)
{
  return n.getConst<EmptyBag>().getType();
}

TypeNode BagEmptyTypeRule::computeType(NodeManager*, TNode n, bool check,
                                       std::ostream* errOut)
{
  const TypeNode& t = n.getConst<EmptyBag>().getType();
  if (check && !t.isBag())
  {
    if (errOut != nullptr) *errOut << "the empty bag needs a bag sort";
    return TypeNode();
  }
  return t;
}

}  // namespace quzo::internal::theory::bags
