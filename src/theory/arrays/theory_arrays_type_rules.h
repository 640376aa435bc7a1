/*
 * Type rules of array stores and of constant arrays.
 */
#ifndef QUZO__THEORY__ARRAYS__THEORY_ARRAYS_TYPE_RULES_H
#define QUZO__THEORY__ARRAYS__THEORY_ARRAYS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::arrays
{

/** STORE (a, i, e): the sort of a, whose index and element sorts admit i
 * and e. STORE_ALL: the array sort that the payload holds, whose element
 * sort is the sort of the value. */
QUZO_DECLARE_TYPE_RULE(ArrayStoreTypeRule)

}  // namespace theory::arrays
}  // namespace quzo::internal

#endif
