/*
 * Conversions into the edge weights of the difference-logic procedure.
 */
#include "theory/arith/dl/weights.h"

namespace quzo::internal::theory::arith::dl
{

namespace
{
/** q as a machine integer within kMaxConstant; false when it is none. */
bool toSmallInteger(const Rational& q, int64_t& out)
{
  if (!q.isIntegral() || q > Rational(kMaxConstant)
      || q < Rational(-kMaxConstant))
  {
    return false;
  }
  out = q.getNumerator().getSigned64();
  return true;
}
}  // namespace

bool toWeight(const DeltaRational& d, int64_t& out)
{
  return d.deltaCoefficient().isZero() && toSmallInteger(d.standardPart(), out);
}

bool toWeight(const DeltaRational& d, IntDelta& out)
{
  return toSmallInteger(d.standardPart(), out.d_c)
         && toSmallInteger(d.deltaCoefficient(), out.d_k);
}

bool toWeight(const DeltaRational& d, DeltaRational& out)
{
  out = d;
  return true;
}

}  // namespace quzo::internal::theory::arith::dl
