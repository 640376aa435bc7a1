/*
 * Floating-point values and the index payloads of the floating-point
 * conversion operators.
 *
 * A `FloatingPoint` owns one `FloatingPointLiteral` (the unpacked form) and
 * offers the IEEE 754 codec, the special-value makers, classification,
 * structural equality, hashing and the SMT-LIB text. The IEEE arithmetic
 * operates on the literal and is added with the floating-point theory.
 */
#ifndef QUZO__UTIL__FLOATINGPOINT_H
#define QUZO__UTIL__FLOATINGPOINT_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <tuple>

#include "util/bitvector.h"
#include "util/floatingpoint_literal.h"
#include "util/floatingpoint_size.h"

namespace quzo::internal
{

class FloatingPoint
{
 public:
  /**
   * Decodes the IEEE 754 pattern `ieee` of width e + s (sign, e exponent
   * bits, s - 1 trailing significand bits).
   * @throws std::invalid_argument for a width below 2 or a pattern of
   *         another width.
   */
  FloatingPoint(uint32_t e, uint32_t s, const BitVector& ieee);
  FloatingPoint(const FloatingPointSize& size, const BitVector& ieee);
  explicit FloatingPoint(const FloatingPointLiteral& literal);

  /** Copies duplicate the literal; a move is a copy (the source stays valid).
   */
  FloatingPoint(const FloatingPoint& fp);
  FloatingPoint& operator=(const FloatingPoint& fp);
  ~FloatingPoint();

  // Makers. The sign is true for negative values. Each checks the format.
  static FloatingPoint makeNaN(const FloatingPointSize& size);
  static FloatingPoint makeInf(const FloatingPointSize& size, bool sign);
  static FloatingPoint makeZero(const FloatingPointSize& size, bool sign);
  /** Exponent field 0...0, trailing significand 0...01. */
  static FloatingPoint makeMinSubnormal(const FloatingPointSize& size,
                                        bool sign);
  /** Exponent field 0...0, trailing significand 1...1. */
  static FloatingPoint makeMaxSubnormal(const FloatingPointSize& size,
                                        bool sign);
  /** Exponent field 0...01, trailing significand 0...0. */
  static FloatingPoint makeMinNormal(const FloatingPointSize& size, bool sign);
  /** Exponent field 1...10, trailing significand 1...1. */
  static FloatingPoint makeMaxNormal(const FloatingPointSize& size, bool sign);

  const FloatingPointSize& getSize() const { return d_literal->getSize(); }
  const FloatingPointLiteral* getLiteral() const { return d_literal.get(); }

  bool isNaN() const { return d_literal->isNaN(); }
  bool isInfinite() const { return d_literal->isInfinite(); }
  bool isZero() const { return d_literal->isZero(); }
  bool isNormal() const { return d_literal->isNormal(); }
  bool isSubnormal() const { return d_literal->isSubnormal(); }
  /** False for NaN; otherwise the sign (zeros and infinities included). */
  bool isNegative() const { return !isNaN() && d_literal->getSign(); }
  bool isPositive() const { return !isNaN() && !d_literal->getSign(); }
  /** The stored sign flag, also for NaN. */
  bool signFlag() const { return d_literal->getSign(); }

  /** The IEEE 754 pattern, width e + s. */
  BitVector pack() const { return d_literal->pack(); }
  /**
   * The fields of the IEEE pattern: sign (width 1), exponent (width e) and
   * trailing significand (width s - 1).
   */
  std::tuple<BitVector, BitVector, BitVector> getIeeeFields() const;
  /** Copies of the literal's signed exponent and significand. */
  BitVector unpackedExponent() const { return d_literal->getExponent(); }
  BitVector unpackedSignificand() const { return d_literal->getSignificand(); }

  /**
   * "(fp " sign " " exponent " " significand ")" with each field "#b" and its
   * bits, or with `printAsIndexed` "(_ bv" value " " width ")".
   */
  std::string toString(bool printAsIndexed = false) const;

