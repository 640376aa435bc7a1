/* Floating-point values: makers, IEEE fields, text and hashing. */
#include "util/floatingpoint.h"

#include <ostream>
#include <sstream>

namespace quzo::internal
{

namespace
{

/** A value of `size` from its three IEEE fields. */
FloatingPoint fromFields(const FloatingPointSize& size, bool sign,
                         const Integer& exponentField,
                         const Integer& significandField)
{
  FloatingPointLiteral::checkFormat(size);
  BitVector ieee =
      BitVector(1, sign ? 1u : 0u)
          .concat(BitVector(size.exponentWidth(), exponentField))
          .concat(BitVector(size.packedSignificandWidth(), significandField));
  return FloatingPoint(size, ieee);
}

void writeField(std::ostream& os, const BitVector& field, bool indexed)
{
  if (indexed)
  {
    os << "(_ bv" << field.getValue() << " " << field.getSize() << ")";
  }
  else
  {
    os << "#b" << field.toString(2);
  }
}

}  // namespace

FloatingPoint::FloatingPoint(uint32_t e, uint32_t s, const BitVector& ieee)
    : FloatingPoint(FloatingPointSize(e, s), ieee)
{
}

FloatingPoint::FloatingPoint(const FloatingPointSize& size,
                             const BitVector& ieee)
    : d_literal(std::make_unique<FloatingPointLiteral>(size, ieee))
{
}

FloatingPoint::FloatingPoint(const FloatingPointLiteral& literal)
    : d_literal(std::make_unique<FloatingPointLiteral>(literal))
{
}

FloatingPoint::FloatingPoint(const FloatingPoint& fp)
    : d_literal(std::make_unique<FloatingPointLiteral>(*fp.d_literal))
{
}

FloatingPoint& FloatingPoint::operator=(const FloatingPoint& fp)
{
  if (this != &fp)
  {
    *d_literal = *fp.d_literal;
  }
  return *this;
}

FloatingPoint::~FloatingPoint() = default;

FloatingPoint FloatingPoint::makeNaN(const FloatingPointSize& size)
{
  return FloatingPoint(FloatingPointLiteral::makeNaN(size));
}

FloatingPoint FloatingPoint::makeInf(const FloatingPointSize& size, bool sign)
{
  return FloatingPoint(FloatingPointLiteral::makeInf(size, sign));
}

FloatingPoint FloatingPoint::makeZero(const FloatingPointSize& size, bool sign)
{
  return FloatingPoint(FloatingPointLiteral::makeZero(size, sign));
}

FloatingPoint FloatingPoint::makeMinSubnormal(const FloatingPointSize& size,
                                              bool sign)
{
  return fromFields(size, sign, Integer(0), Integer(1));
}

FloatingPoint FloatingPoint::makeMaxSubnormal(const FloatingPointSize& size,
                                              bool sign)
{
  return fromFields(size, sign, Integer(0), Integer(-1));
}

FloatingPoint FloatingPoint::makeMinNormal(const FloatingPointSize& size,
                                           bool sign)
{
  return fromFields(size, sign, Integer(1), Integer(0));
}

FloatingPoint FloatingPoint::makeMaxNormal(const FloatingPointSize& size,
                                           bool sign)
{
  // All ones except the lowest bit: -2 modulo 2^e.
  return fromFields(size, sign, Integer(-2), Integer(-1));
}

std::tuple<BitVector, BitVector, BitVector> FloatingPoint::getIeeeFields() const
{
  const FloatingPointSize& size = getSize();
  uint32_t w = static_cast<uint32_t>(size.packedWidth());
  uint32_t t = size.packedSignificandWidth();
  BitVector ieee = pack();
  return {ieee.extract(w - 1, w - 1), ieee.extract(w - 2, t),
          ieee.extract(t - 1, 0)};
}

std::string FloatingPoint::toString(bool printAsIndexed) const
{
  auto [sign, exponent, significand] = getIeeeFields();
  std::ostringstream os;
  os << "(fp ";
  writeField(os, sign, printAsIndexed);
  os << " ";
  writeField(os, exponent, printAsIndexed);
  os << " ";
  writeField(os, significand, printAsIndexed);
  os << ")";
  return os.str();
}

size_t FloatingPoint::hash() const
{
  return FloatingPointSizeHashFunction()(getSize()) ^ pack().hash();
}

std::ostream& operator<<(std::ostream& os, const FloatingPoint& fp)
{
  return os << fp.toString(false);
}

#define QUZO_FP_TO_FP_PRINT(Name)                                 \
  std::ostream& operator<<(std::ostream& os, const Name& p)       \
  {                                                               \
    return os << "(_ to_fp " << p.d_fpSize.exponentWidth() << " " \
              << p.d_fpSize.significandWidth() << ")";            \
  }
QUZO_FP_TO_FP_PRINT(FloatingPointToFPIEEEBitVector)
QUZO_FP_TO_FP_PRINT(FloatingPointToFPFloatingPoint)
QUZO_FP_TO_FP_PRINT(FloatingPointToFPReal)
QUZO_FP_TO_FP_PRINT(FloatingPointToFPSignedBitVector)
QUZO_FP_TO_FP_PRINT(FloatingPointToFPUnsignedBitVector)
#undef QUZO_FP_TO_FP_PRINT

#define QUZO_FP_TO_BV_PRINT(Name)                           \
  std::ostream& operator<<(std::ostream& os, const Name& p) \
  {                                                         \
    return os << p.d_bvSize;                                \
  }
QUZO_FP_TO_BV_PRINT(FloatingPointToUBV)
QUZO_FP_TO_BV_PRINT(FloatingPointToUBVTotal)
QUZO_FP_TO_BV_PRINT(FloatingPointToSBV)
QUZO_FP_TO_BV_PRINT(FloatingPointToSBVTotal)
#undef QUZO_FP_TO_BV_PRINT

}  // namespace quzo::internal
