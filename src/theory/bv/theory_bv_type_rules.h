/* Type rules of the bit-vector kinds. */
#ifndef QUZO__THEORY__BV__THEORY_BV_TYPE_RULES_H
#define QUZO__THEORY__BV__THEORY_BV_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::bv
{

QUZO_DECLARE_TYPE_RULE(BitVectorConstantTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorConstantSymbolicTypeRule)
/** The operators whose operands and result have one width. */
QUZO_DECLARE_TYPE_RULE(BitVectorSameWidthTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorPredicateTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorReductionTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorBitComparisonTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorSizeTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorConcatTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorFromBoolsTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorIteTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorEagerAtomTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorAckermannizeUdivTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorBitTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorExtractTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorRepeatTypeRule)
QUZO_DECLARE_TYPE_RULE(BitVectorExtendTypeRule)

}  // namespace theory::bv
}  // namespace quzo::internal

#endif
