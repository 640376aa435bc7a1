/*
 * Type rules of the set constants: the empty set of a set sort and the
 * universe set of a sort.
 */
#ifndef QUZO__THEORY__SETS__THEORY_SETS_TYPE_RULES_H
#define QUZO__THEORY__SETS__THEORY_SETS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::sets
{

/** SET_EMPTY: the set sort that the payload holds. */
QUZO_DECLARE_TYPE_RULE(SetEmptyTypeRule)
/** SET_UNIVERSE: the set sort it was made for. */
QUZO_DECLARE_TYPE_RULE(SetUniverseTypeRule)

}  // namespace theory::sets
}  // namespace quzo::internal

#endif
