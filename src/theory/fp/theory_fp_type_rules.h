/*
 * Type rules of the floating-point constants: values and rounding modes.
 */
#ifndef QUZO__THEORY__FP__THEORY_FP_TYPE_RULES_H
#define QUZO__THEORY__FP__THEORY_FP_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::fp
{

/** CONST_FLOATINGPOINT: the floating-point sort of the widths. */
QUZO_DECLARE_TYPE_RULE(FloatingPointConstantTypeRule)
/** CONST_ROUNDINGMODE: the rounding-mode sort. */
QUZO_DECLARE_TYPE_RULE(RoundingModeConstantTypeRule)

}  // namespace theory::fp
}  // namespace quzo::internal

#endif
