/* The number of values of floating-point types. */
#ifndef QUZO__THEORY__FP__FLOATINGPOINT_TYPE_PROPERTIES_H
#define QUZO__THEORY__FP__FLOATINGPOINT_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"
#include "util/integer.h"

namespace quzo::internal::theory::fp
{

/**
 * 5 + 2^s * (2^e - 1) for exponent width e and significand width s: the two
 * zeros, the two infinities and NaN, and the normal and subnormal numbers.
 */
inline Integer floatingPointValueCount(TypeNode type)
{
  Integer e = Integer(2).pow(type.getFloatingPointExponentSize());
  Integer s = Integer(2).pow(type.getFloatingPointSignificandSize());
  return Integer(5) + s * (e - Integer(1));
}

inline Cardinality floatingPointTypeCardinality(TypeNode type)
{
  return Cardinality(floatingPointValueCount(type));
}

}  // namespace quzo::internal::theory::fp

#endif
