/*
 * Fixed-width bit-vector values and the index payloads of the bit-vector
 * operators.
 *
 * A `BitVector` is a width and an unsigned value in [0, 2^width); every
 * operation reduces its result modulo 2^(result width), so the invariant
 * holds for every value ever built. Binary operations take operands of one
 * width; a width mismatch, an index outside the width or a width that would
 * overflow 32 bits raises std::invalid_argument.
 */
#ifndef QUZO__UTIL__BITVECTOR_H
#define QUZO__UTIL__BITVECTOR_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/integer.h"

namespace quzo::internal
{

class BitVector
{
 public:
  /** The width-0 value. */
  BitVector() = default;
  /** Zero of the given width. */
  explicit BitVector(uint32_t size) : d_size(size) {}
  /** `value` modulo 2^size. */
  BitVector(uint32_t size, const Integer& value)
      : d_size(size), d_value(value.modByPow2(size))
  {
  }
  /** `value` modulo 2^size (a negative value gives its two's complement). */
  template <MachineInteger T>
  BitVector(uint32_t size, T value) : BitVector(size, Integer(value))
  {
  }
  /**
   * Reads the digits of a binary (base 2) or hexadecimal (base 16) literal;
   * the width is one bit per binary digit, four per hexadecimal digit.
   * @throws std::invalid_argument for another base, no digits or a character
   *         that is not a digit of the base.
   */
  BitVector(const std::string& digits, uint32_t base);
  /**
   * Reads unsigned `digits` in `base` and reduces the value modulo 2^size.
   * @throws std::invalid_argument for a malformed text or a sign.
   */
  BitVector(uint32_t size, const std::string& digits, uint32_t base);

  // ---------------------------------------------------------------------
  // Access
  // ---------------------------------------------------------------------

  uint32_t getSize() const { return d_size; }
  /** The unsigned value, in [0, 2^width). */
  const Integer& getValue() const { return d_value; }
  /** A copy of the unsigned value. */
  Integer toInteger() const { return d_value; }
  /** The value read in two's complement of the width. */
  Integer toSignedInteger() const;
  /** Whether bit i (0 = least significant) is 1. @throws for i >= width. */
  bool isBitSet(uint32_t i) const;
  /** Sets bit i to `value`. @throws for i >= width. */
  BitVector& setBit(uint32_t i, bool value);
  /** 1 + the index of the only set bit for a power of two, else 0. */
  uint32_t isPow2() const { return static_cast<uint32_t>(d_value.isPow2()); }

  /**
   * The value in `base`; in base 2 padded with "0"s on the left to exactly
   * the width (most significant bit first, no prefix). Width 0 gives "0".
   * @throws std::logic_error for a base above 62.
   */
  std::string toString(uint32_t base = 2) const;

  /**
   * FNV-1a mix of the value's `Integer` hash and the width:
   * h = ((hash(value) ^ basis) * prime ^ width) * prime (mod 2^64).
   */
  size_t hash() const;

  // ---------------------------------------------------------------------
  // Equality and ordering
  // ---------------------------------------------------------------------

  /** Same width and same value. */
  bool operator==(const BitVector& y) const
  {
    return d_size == y.d_size && d_value == y.d_value;
  }
  bool operator!=(const BitVector& y) const { return !(*this == y); }
  /** Unsigned comparisons; the operands must have one width. */
  bool operator<(const BitVector& y) const { return unsignedLessThan(y); }
  bool operator<=(const BitVector& y) const { return unsignedLessThanEq(y); }
  bool operator>(const BitVector& y) const { return y.unsignedLessThan(*this); }
  bool operator>=(const BitVector& y) const
  {
    return y.unsignedLessThanEq(*this);
  }

  bool unsignedLessThan(const BitVector& y) const;
  bool unsignedLessThanEq(const BitVector& y) const;
  /** Comparisons of the two's-complement readings. */
  bool signedLessThan(const BitVector& y) const;
  bool signedLessThanEq(const BitVector& y) const;

  // ---------------------------------------------------------------------
  // Structure
  // ---------------------------------------------------------------------

  /** This value in the high bits, `y` in the low bits. */
  BitVector concat(const BitVector& y) const;
  /**
   * Bits high .. low, width high - low + 1. high = low - 1 gives the width-0
   * value. @throws unless low <= high + 1 and high < width (or the result is
   * empty and low <= width).
   */
  BitVector extract(uint32_t high, uint32_t low) const;
  /** `n` zero bits added above the top bit. */
  BitVector zeroExtend(uint32_t n) const;
  /** `n` copies of the top bit added above it. */
  BitVector signExtend(uint32_t n) const;

