/* Delta-rational numbers: products, quotients, integer views, δ bounds. */
#include "theory/arith/delta_rational.h"

#include <ostream>
#include <sstream>

namespace quzo::internal::theory::arith
{

namespace
{

std::string exceptionMessage(const char* op, const DeltaRational& a,
                             const DeltaRational& b)
{
  std::stringstream ss;
  ss << "Operation [" << op << "] between DeltaRational values " << a << " and "
     << b << " is not a DeltaRational.";
  return ss.str();
}

}  // namespace

DeltaRationalException::DeltaRationalException(const char* op,
                                               const DeltaRational& a,
                                               const DeltaRational& b)
    : Exception(exceptionMessage(op, a, b))
{
}

DeltaRational DeltaRational::operator*(const DeltaRational& o) const
{
  if (d_k.isZero()) return o * d_c;
  if (o.d_k.isZero()) return *this * o.d_c;
  throw DeltaRationalException("operator*", *this, o);
}

DeltaRational DeltaRational::operator/(const DeltaRational& o) const
{
  if (!o.d_k.isZero())
  {
    throw DeltaRationalException("operator/", *this, o);
  }
  return *this / o.d_c;
}

Integer DeltaRational::floor() const
{
  if (d_c.isIntegral())
  {
    Integer c = d_c.getNumerator();
    return d_k.sgn() < 0 ? c - Integer(1) : c;
  }
  return d_c.floor();
}

Integer DeltaRational::euclidianDivideQuotient(const DeltaRational& y) const
{
  if (!isIntegral() || !y.isIntegral())
  {
    throw DeltaRationalException("euclidianDivideQuotient", *this, y);
  }
  return floor().euclidianDivideQuotient(y.floor());
}

Integer DeltaRational::euclidianDivideRemainder(const DeltaRational& y) const
{
  if (!isIntegral() || !y.isIntegral())
  {
    throw DeltaRationalException("euclidianDivideRemainder", *this, y);
  }
  return floor().euclidianDivideRemainder(y.floor());
}

void DeltaRational::limitDelta(Rational& bound, const DeltaRational& a,
                               const DeltaRational& b)
{
  int c = a.cmp(b);
  if (c == 0) return;
  const DeltaRational& s = c < 0 ? a : b;
  const DeltaRational& l = c < 0 ? b : a;
  // Equal standard parts: the δ parts decide for every δ. Equal δ parts:
  // the standard parts decide for every δ.
  if (s.d_c == l.d_c || s.d_k == l.d_k) return;
  Rational dk = (l.d_k - s.d_k).abs();
  Rational dc = l.d_c - s.d_c;
  Rational t = dc / dk;
  if (t < bound) bound = t;
}

std::string DeltaRational::toString() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

std::ostream& operator<<(std::ostream& out, const DeltaRational& d)
{
  return out << "(" << d.standardPart().toString() << ","
             << d.deltaCoefficient().toString() << ")";
}

}  // namespace quzo::internal::theory::arith
