/* Type rules of the arithmetic kinds that have rules of their own. */
#ifndef QUZO__THEORY__ARITH__THEORY_ARITH_TYPE_RULES_H
#define QUZO__THEORY__ARITH__THEORY_ARITH_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::arith
{

/** CONST_RATIONAL: Real; CONST_INTEGER: Integer (with check, integral). */
QUZO_DECLARE_TYPE_RULE(NumeralTyping)
QUZO_DECLARE_TYPE_RULE(AlgebraicNumberOpTyping)
QUZO_DECLARE_TYPE_RULE(AlgebraicNumberTyping)
/** ADD, MULT, NONLINEAR_MULT, SUB, NEG, DIVISION, DIVISION_TOTAL, ABS. */
QUZO_DECLARE_TYPE_RULE(ArithOperatorTyping)
/** LT, LEQ, GT, GEQ. */
QUZO_DECLARE_TYPE_RULE(ArithRelationTyping)
QUZO_DECLARE_TYPE_RULE(PiTyping)
QUZO_DECLARE_TYPE_RULE(IntAndTyping)
QUZO_DECLARE_TYPE_RULE(PowTyping)
QUZO_DECLARE_TYPE_RULE(RootPredicateTyping)

}  // namespace theory::arith
}  // namespace quzo::internal

#endif
