/*
 * The unpacked form of a floating-point value, on which the floating-point
 * arithmetic operates.
 *
 * Layout: the format, the four class flags (not a number, infinite, zero,
 * sign), a signed exponent of the format's unpacked exponent width (two's
 * complement in a `BitVector`) and an unsigned significand of the
 * significand width. For a non-zero finite value the significand has its
 * leading one at bit s - 1 and the value is
 *   (-1)^sign * significand * 2^(exponent - (s - 1)),
 * so subnormal values are held normalised with an exponent below the
 * format's minimum. NaN, the infinities and the zeros hold exponent 0 and the
 * significand 2^(s - 1); a NaN's sign is always clear, so all NaNs are one
 * value, as in SMT-LIB.
 */
#ifndef QUZO__UTIL__FLOATINGPOINT_LITERAL_H
#define QUZO__UTIL__FLOATINGPOINT_LITERAL_H

#include "util/bitvector.h"
#include "util/floatingpoint_size.h"

namespace quzo::internal
{

class FloatingPointLiteral
{
 public:
  /**
   * Decodes an IEEE 754 interchange pattern of width e + s: the sign in the
   * top bit, then e exponent bits, then s - 1 trailing significand bits.
   * @throws std::invalid_argument when the format is unusable (see
   *         `checkFormat`) or the pattern has another width.
   */
  FloatingPointLiteral(const FloatingPointSize& size, const BitVector& ieee);

  /**
   * A non-zero finite value from its unpacked parts.
   * @throws std::invalid_argument when a width does not match the format or
   *         the significand lacks its leading one.
   */
  FloatingPointLiteral(const FloatingPointSize& size, bool sign,
                       const BitVector& exponent, const BitVector& significand);

  static FloatingPointLiteral makeNaN(const FloatingPointSize& size);
  static FloatingPointLiteral makeInf(const FloatingPointSize& size, bool sign);
  static FloatingPointLiteral makeZero(const FloatingPointSize& size,
                                       bool sign);

  /**
   * Raises std::invalid_argument unless both widths are at least 2 and the
   * IEEE pattern fits in 2^32 - 1 bits.
   */
  static void checkFormat(const FloatingPointSize& size);

  const FloatingPointSize& getSize() const { return d_size; }
  bool isNaN() const { return d_nan; }
  bool isInfinite() const { return d_inf; }
  bool isZero() const { return d_zero; }
  /** The stored sign flag (clear for NaN). */
  bool getSign() const { return d_sign; }
  /** The signed unpacked exponent. */
  const BitVector& getExponent() const { return d_exponent; }
  /** The significand, leading one at bit s - 1. */
  const BitVector& getSignificand() const { return d_significand; }

  /** A finite non-zero value whose exponent is at least the minimum. */
  bool isNormal() const;
  /** A finite non-zero value whose exponent is below the minimum. */
  bool isSubnormal() const;

  /** The IEEE 754 interchange pattern; NaN packs as the quiet NaN 0 1..1 10..0.
   */
  BitVector pack() const;

  /** Same format, flags, exponent and significand. */
  bool operator==(const FloatingPointLiteral& y) const;
  bool operator!=(const FloatingPointLiteral& y) const { return !(*this == y); }

 private:
  enum class Special
  {
    NAN_VALUE,
    INFINITE,
    ZERO
  };
  FloatingPointLiteral(const FloatingPointSize& size, Special kind, bool sign);

  /** The exponent of the smallest normal value: 2 - 2^(e-1). */
  Integer minNormalExponent() const;
  /** The exponent bias 2^(e-1) - 1. */
  Integer bias() const;

  FloatingPointSize d_size;
  bool d_nan = false;
  bool d_inf = false;
  bool d_zero = false;
  bool d_sign = false;
  BitVector d_exponent;
  BitVector d_significand;
};

}  // namespace quzo::internal

#endif
