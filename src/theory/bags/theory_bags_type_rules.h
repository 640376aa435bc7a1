/*
 * Type rules of the bag constants: the empty bag of a bag sort.
 */
#ifndef QUZO__THEORY__BAGS__THEORY_BAGS_TYPE_RULES_H
#define QUZO__THEORY__BAGS__THEORY_BAGS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::bags
{

/** BAG_EMPTY: the bag sort that the payload holds. */
QUZO_DECLARE_TYPE_RULE(BagEmptyTypeRule)

}  // namespace theory::bags
}  // namespace quzo::internal

#endif
