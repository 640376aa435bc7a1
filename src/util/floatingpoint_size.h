/*
 * The format of a floating-point sort: the exponent width and the
 * significand width, which counts the hidden bit (so IEEE single precision is
 * (8, 24)). A plain record: made from two widths without a check, copied by
 * value, never modified. Code that builds values of a format checks that the
 * widths are usable (see FloatingPoint).
 */
#ifndef QUZO__UTIL__FLOATINGPOINT_SIZE_H
#define QUZO__UTIL__FLOATINGPOINT_SIZE_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace quzo::internal
{

class FloatingPointSize
{
 public:
  FloatingPointSize(uint32_t exponentWidth, uint32_t significandWidth)
      : d_exponentWidth(exponentWidth), d_significandWidth(significandWidth)
  {
  }

  uint32_t exponentWidth() const { return d_exponentWidth; }
  /** The significand width, hidden bit included. */
  uint32_t significandWidth() const { return d_significandWidth; }
  /** Width of the IEEE bit pattern: exponent plus significand width. */
  uint64_t packedWidth() const
  {
    return uint64_t(d_exponentWidth) + d_significandWidth;
  }
  uint32_t packedExponentWidth() const { return d_exponentWidth; }
  /** The stored (trailing) significand: the significand width minus 1. */
  uint32_t packedSignificandWidth() const { return d_significandWidth - 1; }
  /**
   * Width of the signed exponent of the unpacked form, wide enough for the
   * exponents of normalised subnormal values: e when s <= 3; else e + 1 when
   * bitlength(s - 3) < e - 1; else 1 + bitlength(2^(e-1) + s - 3).
   * (8, 24) gives 9, (11, 53) gives 12, (5, 11) gives 6.
   */
  uint32_t unpackedExponentWidth() const;
  /** The unpacked significand carries the hidden bit: the significand width. */
  uint32_t unpackedSignificandWidth() const { return d_significandWidth; }

  bool operator==(const FloatingPointSize& y) const
  {
    return d_exponentWidth == y.d_exponentWidth &&
           d_significandWidth == y.d_significandWidth;
  }
  bool operator!=(const FloatingPointSize& y) const { return !(*this == y); }

 private:
  uint32_t d_exponentWidth;
  uint32_t d_significandWidth;
};

/** (exponent width << 16) OR significand width. */
struct FloatingPointSizeHashFunction
{
  size_t operator()(const FloatingPointSize& s) const
  {
    return (size_t(s.exponentWidth()) << 16) | s.significandWidth();
  }
};

/** Writes "(_ FloatingPoint e s)". */
std::ostream& operator<<(std::ostream& os, const FloatingPointSize& s);

}  // namespace quzo::internal

#endif
