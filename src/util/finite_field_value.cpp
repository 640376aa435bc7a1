/* Finite-field elements: reduction, arithmetic, hashing and text. */
#include "util/finite_field_value.h"

#include <ostream>
#include <stdexcept>

#include "util/hash.h"

namespace quzo::internal
{

FiniteFieldValue::FiniteFieldValue(const Integer& value, const Integer& size)
    : d_size(size)
{
  if (size.sgn() <= 0)
  {
    throw std::invalid_argument("FiniteFieldValue: field size " +
                                size.toString() + " is not positive");
  }
  d_value = value.floorDivideRemainder(size);
}

Integer FiniteFieldValue::signedRepresentative() const
{
  if (d_value < d_size.floorDivideQuotient(2) + 1)
  {
    return d_value;
  }
  return d_value - d_size;
}

FiniteFieldValue FiniteFieldValue::operator+(const FiniteFieldValue& y) const
{
  return FiniteFieldValue(d_value + y.d_value, d_size);
}

FiniteFieldValue FiniteFieldValue::operator-(const FiniteFieldValue& y) const
{
  return FiniteFieldValue(d_value - y.d_value, d_size);
}

FiniteFieldValue FiniteFieldValue::operator*(const FiniteFieldValue& y) const
{
  return FiniteFieldValue(d_value * y.d_value, d_size);
}

FiniteFieldValue FiniteFieldValue::operator-() const
{
  return FiniteFieldValue(-d_value, d_size);
}

FiniteFieldValue& FiniteFieldValue::operator+=(const FiniteFieldValue& y)
{
  d_value = (d_value + y.d_value).floorDivideRemainder(d_size);
  return *this;
}

FiniteFieldValue& FiniteFieldValue::operator-=(const FiniteFieldValue& y)
{
  d_value = (d_value - y.d_value).floorDivideRemainder(d_size);
  return *this;
}

FiniteFieldValue& FiniteFieldValue::operator*=(const FiniteFieldValue& y)
{
  d_value = (d_value * y.d_value).floorDivideRemainder(d_size);
  return *this;
}

FiniteFieldValue FiniteFieldValue::recip() const
{
  Integer inverse = d_value.inverseModulo(d_size);
  if (d_value.isZero() || inverse.isNegative())
  {
    throw std::invalid_argument("FiniteFieldValue::recip: " + toString() +
                                " has no inverse");
  }
  return FiniteFieldValue(inverse, d_size);
}

size_t FiniteFieldValue::hash() const
{
  uint64_t h = fnv1a::fnv1a_64(d_value.hash());
  return static_cast<size_t>(fnv1a::fnv1a_64(d_size.hash(), h));
}

std::string FiniteFieldValue::toString() const
{
  return "#f" + d_value.toString() + "m" + d_size.toString();
}

std::ostream& operator<<(std::ostream& os, const FiniteFieldValue& v)
{
  return os << v.toString();
}

std::ostream& operator<<(std::ostream& os, const FiniteFieldSize& s)
{
  return os << s.d_size;
}

}  // namespace quzo::internal
