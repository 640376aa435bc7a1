/* The bound test on the number of values of a type. */
#include "theory/type_cardinality.h"

#include <cmath>

#include "util/integer.h"

namespace quzo::internal::theory
{

bool isCardinalityLessThan(const TypeNode& tn, uint32_t n)
{
  if (tn.isBoolean())
  {
    return n > 2;
  }
  if (tn.isRoundingMode())
  {
    return n > 5;
  }
  if (tn.isBitVector())
  {
    return std::log2(static_cast<double>(n)) >
           static_cast<double>(tn.getBitVectorSize());
  }
  if (tn.isFloatingPoint())
  {
    // Per sign: zero, 2^(s-1) - 1 subnormals, (2^e - 2) * 2^(s-1) normals
    // and infinity; then one NaN. That is 2 * ((2^e - 1) * 2^(s-1) + 1) + 1.
    uint32_t e = tn.getFloatingPointExponentSize();
    uint32_t s = tn.getFloatingPointSignificandSize();
    Integer two(2);
    Integer card = two.pow(e) - Integer(1);
    card = card * two.pow(s - 1) + Integer(1);
    card = card * two + Integer(1);
    return card < Integer(static_cast<int64_t>(n));
  }
  if (tn.isFiniteField())
  {
    return tn.getFfSize() < Integer(static_cast<int64_t>(n));
  }
  return false;
}

}  // namespace quzo::internal::theory