  /** Structural: same format, flags, exponent and significand. */
  bool operator==(const FloatingPoint& y) const
  {
    return *d_literal == *y.d_literal;
  }
  bool operator!=(const FloatingPoint& y) const { return !(*this == y); }

  /** The format's hash XOR the `BitVector` hash of the IEEE pattern. */
  size_t hash() const;

 private:
  /** Never null. */
  std::unique_ptr<FloatingPointLiteral> d_literal;
};

struct FloatingPointHashFunction
{
  size_t operator()(const FloatingPoint& fp) const { return fp.hash(); }
};

/** Writes `toString(false)`. */
std::ostream& operator<<(std::ostream& os, const FloatingPoint& fp);

// -------------------------------------------------------------------------
// Index payloads of the conversions to floating point: the target format.
// Printed "(_ to_fp e s)"; hashed as the format XOR a per-class key, so that
// conversions of different classes to one format hash apart.
// -------------------------------------------------------------------------

#define QUZO_FP_TO_FP_PAYLOAD(Name, key)                                    \
  struct Name                                                               \
  {                                                                         \
    Name(uint32_t e, uint32_t s) : d_fpSize(e, s) {}                        \
    Name(const FloatingPointSize& size) : d_fpSize(size) {}                 \
    bool operator==(const Name& y) const { return d_fpSize == y.d_fpSize; } \
    FloatingPointSize d_fpSize;                                             \
  };                                                                        \
  struct Name##HashFunction                                                 \
  {                                                                         \
    size_t operator()(const Name& p) const                                  \
    {                                                                       \
      return FloatingPointSizeHashFunction()(p.d_fpSize) ^ (key);           \
    }                                                                       \
  };                                                                        \
  std::ostream& operator<<(std::ostream& os, const Name& p);

QUZO_FP_TO_FP_PAYLOAD(FloatingPointToFPIEEEBitVector, 0x1005300)
QUZO_FP_TO_FP_PAYLOAD(FloatingPointToFPFloatingPoint, 0x2005300)
QUZO_FP_TO_FP_PAYLOAD(FloatingPointToFPReal, 0x4005300)
QUZO_FP_TO_FP_PAYLOAD(FloatingPointToFPSignedBitVector, 0x8005300)
QUZO_FP_TO_FP_PAYLOAD(FloatingPointToFPUnsignedBitVector, 0x10005300)
#undef QUZO_FP_TO_FP_PAYLOAD

// -------------------------------------------------------------------------
// Index payloads of the conversions to bit-vectors: the target width.
// Printed as the width; hashed as the width XOR a per-class key.
// -------------------------------------------------------------------------

#define QUZO_FP_TO_BV_PAYLOAD(Name, key)                                    \
  struct Name                                                               \
  {                                                                         \
    Name(uint32_t size) : d_bvSize(size) {}                                 \
    operator uint32_t() const { return d_bvSize; }                          \
    bool operator==(const Name& y) const { return d_bvSize == y.d_bvSize; } \
    uint32_t d_bvSize;                                                      \
  };                                                                        \
  struct Name##HashFunction                                                 \
  {                                                                         \
    size_t operator()(const Name& p) const                                  \
    {                                                                       \
      return size_t(p.d_bvSize) ^ (key);                                    \
    }                                                                       \
  };                                                                        \
  std::ostream& operator<<(std::ostream& os, const Name& p);

QUZO_FP_TO_BV_PAYLOAD(FloatingPointToUBV, 0x46504257)
QUZO_FP_TO_BV_PAYLOAD(FloatingPointToUBVTotal, 0x46504252)
QUZO_FP_TO_BV_PAYLOAD(FloatingPointToSBV, 0x46504254)
QUZO_FP_TO_BV_PAYLOAD(FloatingPointToSBVTotal, 0x4650425E)
#undef QUZO_FP_TO_BV_PAYLOAD

}  // namespace quzo::internal

#endif
