/*
 * Type rules of the finite-field constants.
 */
#ifndef QUZO__THEORY__FF__THEORY_FF_TYPE_RULES_H
#define QUZO__THEORY__FF__THEORY_FF_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::ff
{

/** CONST_FINITE_FIELD: the field sort of the value. */
QUZO_DECLARE_TYPE_RULE(FiniteFieldConstantTypeRule)

}  // namespace theory::ff
}  // namespace quzo::internal

#endif