  // ---------------------------------------------------------------------
  // Arithmetic and bitwise operations, modulo 2^width
  // ---------------------------------------------------------------------

  BitVector operator~() const;
  BitVector operator&(const BitVector& y) const;
  BitVector operator|(const BitVector& y) const;
  BitVector operator^(const BitVector& y) const;
  BitVector operator+(const BitVector& y) const;
  BitVector operator-(const BitVector& y) const;
  BitVector operator*(const BitVector& y) const;
  /** Two's-complement negation, (2^width - value) mod 2^width. */
  BitVector operator-() const;

  /** Unsigned quotient; a zero divisor gives all ones. */
  BitVector divideUnsignedTotal(const BitVector& y) const;
  /** Unsigned remainder; a zero divisor gives the dividend. */
  BitVector remainderUnsignedTotal(const BitVector& y) const;

  /** Shift left by the value of `y`; 0 once the amount reaches the width. */
  BitVector leftShift(const BitVector& y) const;
  /** Shift right by the value of `y`, zeros in; 0 from the width on. */
  BitVector logicalRightShift(const BitVector& y) const;
  /** Shift right by the value of `y`, copies of the top bit in. */
  BitVector arithmeticRightShift(const BitVector& y) const;

  // ---------------------------------------------------------------------
  // Makers
  // ---------------------------------------------------------------------

  static BitVector mkZero(uint32_t size) { return BitVector(size); }
  static BitVector mkOne(uint32_t size) { return BitVector(size, 1u); }
  /** 2^size - 1 (the width-0 value for size 0). */
  static BitVector mkOnes(uint32_t size);
  /** 2^(size-1): the smallest signed value. @throws for size 0. */
  static BitVector mkMinSigned(uint32_t size);
  /** 2^(size-1) - 1: the largest signed value. @throws for size 0. */
  static BitVector mkMaxSigned(uint32_t size);

 private:
  void checkSameWidth(const BitVector& y, const char* op) const;
  /** The shift amount of `y` when it is below the width, else the width. */
  uint32_t shiftAmount(const BitVector& y, const char* op) const;

