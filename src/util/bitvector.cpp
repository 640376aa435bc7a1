/* Fixed-width bit-vector values and the bit-vector index payloads. */
#include "util/bitvector.h"

#include <ostream>
#include <stdexcept>

#include "util/hash.h"

namespace quzo::internal
{

namespace
{

/** The width of a result that adds `a` and `b` bits, refusing overflow. */
uint32_t addWidths(uint32_t a, uint32_t b, const char* op)
{
  uint64_t w = uint64_t(a) + b;
  if (w > 0xffffffffULL)
  {
    throw std::invalid_argument(std::string("BitVector::") + op +
                                ": the result width exceeds 2^32 - 1");
  }
  return static_cast<uint32_t>(w);
}

bool isDigitOfBase(char c, uint32_t base)
{
  if (base == 2)
  {
    return c == '0' || c == '1';
  }
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
         (c >= 'A' && c <= 'F');
}

}  // namespace

BitVector::BitVector(const std::string& digits, uint32_t base)
{
  if (base != 2 && base != 16)
  {
    throw std::invalid_argument(
        "BitVector: the width follows from the digits only in base 2 or 16");
  }
  if (digits.empty())
  {
    throw std::invalid_argument("BitVector: no digits");
  }
  for (char c : digits)
  {
    if (!isDigitOfBase(c, base))
    {
      throw std::invalid_argument("BitVector: '" + digits +
                                  "' is not a number in base " +
                                  std::to_string(base));
    }
  }
  uint64_t width = uint64_t(digits.size()) * (base == 2 ? 1 : 4);
  if (width > 0xffffffffULL)
  {
    throw std::invalid_argument("BitVector: the width exceeds 2^32 - 1");
  }
  d_size = static_cast<uint32_t>(width);
  d_value = Integer(digits, base);
}

BitVector::BitVector(uint32_t size, const std::string& digits, uint32_t base)
    : d_size(size)
{
  if (digits.empty() || digits[0] == '-')
  {
    throw std::invalid_argument("BitVector: '" + digits +
                                "' is not an unsigned number");
  }
  d_value = Integer(digits, base).modByPow2(size);
}

Integer BitVector::toSignedInteger() const
{
  if (d_size == 0 || !d_value.testBit(d_size - 1))
  {
    return d_value;
  }
  return d_value - Integer(1).timesPow2(d_size);
}

bool BitVector::isBitSet(uint32_t i) const
{
  if (i >= d_size)
  {
    throw std::invalid_argument("BitVector::isBitSet: bit " +
                                std::to_string(i) + " is outside width " +
                                std::to_string(d_size));
  }
  return d_value.testBit(i);
}

BitVector& BitVector::setBit(uint32_t i, bool value)
{
  if (i >= d_size)
  {
    throw std::invalid_argument("BitVector::setBit: bit " + std::to_string(i) +
                                " is outside width " + std::to_string(d_size));
  }
  d_value = d_value.setBit(i, value);
  return *this;
}

std::string BitVector::toString(uint32_t base) const
{
  std::string s = d_value.toString(base);
  if (base == 2 && s.size() < d_size)
  {
    s.insert(0, d_size - s.size(), '0');
  }
  return s;
}

size_t BitVector::hash() const
{
  uint64_t h = fnv1a::fnv1a_64(d_value.hash());
  return static_cast<size_t>(fnv1a::fnv1a_64(d_size, h));
}

void BitVector::checkSameWidth(const BitVector& y, const char* op) const
{
  if (d_size != y.d_size)
  {
    throw std::invalid_argument(
        std::string("BitVector::") + op + ": operands of widths " +
        std::to_string(d_size) + " and " + std::to_string(y.d_size));
  }
}

bool BitVector::unsignedLessThan(const BitVector& y) const
{
  checkSameWidth(y, "unsignedLessThan");
  return d_value < y.d_value;
}

bool BitVector::unsignedLessThanEq(const BitVector& y) const
{
  checkSameWidth(y, "unsignedLessThanEq");
  return d_value <= y.d_value;
}

bool BitVector::signedLessThan(const BitVector& y) const
{
  checkSameWidth(y, "signedLessThan");
  return toSignedInteger() < y.toSignedInteger();
}

bool BitVector::signedLessThanEq(const BitVector& y) const
{
  checkSameWidth(y, "signedLessThanEq");
  return toSignedInteger() <= y.toSignedInteger();
}

BitVector BitVector::concat(const BitVector& y) const
{
  BitVector r;
  r.d_size = addWidths(d_size, y.d_size, "concat");
  r.d_value = d_value.timesPow2(y.d_size) + y.d_value;
  return r;
}

BitVector BitVector::extract(uint32_t high, uint32_t low) const
{
  uint64_t width = uint64_t(high) + 1 - low;
  bool empty = uint64_t(high) + 1 == low;
  if (uint64_t(high) + 1 < low || (empty ? low > d_size : high >= d_size))
  {
    throw std::invalid_argument(
        "BitVector::extract: bits " + std::to_string(high) + ".." +
        std::to_string(low) + " of a value of width " + std::to_string(d_size));
  }
  BitVector r;
  r.d_size = static_cast<uint32_t>(width);
  r.d_value = d_value.extractBitRange(r.d_size, low);
  return r;
}

BitVector BitVector::zeroExtend(uint32_t n) const
{
  BitVector r;
  r.d_size = addWidths(d_size, n, "zeroExtend");
  r.d_value = d_value;
  return r;
}

BitVector BitVector::signExtend(uint32_t n) const
{
  BitVector r;
  r.d_size = addWidths(d_size, n, "signExtend");
  r.d_value = d_value;
  if (d_size > 0 && d_value.testBit(d_size - 1))
  {
    // n one bits above the old top bit.
    r.d_value += (Integer(1).timesPow2(n) - 1).timesPow2(d_size);
  }
  return r;
}

BitVector BitVector::operator~() const
{
  BitVector r;
  r.d_size = d_size;
  r.d_value = d_value.bitwiseNot().modByPow2(d_size);
  return r;
}

BitVector BitVector::operator&(const BitVector& y) const
{
  checkSameWidth(y, "operator&");
  BitVector r;
  r.d_size = d_size;
  r.d_value = d_value.bitwiseAnd(y.d_value);
  return r;
}

BitVector BitVector::operator|(const BitVector& y) const
{
  checkSameWidth(y, "operator|");
  BitVector r;
  r.d_size = d_size;
  r.d_value = d_value.bitwiseOr(y.d_value);
  return r;
}

BitVector BitVector::operator^(const BitVector& y) const
{
  checkSameWidth(y, "operator^");
  BitVector r;
  r.d_size = d_size;
  r.d_value = d_value.bitwiseXor(y.d_value);
  return r;
}

BitVector BitVector::operator+(const BitVector& y) const
{
  checkSameWidth(y, "operator+");
  return BitVector(d_size, d_value + y.d_value);
}

BitVector BitVector::operator-(const BitVector& y) const
{
  checkSameWidth(y, "operator-");
  return BitVector(d_size, d_value - y.d_value);
}

BitVector BitVector::operator*(const BitVector& y) const
{
  checkSameWidth(y, "operator*");
  return BitVector(d_size, d_value * y.d_value);
}

BitVector BitVector::operator-() const
{
  return BitVector(d_size, -d_value);
}

BitVector BitVector::divideUnsignedTotal(const BitVector& y) const
{
  checkSameWidth(y, "divideUnsignedTotal");
  if (y.d_value.isZero())
  {
    return mkOnes(d_size);
  }
  BitVector r;
  r.d_size = d_size;
  r.d_value = d_value.floorDivideQuotient(y.d_value);
  return r;
}

BitVector BitVector::remainderUnsignedTotal(const BitVector& y) const
{
  checkSameWidth(y, "remainderUnsignedTotal");
  if (y.d_value.isZero())
  {
    return *this;
  }
  BitVector r;
  r.d_size = d_size;
  r.d_value = d_value.floorDivideRemainder(y.d_value);
  return r;
}

uint32_t BitVector::shiftAmount(const BitVector& y, const char* op) const
{
  checkSameWidth(y, op);
  return y.d_value < d_size ? y.d_value.getUnsignedInt() : d_size;
}

BitVector BitVector::leftShift(const BitVector& y) const
{
  uint32_t a = shiftAmount(y, "leftShift");
  return BitVector(d_size, d_value.timesPow2(a));
}

BitVector BitVector::logicalRightShift(const BitVector& y) const
{
  uint32_t a = shiftAmount(y, "logicalRightShift");
  BitVector r;
  r.d_size = d_size;
  r.d_value = d_value.divByPow2(a);
  return r;
}

BitVector BitVector::arithmeticRightShift(const BitVector& y) const
{
  uint32_t a = shiftAmount(y, "arithmeticRightShift");
  // Floor division of the signed reading by 2^a fills with the sign bit.
  return BitVector(d_size, toSignedInteger().divByPow2(a));
}

BitVector BitVector::mkOnes(uint32_t size)
{
  BitVector r;
  r.d_size = size;
  r.d_value = Integer(1).timesPow2(size) - 1;
  return r;
}

BitVector BitVector::mkMinSigned(uint32_t size)
{
  if (size == 0)
  {
    throw std::invalid_argument("BitVector::mkMinSigned: width 0");
  }
  BitVector r;
  r.d_size = size;
  r.d_value = Integer(1).timesPow2(size - 1);
  return r;
}

BitVector BitVector::mkMaxSigned(uint32_t size)
{
  if (size == 0)
  {
    throw std::invalid_argument("BitVector::mkMaxSigned: width 0");
  }
  BitVector r;
  r.d_size = size;
  r.d_value = Integer(1).timesPow2(size - 1) - 1;
  return r;
}

std::ostream& operator<<(std::ostream& os, const BitVector& bv)
{
  return os << bv.toString(2);
}

size_t BitVectorExtractHashFunction::operator()(const BitVectorExtract& p) const
{
  uint64_t t = p.d_low;
  uint64_t hi = static_cast<uint32_t>(p.d_high + 0x9e3779b9U);
  return static_cast<size_t>(t ^ (hi + (t << 6) + (t >> 2)));
}

std::ostream& operator<<(std::ostream& os, const BitVectorSize& p)
{
  return os << p.d_size;
}

std::ostream& operator<<(std::ostream& os, const BitVectorBit& p)
{
  return os << "[" << p.d_bitIndex << "]";
}

std::ostream& operator<<(std::ostream& os, const BitVectorExtract& p)
{
  return os << "[" << p.d_high << ":" << p.d_low << "]";
}

std::ostream& operator<<(std::ostream& os, const BitVectorRepeat& p)
{
  return os << p.d_repeatAmount;
}

std::ostream& operator<<(std::ostream& os, const BitVectorRotateLeft& p)
{
  return os << p.d_rotateLeftAmount;
}

std::ostream& operator<<(std::ostream& os, const BitVectorRotateRight& p)
{
  return os << p.d_rotateRightAmount;
}

std::ostream& operator<<(std::ostream& os, const BitVectorSignExtend& p)
{
  return os << p.d_signExtendAmount;
}

std::ostream& operator<<(std::ostream& os, const BitVectorZeroExtend& p)
{
  return os << p.d_zeroExtendAmount;
}

std::ostream& operator<<(std::ostream& os, const IntToBitVector& p)
{
  return os << "[" << p.d_size << "]";
}

}  // namespace quzo::internal
