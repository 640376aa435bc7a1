/*
 * FloatingPoint: the IEEE 754 codec checked against the machine's float and
 * double, small formats exhaustively, makers, text, equality and payloads.
 */
#include "util/floatingpoint.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>

#include "util/roundingmode.h"

namespace quzo::internal
{
namespace
{

template <class T>
std::string printed(const T& x)
{
  std::ostringstream os;
  os << x;
  return os.str();
}

const FloatingPointSize kSingle(8, 24), kDouble(11, 53);

/** The value of a finite literal from its unpacked parts, as a double. */
double unpackedValue(const FloatingPoint& fp)
{
  const FloatingPointLiteral* lit = fp.getLiteral();
  double sig = lit->getSignificand().getValue().getDouble();
  long exp = lit->getExponent().toSignedInteger().getSigned64();
  int shift = static_cast<int>(fp.getSize().significandWidth()) - 1;
  double v = std::ldexp(sig, static_cast<int>(exp) - shift);
  return lit->getSign() ? -v : v;
}

template <class Float, class Bits>
void checkAgainstMachine(const FloatingPointSize& size, Bits bits)
{
  Float f = std::bit_cast<Float>(bits);
  FloatingPoint fp(size, BitVector(sizeof(Bits) * 8, uint64_t(bits)));
  int cls = std::fpclassify(f);
  ASSERT_EQ(fp.isNaN(), cls == FP_NAN) << bits;
  ASSERT_EQ(fp.isInfinite(), cls == FP_INFINITE) << bits;
  ASSERT_EQ(fp.isZero(), cls == FP_ZERO) << bits;
  ASSERT_EQ(fp.isNormal(), cls == FP_NORMAL) << bits;
  ASSERT_EQ(fp.isSubnormal(), cls == FP_SUBNORMAL) << bits;
  if (cls == FP_NAN)
  {
    ASSERT_FALSE(fp.isNegative());
    ASSERT_FALSE(fp.isPositive());
    return;
  }
  ASSERT_EQ(fp.isNegative(), std::signbit(f)) << bits;
  ASSERT_EQ(fp.isPositive(), !std::signbit(f)) << bits;
  ASSERT_EQ(fp.pack().getValue().getUnsignedLong(), uint64_t(bits)) << bits;
  if (cls == FP_NORMAL || cls == FP_SUBNORMAL)
  {
    ASSERT_EQ(unpackedValue(fp), static_cast<double>(f)) << bits;
  }
}

TEST(FloatingPoint, DecodesLikeTheMachinesFloatAndDouble)
{
  std::mt19937_64 rng(11);
  const uint32_t singles[] = {0u,          0x80000000u, 1u,
                              0x007fffffu, 0x00800000u, 0x3f800000u,
                              0x7f7fffffu, 0x7f800000u, 0xff800000u,
                              0x7fc00000u, 0xffffffffu, 0x80000001u};
  for (uint32_t b : singles)
  {
    checkAgainstMachine<float, uint32_t>(kSingle, b);
  }
  for (int i = 0; i < 3000; ++i)
  {
    uint64_t r = rng();
    // Bias the exponent field toward its extremes now and then.
    uint32_t b = static_cast<uint32_t>(r);
    if (i % 4 == 1) b &= 0x807fffffu;
    if (i % 4 == 2) b |= 0x7f800000u;
    checkAgainstMachine<float, uint32_t>(kSingle, b);
    uint64_t d = rng();
    if (i % 4 == 1) d &= 0x800fffffffffffffULL;
    checkAgainstMachine<double, uint64_t>(kDouble, d);
  }
}

TEST(FloatingPoint, SmallFormatsRoundTripExhaustively)
{
  const FloatingPointSize sizes[] = {{2, 2}, {2, 3}, {2, 4}, {3, 5}, {4, 3}};
  for (const FloatingPointSize& size : sizes)
  {
    uint32_t w = size.exponentWidth() + size.significandWidth();
    int nan = 0, inf = 0, zero = 0, normal = 0, subnormal = 0;
    for (uint32_t b = 0; b < (1u << w); ++b)
    {
      FloatingPoint fp(size, BitVector(w, b));
      nan += fp.isNaN();
      inf += fp.isInfinite();
      zero += fp.isZero();
      normal += fp.isNormal();
      subnormal += fp.isSubnormal();
      if (!fp.isNaN())
      {
        ASSERT_EQ(fp.pack(), BitVector(w, b)) << size << " " << b;
      }
      // The unpacked exponent and significand fit their declared widths.
      ASSERT_EQ(fp.unpackedExponent().getSize(), size.unpackedExponentWidth());
      ASSERT_EQ(fp.unpackedSignificand().getSize(), size.significandWidth());
    }
    uint32_t e = size.exponentWidth(), t = size.significandWidth() - 1;
    EXPECT_EQ(inf, 2);
    EXPECT_EQ(zero, 2);
    EXPECT_EQ(nan, 2 * ((1 << t) - 1));
    EXPECT_EQ(subnormal, 2 * ((1 << t) - 1));
    EXPECT_EQ(normal, 2 * ((1 << e) - 2) * (1 << t));
  }
}

TEST(FloatingPoint, AllNaNsAreOneValueAndZerosKeepTheirSign)
{
  FloatingPoint a(kSingle, BitVector(32, 0x7fc00000u));
  FloatingPoint b(kSingle, BitVector(32, 0xffc00001u));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(a, FloatingPoint::makeNaN(kSingle));
  EXPECT_EQ(a.pack(), BitVector(32, 0x7fc00000u));
  EXPECT_FALSE(a.signFlag());
  EXPECT_NE(FloatingPoint::makeZero(kSingle, false),
            FloatingPoint::makeZero(kSingle, true));
  EXPECT_NE(FloatingPoint::makeZero(kSingle, false),
            FloatingPoint::makeZero(FloatingPointSize(8, 23), false));
  FloatingPoint c = FloatingPoint::makeInf(kSingle, true);
  FloatingPoint d = c;
  d = FloatingPoint::makeInf(kSingle, false);
  EXPECT_TRUE(c.isNegative());
  EXPECT_TRUE(d.isPositive());
  EXPECT_NE(c, d);
}

TEST(FloatingPoint, MakersProduceTheBoundaryPatterns)
{
  struct Case
  {
    FloatingPoint (*make)(const FloatingPointSize&, bool);
    uint32_t positive;
  };
  const Case cases[] = {
      {FloatingPoint::makeZero, 0x00000000u},
      {FloatingPoint::makeInf, 0x7f800000u},
      {FloatingPoint::makeMinSubnormal, 0x00000001u},
      {FloatingPoint::makeMaxSubnormal, 0x007fffffu},
      {FloatingPoint::makeMinNormal, 0x00800000u},
      {FloatingPoint::makeMaxNormal, 0x7f7fffffu},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.make(kSingle, false).pack(), BitVector(32, c.positive));
    EXPECT_EQ(c.make(kSingle, true).pack(),
              BitVector(32, c.positive | 0x80000000u));
  }
  EXPECT_TRUE(FloatingPoint::makeMinSubnormal(kSingle, false).isSubnormal());
  EXPECT_TRUE(FloatingPoint::makeMinNormal(kSingle, true).isNormal());
}

TEST(FloatingPoint, UnusableFormatsAndWidthsAreRejected)
{
  EXPECT_THROW(FloatingPoint(1, 5, BitVector(6)), std::invalid_argument);
  EXPECT_THROW(FloatingPoint(5, 1, BitVector(6)), std::invalid_argument);
  EXPECT_THROW(FloatingPoint(8, 24, BitVector(31)), std::invalid_argument);
  EXPECT_THROW(FloatingPoint::makeNaN(FloatingPointSize(0, 0)),
               std::invalid_argument);
  EXPECT_THROW(FloatingPoint::makeMaxNormal(FloatingPointSize(1, 2), false),
               std::invalid_argument);
  EXPECT_THROW(FloatingPoint::makeZero(
                   FloatingPointSize(0x80000000u, 0x80000000u), false),
               std::invalid_argument);
  // Unpacked parts must fit the format.
  EXPECT_THROW(
      FloatingPointLiteral(kSingle, false, BitVector(9, 0u), BitVector(24, 1u)),
      std::invalid_argument);
  EXPECT_THROW(FloatingPointLiteral(kSingle, false, BitVector(9, 200u),
                                    BitVector(24, 0x800000u)),
               std::invalid_argument);
  FloatingPointLiteral one(kSingle, false, BitVector(9, 0u),
                           BitVector(24, 0x800000u));
  EXPECT_EQ(one.pack(), BitVector(32, 0x3f800000u));
}

TEST(FloatingPoint, TextAndFields)
{
  FloatingPoint one(kSingle, BitVector(32, 0x3f800000u));
  EXPECT_EQ(one.toString(), "(fp #b0 #b01111111 #b00000000000000000000000)");
  EXPECT_EQ(one.toString(true), "(fp (_ bv0 1) (_ bv127 8) (_ bv0 23))");
  EXPECT_EQ(printed(FloatingPoint::makeNaN(FloatingPointSize(2, 3))),
            "(fp #b0 #b11 #b10)");
  auto [sign, exponent, significand] =
      FloatingPoint::makeInf(kDouble, true).getIeeeFields();
  EXPECT_EQ(sign, BitVector(1, 1u));
  EXPECT_EQ(exponent, BitVector::mkOnes(11));
  EXPECT_EQ(significand, BitVector(52));
}

TEST(FloatingPoint, HashIsFormatXorPatternHash)
{
  FloatingPoint one(kSingle, BitVector(32, 0x3f800000u));
  EXPECT_EQ(one.hash(), ((8u << 16) | 24u) ^ BitVector(32, 0x3f800000u).hash());
  EXPECT_EQ(FloatingPointHashFunction()(one), one.hash());
}

TEST(FloatingPointSize, WidthsTextAndHash)
{
  struct Case
  {
    uint32_t e, s, unpacked;
  };
  const Case cases[] = {{8, 24, 9}, {11, 53, 12}, {5, 11, 6}, {15, 113, 16},
                        {2, 2, 2},  {2, 3, 2},    {2, 4, 3},  {3, 5, 4}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(FloatingPointSize(c.e, c.s).unpackedExponentWidth(), c.unpacked)
        << c.e << " " << c.s;
  }
  EXPECT_EQ(printed(kSingle), "(_ FloatingPoint 8 24)");
  EXPECT_EQ(FloatingPointSizeHashFunction()(kSingle), (8u << 16) | 24u);
  EXPECT_EQ(kSingle.significandWidth(), 24u);
  EXPECT_EQ(kSingle.packedSignificandWidth(), 23u);
  EXPECT_EQ(kSingle.packedWidth(), 32u);
  EXPECT_TRUE(kSingle == FloatingPointSize(8, 24));
  EXPECT_TRUE(kSingle != kDouble);
}

TEST(RoundingMode, NamesValuesAndHash)
{
  EXPECT_EQ(printed(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN),
            "ROUND_NEAREST_TIES_TO_EVEN");
  EXPECT_EQ(printed(RoundingMode::ROUND_NEAREST_TIES_TO_AWAY),
            "ROUND_NEAREST_TIES_TO_AWAY");
  EXPECT_EQ(printed(RoundingMode::ROUND_TOWARD_NEGATIVE),
            "ROUND_TOWARD_NEGATIVE");
  EXPECT_EQ(printed(RoundingMode::ROUND_TOWARD_POSITIVE),
            "ROUND_TOWARD_POSITIVE");
  EXPECT_EQ(printed(RoundingMode::ROUND_TOWARD_ZERO), "ROUND_TOWARD_ZERO");
  EXPECT_EQ(RoundingModeHashFunction()(RoundingMode::ROUND_TOWARD_ZERO), 3072u);
  EXPECT_EQ(static_cast<uint32_t>(RoundingMode::ROUND_NEAREST_TIES_TO_AWAY),
            15u);
  EXPECT_EQ(static_cast<uint32_t>(RoundingMode::ROUND_TOWARD_NEGATIVE), 1024u);
  EXPECT_EQ(kNumRoundingModes, 5u);
  EXPECT_DEATH(printed(static_cast<RoundingMode>(7)),
               "Unreachable code reached ");
}

TEST(FloatingPointPayloads, PrintedFormsAndHashes)
{
  EXPECT_EQ(printed(FloatingPointToFPIEEEBitVector(8, 24)), "(_ to_fp 8 24)");
  EXPECT_EQ(printed(FloatingPointToFPReal(kDouble)), "(_ to_fp 11 53)");
  EXPECT_EQ(printed(FloatingPointToSBVTotal(16)), "16");
  const size_t h = (8u << 16) | 24u;
  EXPECT_EQ(FloatingPointToFPIEEEBitVectorHashFunction()(kSingle),
            h ^ 0x1005300);
  EXPECT_EQ(FloatingPointToFPFloatingPointHashFunction()(kSingle),
            h ^ 0x2005300);
  EXPECT_EQ(FloatingPointToFPRealHashFunction()(kSingle), h ^ 0x4005300);
  EXPECT_EQ(FloatingPointToFPSignedBitVectorHashFunction()(kSingle),
            h ^ 0x8005300);
  EXPECT_EQ(FloatingPointToFPUnsignedBitVectorHashFunction()(kSingle),
            h ^ 0x10005300);
  EXPECT_EQ(FloatingPointToUBVHashFunction()(8), 8u ^ 0x46504257);
  EXPECT_EQ(FloatingPointToUBVTotalHashFunction()(8), 8u ^ 0x46504252);
  EXPECT_EQ(FloatingPointToSBVHashFunction()(8), 8u ^ 0x46504254);
  EXPECT_EQ(FloatingPointToSBVTotalHashFunction()(8), 8u ^ 0x4650425E);
  EXPECT_TRUE(FloatingPointToFPReal(8, 24) == FloatingPointToFPReal(kSingle));
  EXPECT_FALSE(FloatingPointToUBV(8) == FloatingPointToUBV(9));
}

}  // namespace
}  // namespace quzo::internal