  /** The width in bits. */
  uint32_t d_size = 0;
  /** The value, always in [0, 2^d_size). */
  Integer d_value;
};

struct BitVectorHashFunction
{
  size_t operator()(const BitVector& bv) const { return bv.hash(); }
};

/** Writes `toString(2)`: the bits, most significant first, padded. */
std::ostream& operator<<(std::ostream& os, const BitVector& bv);

// -------------------------------------------------------------------------
// Index payloads of the bit-vector operators
// -------------------------------------------------------------------------

/** The width of a bit-vector type. Printed as the width. */
struct BitVectorSize
{
  BitVectorSize(uint32_t size) : d_size(size) {}
  operator uint32_t() const { return d_size; }
  bool operator==(const BitVectorSize& y) const { return d_size == y.d_size; }
  uint32_t d_size;
};
struct BitVectorSizeHashFunction
{
  size_t operator()(const BitVectorSize& p) const { return p.d_size; }
};
std::ostream& operator<<(std::ostream& os, const BitVectorSize& p);

/** The index of a bit-to-Boolean operator. Printed "[i]". */
struct BitVectorBit
{
  BitVectorBit(uint32_t i) : d_bitIndex(i) {}
  operator uint32_t() const { return d_bitIndex; }
  bool operator==(const BitVectorBit& y) const
  {
    return d_bitIndex == y.d_bitIndex;
  }
  uint32_t d_bitIndex;
};
struct BitVectorBitHashFunction
{
  size_t operator()(const BitVectorBit& p) const { return p.d_bitIndex; }
};
std::ostream& operator<<(std::ostream& os, const BitVectorBit& p);

/** The bounds of an extraction, high then low. Printed "[high:low]". */
struct BitVectorExtract
{
  BitVectorExtract(uint32_t high, uint32_t low) : d_high(high), d_low(low) {}
  bool operator==(const BitVectorExtract& y) const
  {
    return d_high == y.d_high && d_low == y.d_low;
  }
  uint32_t d_high;
  uint32_t d_low;
};
/**
 * With t = low: t XOR (((high + 0x9e3779b9) mod 2^32) + (t << 6) + (t >> 2)),
 * the outer sum in 64-bit arithmetic.
 */
struct BitVectorExtractHashFunction
{
  size_t operator()(const BitVectorExtract& p) const;
};
std::ostream& operator<<(std::ostream& os, const BitVectorExtract& p);

/** The count of a repeat operator. Printed as the count. */
struct BitVectorRepeat
{
  BitVectorRepeat(uint32_t n) : d_repeatAmount(n) {}
  operator uint32_t() const { return d_repeatAmount; }
  bool operator==(const BitVectorRepeat& y) const
  {
    return d_repeatAmount == y.d_repeatAmount;
  }
  uint32_t d_repeatAmount;
};
struct BitVectorRepeatHashFunction
{
  size_t operator()(const BitVectorRepeat& p) const { return p.d_repeatAmount; }
};
std::ostream& operator<<(std::ostream& os, const BitVectorRepeat& p);

/** The amount of a rotation to the left. Printed as the amount. */
struct BitVectorRotateLeft
{
  BitVectorRotateLeft(uint32_t n) : d_rotateLeftAmount(n) {}
  operator uint32_t() const { return d_rotateLeftAmount; }
  bool operator==(const BitVectorRotateLeft& y) const
  {
    return d_rotateLeftAmount == y.d_rotateLeftAmount;
  }
  uint32_t d_rotateLeftAmount;
};
struct BitVectorRotateLeftHashFunction
{
  size_t operator()(const BitVectorRotateLeft& p) const
  {
    return p.d_rotateLeftAmount;
  }
};
std::ostream& operator<<(std::ostream& os, const BitVectorRotateLeft& p);

/** The amount of a rotation to the right. Printed as the amount. */
struct BitVectorRotateRight
{
  BitVectorRotateRight(uint32_t n) : d_rotateRightAmount(n) {}
  operator uint32_t() const { return d_rotateRightAmount; }
  bool operator==(const BitVectorRotateRight& y) const
  {
    return d_rotateRightAmount == y.d_rotateRightAmount;
  }
  uint32_t d_rotateRightAmount;
};
struct BitVectorRotateRightHashFunction
{
  size_t operator()(const BitVectorRotateRight& p) const
  {
    return p.d_rotateRightAmount;
  }
};
std::ostream& operator<<(std::ostream& os, const BitVectorRotateRight& p);

/** The number of bits a sign extension adds. Printed as the amount. */
struct BitVectorSignExtend
{
  BitVectorSignExtend(uint32_t n) : d_signExtendAmount(n) {}
  operator uint32_t() const { return d_signExtendAmount; }
  bool operator==(const BitVectorSignExtend& y) const
  {
    return d_signExtendAmount == y.d_signExtendAmount;
  }
  uint32_t d_signExtendAmount;
};
struct BitVectorSignExtendHashFunction
{
  size_t operator()(const BitVectorSignExtend& p) const
  {
    return p.d_signExtendAmount;
  }
};
std::ostream& operator<<(std::ostream& os, const BitVectorSignExtend& p);

/** The number of bits a zero extension adds. Printed as the amount. */
struct BitVectorZeroExtend
{
  BitVectorZeroExtend(uint32_t n) : d_zeroExtendAmount(n) {}
  operator uint32_t() const { return d_zeroExtendAmount; }
  bool operator==(const BitVectorZeroExtend& y) const
  {
    return d_zeroExtendAmount == y.d_zeroExtendAmount;
  }
  uint32_t d_zeroExtendAmount;
};
struct BitVectorZeroExtendHashFunction
{
  size_t operator()(const BitVectorZeroExtend& p) const
  {
    return p.d_zeroExtendAmount;
  }
};
std::ostream& operator<<(std::ostream& os, const BitVectorZeroExtend& p);

/** The result width of an integer-to-bit-vector conversion. "[w]". */
struct IntToBitVector
{
  IntToBitVector(uint32_t size) : d_size(size) {}
  operator uint32_t() const { return d_size; }
  bool operator==(const IntToBitVector& y) const { return d_size == y.d_size; }
  uint32_t d_size;
};
struct IntToBitVectorHashFunction
{
  size_t operator()(const IntToBitVector& p) const { return p.d_size; }
};
std::ostream& operator<<(std::ostream& os, const IntToBitVector& p);

}  // namespace quzo::internal

#endif
