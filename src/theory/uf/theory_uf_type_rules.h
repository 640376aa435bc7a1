/*
 * Type rules of the kinds of the theory of uninterpreted functions:
 * application, lambda, higher-order application, the cardinality
 * constraints, function constants and the integer/bit-vector conversions.
 */
#ifndef QUZO__THEORY__UF__THEORY_UF_TYPE_RULES_H
#define QUZO__THEORY__UF__THEORY_UF_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::uf
{

/** APPLY_UF: the range, or the function type of the remaining
 * parameters of a partial application. */
QUZO_DECLARE_TYPE_RULE(UfTypeRule)
QUZO_DECLARE_TYPE_RULE(CardinalityConstraintOpTypeRule)
QUZO_DECLARE_TYPE_RULE(CombinedCardinalityConstraintOpTypeRule)
/** HO_APPLY: application of a function to one argument. */
QUZO_DECLARE_TYPE_RULE(HoApplyTypeRule)
/** LAMBDA: the function type from the variables' types to the body's. */
QUZO_DECLARE_TYPE_RULE(LambdaTypeRule)
QUZO_DECLARE_TYPE_RULE(FunctionArrayConstTypeRule)
QUZO_DECLARE_TYPE_RULE(IntToBitVectorOpTypeRule)
/** BITVECTOR_TO_NAT and INT_TO_BITVECTOR. */
QUZO_DECLARE_TYPE_RULE(BitVectorConversionTypeRule)

/** The constant function returning the range's ground term. */
Node mkFunctionGroundTerm(const TypeNode& ftype);

}  // namespace theory::uf
}  // namespace quzo::internal

#endif
