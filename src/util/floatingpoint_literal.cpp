/* The unpacked floating-point form: the IEEE 754 codec and classification. */
#include "util/floatingpoint_literal.h"

#include <stdexcept>

#include "support/check.h"

namespace quzo::internal
{

void FloatingPointLiteral::checkFormat(const FloatingPointSize& size)
{
  if (size.exponentWidth() < 2 || size.significandWidth() < 2 ||
      size.packedWidth() > 0xffffffffULL)
  {
    throw std::invalid_argument(
        "FloatingPoint: unusable format with exponent width " +
        std::to_string(size.exponentWidth()) + " and significand width " +
        std::to_string(size.significandWidth()) + " (both must be at least 2)");
  }
}

Integer FloatingPointLiteral::bias() const
{
  return Integer(1).timesPow2(d_size.exponentWidth() - 1) - 1;
}

Integer FloatingPointLiteral::minNormalExponent() const
{
  return Integer(1) - bias();
}

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           Special kind, bool sign)
    : d_size(size),
      d_nan(kind == Special::NAN_VALUE),
      d_inf(kind == Special::INFINITE),
      d_zero(kind == Special::ZERO),
      d_sign(kind == Special::NAN_VALUE ? false : sign)
{
  checkFormat(size);
  d_exponent = BitVector(size.unpackedExponentWidth());
  d_significand = BitVector(size.significandWidth())
                      .setBit(size.significandWidth() - 1, true);
}

FloatingPointLiteral FloatingPointLiteral::makeNaN(
    const FloatingPointSize& size)
{
  return FloatingPointLiteral(size, Special::NAN_VALUE, false);
}

FloatingPointLiteral FloatingPointLiteral::makeInf(
    const FloatingPointSize& size, bool sign)
{
  return FloatingPointLiteral(size, Special::INFINITE, sign);
}

FloatingPointLiteral FloatingPointLiteral::makeZero(
    const FloatingPointSize& size, bool sign)
{
  return FloatingPointLiteral(size, Special::ZERO, sign);
}

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           bool sign, const BitVector& exponent,
                                           const BitVector& significand)
    : d_size(size),
      d_sign(sign),
      d_exponent(exponent),
      d_significand(significand)
{
  checkFormat(size);
  uint32_t s = size.significandWidth();
  if (exponent.getSize() != size.unpackedExponentWidth() ||
      significand.getSize() != s || !significand.isBitSet(s - 1))
  {
    throw std::invalid_argument(
        "FloatingPointLiteral: the unpacked parts do not fit the format");
  }
  Integer exp = exponent.toSignedInteger();
  if (exp > bias() || exp < minNormalExponent() - (s - 1))
  {
    throw std::invalid_argument("FloatingPointLiteral: exponent " +
                                exp.toString() +
                                " is outside the range of the format");
  }
}

FloatingPointLiteral::FloatingPointLiteral(const FloatingPointSize& size,
                                           const BitVector& ieee)
    : d_size(size)
{
  checkFormat(size);
  uint32_t e = size.exponentWidth();
  uint32_t s = size.significandWidth();
  if (ieee.getSize() != size.packedWidth())
  {
    throw std::invalid_argument("FloatingPoint: a bit pattern of width " +
                                std::to_string(ieee.getSize()) +
                                " for a format of width " +
                                std::to_string(size.packedWidth()));
  }
  uint32_t w = e + s;
  bool sign = ieee.isBitSet(w - 1);
  Integer field = ieee.getValue().extractBitRange(e, s - 1);
  Integer fraction = ieee.getValue().extractBitRange(s - 1, 0);
  uint32_t expWidth = size.unpackedExponentWidth();
  d_exponent = BitVector(expWidth);
  d_significand =
      BitVector(s).setBit(s - 1, true);  // the specials' fixed significand
  if (field == Integer(1).timesPow2(e) - 1)
  {
    d_inf = fraction.isZero();
    d_nan = !d_inf;
    d_sign = d_inf && sign;
    return;
  }
  d_sign = sign;
  if (field.isZero())
  {
    if (fraction.isZero())
    {
      d_zero = true;
      return;
    }
    // Subnormal: normalise so that the leading one moves to bit s - 1.
    uint32_t shift = s - static_cast<uint32_t>(fraction.length());
    d_exponent = BitVector(expWidth, minNormalExponent() - shift);
    d_significand = BitVector(s, fraction.timesPow2(shift));
  }
  else
  {
    d_exponent = BitVector(expWidth, field - bias());
    d_significand = BitVector(s, fraction).setBit(s - 1, true);
  }
}

bool FloatingPointLiteral::isNormal() const
{
  return !d_nan && !d_inf && !d_zero &&
         d_exponent.toSignedInteger() >= minNormalExponent();
}

bool FloatingPointLiteral::isSubnormal() const
{
  return !d_nan && !d_inf && !d_zero &&
         d_exponent.toSignedInteger() < minNormalExponent();
}

BitVector FloatingPointLiteral::pack() const
{
  uint32_t e = d_size.exponentWidth();
  uint32_t s = d_size.significandWidth();
  Integer field;
  Integer fraction;
  if (d_nan)
  {
    field = Integer(1).timesPow2(e) - 1;
    fraction = Integer(1).timesPow2(s - 2);
  }
  else if (d_inf)
  {
    field = Integer(1).timesPow2(e) - 1;
  }
  else if (!d_zero)
  {
    Integer exponent = d_exponent.toSignedInteger();
    Integer minExponent = minNormalExponent();
    if (exponent >= minExponent)
    {
      field = exponent + bias();
      fraction = d_significand.getValue().modByPow2(s - 1);
    }
    else
    {
      Integer shift = minExponent - exponent;
      Assert(shift < s) << "subnormal exponent below the format's range";
      fraction = d_significand.getValue().divByPow2(shift.getUnsignedInt());
    }
  }
  return BitVector(1, d_sign ? 1u : 0u)
      .concat(BitVector(e, field))
      .concat(BitVector(s - 1, fraction));
}

bool FloatingPointLiteral::operator==(const FloatingPointLiteral& y) const
{
  return d_size == y.d_size && d_nan == y.d_nan && d_inf == y.d_inf &&
         d_zero == y.d_zero && d_sign == y.d_sign &&
         d_exponent == y.d_exponent && d_significand == y.d_significand;
}

}  // namespace quzo::internal
