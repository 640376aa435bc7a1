/* Integer: GMP semantics of every division variant, text, bits and hashing. */
#include "util/integer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>

namespace quzo::internal
{
namespace
{

Integer I(const char* s)
{
  return Integer(s);
}

TEST(Integer, MachineIntegersConvertExactly)
{
  EXPECT_EQ(Integer(std::numeric_limits<int64_t>::min()).toString(),
            "-9223372036854775808");
  EXPECT_EQ(Integer(std::numeric_limits<uint64_t>::max()).toString(),
            "18446744073709551615");
  EXPECT_EQ(Integer(std::numeric_limits<int32_t>::min()).toString(),
            "-2147483648");
  EXPECT_EQ(Integer(4294967295u).toString(), "4294967295");
  EXPECT_EQ(Integer(static_cast<long long>(-5)), -5);
  EXPECT_TRUE(Integer().isZero());
}

TEST(Integer, ParsesTextInSeveralBases)
{
  struct Case
  {
    const char* text;
    uint32_t base;
    const char* decimal;
  };
  const Case cases[] = {
      {"0", 10, "0"},
      {"-123456789012345678901234567890", 10,
       "-123456789012345678901234567890"},
      {"ff", 16, "255"},
      {"FF", 16, "255"},
      {"-101", 2, "-5"},
      {"z", 36, "35"},
      {"Z", 62, "35"},
      {"z", 62, "61"},
      {"0x1f", 0, "31"},
      {"017", 0, "15"},
      {"0b11", 0, "3"},
      {"1 000", 10, "1000"},  // GMP skips white space
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Integer(c.text, c.base).toString(), c.decimal)
        << c.text << " base " << c.base;
  }
}

TEST(Integer, RejectsMalformedText)
{
  struct Case
  {
    std::string text;
    uint32_t base;
  };
  const Case cases[] = {
      {"", 10},
      {"-", 10},
      {"12a", 10},
      {"2", 2},
      {"+5", 10},
      {"1.5", 10},
      {"0x1g", 0},
      {"5", 1},
      {"5", 63},
      {"5", 100},
      {std::string("12\0"
                   "3",
                   4),
       10},
  };
  for (const Case& c : cases)
  {
    try
    {
      Integer i(c.text, c.base);
      ADD_FAILURE() << "accepted '" << c.text << "' base " << c.base;
    }
    catch (const std::invalid_argument& e)
    {
      EXPECT_STREQ(e.what(), "mpz_set_str");
    }
  }
}

TEST(Integer, PrintsInSeveralBases)
{
  Integer v(-255);
  EXPECT_EQ(v.toString(2), "-11111111");
  EXPECT_EQ(v.toString(16), "-ff");
  EXPECT_EQ(Integer(35).toString(36), "z");
  EXPECT_EQ(Integer(61).toString(62), "z");
  EXPECT_EQ(Integer(35).toString(62), "Z");
  EXPECT_EQ(v.toString(0), "-255");
  EXPECT_EQ(v.toString(1), "-255");
  EXPECT_EQ(Integer().toString(2), "0");
  EXPECT_THROW(v.toString(63), std::logic_error);
  std::ostringstream os;
  os << I("-123456789012345678901234567890");
  EXPECT_EQ(os.str(), "-123456789012345678901234567890");
}

TEST(Integer, DivisionVariantsFollowTheirRoundingDirection)
{
  struct Case
  {
    int x, y, fq, fr, cq, cr, eq, er;
  };
  // x = y * q + r for each variant; floor rounds down, ceiling up, and the
  // Euclidean remainder is never negative.
  const Case cases[] = {
      {7, 2, 3, 1, 4, -1, 3, 1},     {-7, 2, -4, 1, -3, -1, -4, 1},
      {7, -2, -4, -1, -3, 1, -3, 1}, {-7, -2, 3, -1, 4, 1, 4, 1},
      {6, 3, 2, 0, 2, 0, 2, 0},      {-6, -3, 2, 0, 2, 0, 2, 0},
      {0, 5, 0, 0, 0, 0, 0, 0},      {1, -5, -1, -4, 0, 1, 0, 1},
  };
  for (const Case& c : cases)
  {
    Integer x(c.x), y(c.y);
    EXPECT_EQ(x.floorDivideQuotient(y), c.fq) << c.x << "/" << c.y;
    EXPECT_EQ(x.floorDivideRemainder(y), c.fr) << c.x << "/" << c.y;
    EXPECT_EQ(x.ceilingDivideQuotient(y), c.cq) << c.x << "/" << c.y;
    EXPECT_EQ(x.ceilingDivideRemainder(y), c.cr) << c.x << "/" << c.y;
    EXPECT_EQ(x.euclidianDivideQuotient(y), c.eq) << c.x << "/" << c.y;
    EXPECT_EQ(x.euclidianDivideRemainder(y), c.er) << c.x << "/" << c.y;
    Integer q, r;
    Integer::floorQuotientRemainder(q, r, x, y);
    EXPECT_EQ(q, c.fq);
    EXPECT_EQ(r, c.fr);
  }
}

TEST(Integer, ZeroDivisorRaisesAnException)
{
  Integer x(7), zero;
  EXPECT_THROW(x.floorDivideQuotient(zero), std::invalid_argument);
  EXPECT_THROW(x.floorDivideRemainder(zero), std::invalid_argument);
  EXPECT_THROW(x.ceilingDivideQuotient(zero), std::invalid_argument);
  EXPECT_THROW(x.ceilingDivideRemainder(zero), std::invalid_argument);
  EXPECT_THROW(x.euclidianDivideQuotient(zero), std::invalid_argument);
  EXPECT_THROW(x.euclidianDivideRemainder(zero), std::invalid_argument);
  Integer q, r;
  EXPECT_THROW(Integer::floorQuotientRemainder(q, r, x, zero),
               std::invalid_argument);
  EXPECT_THROW(x.addModulo(1, zero), std::invalid_argument);
  EXPECT_THROW(x.multiplyModulo(1, zero), std::invalid_argument);
}

TEST(Integer, QuotientRemainderMayAliasTheOperands)
{
  Integer q(-7), r(2);
  Integer::floorQuotientRemainder(q, r, q, r);
  EXPECT_EQ(q, -4);
  EXPECT_EQ(r, 1);
}

TEST(Integer, GcdLcmAndCofactors)
{
  EXPECT_EQ(Integer(-12).gcd(18), 6);
  EXPECT_EQ(Integer(0).gcd(0), 0);
  EXPECT_EQ(Integer(0).gcd(-5), 5);
  EXPECT_EQ(Integer(-4).lcm(6), 12);
  EXPECT_EQ(Integer(0).lcm(6), 0);
  const int pairs[][2] = {{240, 46}, {-240, 46}, {0, 7}, {7, 0}, {-3, -9}};
  for (const auto& p : pairs)
  {
    Integer g, s, t;
    Integer::gcdWithCofactors(g, s, t, p[0], p[1]);
    EXPECT_EQ(g, Integer(p[0]).gcd(p[1]));
    EXPECT_EQ(s * p[0] + t * p[1], g);
  }
  Integer g, s, t;
  EXPECT_THROW(Integer::gcdWithCofactors(g, g, t, 1, 2), std::invalid_argument);
}

TEST(Integer, Divisibility)
{
  EXPECT_TRUE(Integer(3).isDivisorOf(-12));
  EXPECT_FALSE(Integer(5).isDivisorOf(12));
  EXPECT_TRUE(Integer(0).isDivisorOf(0));
  EXPECT_FALSE(Integer(0).isDivisorOf(3));
  EXPECT_TRUE(Integer(7).isDivisorOf(0));
}

TEST(Integer, PowersAndPowersOfTwo)
{
  EXPECT_EQ(Integer(2).pow(256).toString(16), "1" + std::string(64, '0'));
  EXPECT_EQ(Integer(-3).pow(3), -27);
  EXPECT_EQ(Integer(0).pow(0), 1);
  EXPECT_EQ(Integer(-1).pow(4000000000u), 1);
  EXPECT_THROW(Integer(2).pow(4000000000u).isZero(), std::invalid_argument);
  // Refused at once: 3^100000000 has about 1.6e8 bits, more than kMaxBits.
  EXPECT_THROW(Integer(3).pow(100000000u).isZero(), std::invalid_argument);
  EXPECT_THROW(Integer(-1000).pow(2147483647u).isZero(),
               std::invalid_argument);
  EXPECT_EQ(Integer(2).pow(uint32_t(Integer::kMaxBits)).length(),
            Integer::kMaxBits + 1);
  EXPECT_EQ(Integer(-3).timesPow2(4), -48);
  EXPECT_EQ(Integer(0).timesPow2(4000000000u), 0);
  EXPECT_EQ(Integer(-7).divByPow2(1), -4);
  // The floor remainder modulo 2^n is the two's-complement pattern.
  EXPECT_EQ(Integer(-1).modByPow2(8), 255);
  EXPECT_EQ(Integer(-1).modByPow2(4), 15);
  EXPECT_EQ(Integer(300).modByPow2(8), 44);
  EXPECT_EQ(Integer(5).modByPow2(0), 0);
}

TEST(Integer, BitsInTwosComplement)
{
  EXPECT_TRUE(Integer(-1).testBit(100));
  EXPECT_TRUE(Integer(-3).testBit(0));  // parity also for negatives
  EXPECT_FALSE(Integer(-3).testBit(1));
  EXPECT_EQ(Integer(0).length(), 1u);
  EXPECT_EQ(Integer(-8).length(), 4u);
  EXPECT_EQ(Integer(255).length(), 8u);
  EXPECT_EQ(Integer(1).isPow2(), 1u);
  EXPECT_EQ(Integer(64).isPow2(), 7u);
  EXPECT_EQ(Integer(0).isPow2(), 0u);
  EXPECT_EQ(Integer(-64).isPow2(), 0u);
  EXPECT_EQ(Integer(96).isPow2(), 0u);
  EXPECT_EQ(Integer(12).bitwiseAnd(10), 8);
  EXPECT_EQ(Integer(12).bitwiseOr(10), 14);
  EXPECT_EQ(Integer(12).bitwiseXor(10), 6);
  EXPECT_EQ(Integer(12).bitwiseNot(), -13);
  EXPECT_EQ(Integer(-1).bitwiseAnd(0xff), 0xff);
  EXPECT_EQ(Integer(0xabcd).extractBitRange(8, 4), 0xbc);
  EXPECT_EQ(Integer(-1).extractBitRange(3, 70), 7);
  EXPECT_EQ(Integer(0).setBit(65, true), Integer(2).pow(65));
  EXPECT_EQ(Integer(7).setBit(1, false), 5);
}

TEST(Integer, ModularArithmetic)
{
  EXPECT_EQ(Integer(-7).addModulo(2, 3), 1);
  EXPECT_EQ(Integer(5).addModulo(4, -3), 0);
  EXPECT_EQ(Integer(-4).multiplyModulo(5, -7), 1);
  EXPECT_EQ(Integer(3).inverseModulo(7), 5);
  EXPECT_EQ(Integer(-3).inverseModulo(7), 2);
  EXPECT_EQ(Integer(4).inverseModulo(8), -1);
  EXPECT_EQ(Integer(5).inverseModulo(1), 0);
  EXPECT_EQ(Integer::inverseMod(10, 17), 12);
  EXPECT_THROW(Integer(3).inverseModulo(0), std::invalid_argument);
  EXPECT_THROW(Integer(3).inverseModulo(-7), std::invalid_argument);
}

TEST(Integer, ConversionsToMachineIntegers)
{
  Integer big = Integer(2).pow(64) + 5;
  EXPECT_EQ(big.getUnsignedLong(), 5u);
  EXPECT_EQ((-big).getUnsignedLong(), 5u);
  EXPECT_EQ(Integer(-7).getUnsignedInt(), 7u);
  EXPECT_EQ((Integer(2).pow(32) + 9).getUnsignedInt(), 9u);
  EXPECT_EQ(Integer(-2147483648LL).getSignedInt(), -2147483648LL);
  EXPECT_EQ(Integer(2147483647).getSignedInt(), 2147483647);
  EXPECT_EQ((Integer(2).pow(32) + 9).getSignedInt(), 9);
  EXPECT_EQ((-(Integer(2).pow(32) + 9)).getSignedInt(), -9);
  EXPECT_EQ(Integer(std::numeric_limits<int64_t>::min()).getSigned64(),
            std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Integer(std::numeric_limits<uint64_t>::max()).getSigned64(), 0);
  EXPECT_EQ(Integer(std::numeric_limits<uint64_t>::max()).getUnsigned64(),
            std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(Integer(-1).getUnsigned64(), 0u);
  EXPECT_EQ(big.getUnsigned64(), 0u);
  EXPECT_TRUE(Integer(4294967295u).fitsUnsignedInt());
  EXPECT_FALSE(Integer(4294967296u).fitsUnsignedInt());
  EXPECT_FALSE(Integer(-1).fitsUnsignedInt());
  EXPECT_TRUE(Integer(-2147483648LL).fitsSignedInt());
  EXPECT_FALSE(Integer(2147483648LL).fitsSignedInt());
  EXPECT_DOUBLE_EQ(Integer(-3).getDouble(), -3.0);
}

TEST(Integer, ComparesWithMachineIntegersOfEveryWidth)
{
  Integer big(std::numeric_limits<uint64_t>::max());
  EXPECT_TRUE(big > std::numeric_limits<int64_t>::max());
  EXPECT_TRUE(big == std::numeric_limits<uint64_t>::max());
  EXPECT_TRUE(Integer(-1) < 0u);
  EXPECT_TRUE(Integer(-1) != std::numeric_limits<uint64_t>::max());
  EXPECT_TRUE(0 == Integer());
  EXPECT_EQ(Integer(-5).compare(3), -1);
  EXPECT_EQ(Integer(5).compare(5), 0);
  EXPECT_EQ(Integer(-5).absCompare(3), 1);
  EXPECT_EQ(Integer(-9).sgn(), -1);
  EXPECT_TRUE(Integer(1).isOne());
  EXPECT_FALSE(Integer(-1).isOne());
  EXPECT_TRUE(Integer(-1).isNegativeOne());
  EXPECT_FALSE(Integer(0).isNegative());
}

TEST(Integer, HashFoldsTheLimbsOfTheMagnitude)
{
  EXPECT_EQ(Integer(0).hash(), 0u);
  EXPECT_EQ(Integer(12345).hash(), 12345u);
  EXPECT_EQ(Integer(-12345).hash(), 12345u);
  // Limbs 1 (low) and 1 (high): ((0 << 1) ^ 1) << 1 ^ 1 = 3.
  EXPECT_EQ((Integer(2).pow(64) + 1).hash(), 3u);
  EXPECT_EQ(IntegerHashFunction()(Integer(7)), 7u);
}

TEST(Integer, MovedFromValuesAreZeroAndReusable)
{
  Integer a = Integer(2).pow(100);
  Integer b(std::move(a));
  EXPECT_TRUE(a.isZero());  // NOLINT: the moved-from state is specified
  a = 5;
  EXPECT_EQ(a + b, Integer(2).pow(100) + 5);
  // An rvalue left operand computes in place; the result must be the same.
  Integer c = std::move(b) - 1;
  EXPECT_EQ(c, Integer(2).pow(100) - 1);
  Integer d(3);
  d = d * d;
  EXPECT_EQ(d, 9);
  d += d;
  EXPECT_EQ(d, 18);
  EXPECT_EQ(-Integer(4), -4);
  Integer e(-4);
  EXPECT_EQ(e.abs(), 4);
}

// Reference arithmetic in 128 bits for operands below 2^62 in magnitude.
std::string toText(__int128 v)
{
  if (v == 0) return "0";
  bool neg = v < 0;
  unsigned __int128 m = neg ? -static_cast<unsigned __int128>(v) : v;
  std::string s;
  while (m > 0)
  {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  return neg ? "-" + s : s;
}

__int128 floorDiv(__int128 x, __int128 y)
{
  __int128 q = x / y;
  if ((x % y != 0) && ((x < 0) != (y < 0))) --q;
  return q;
}

TEST(Integer, RandomisedAgainstMachineArithmetic)
{
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 5000; ++i)
  {
    int shift = static_cast<int>(rng() % 62);
    int64_t a = static_cast<int64_t>(rng() >> 2) >> shift;
    int64_t b = static_cast<int64_t>(rng() >> 2) >> (rng() % 62);
    if (rng() & 1) a = -a;
    if (rng() & 1) b = -b;
    Integer x(a), y(b);
    __int128 A = a, B = b;
    ASSERT_EQ((x + y).toString(), toText(A + B));
    ASSERT_EQ((x - y).toString(), toText(A - B));
    ASSERT_EQ((x * y).toString(), toText(A * B));
    ASSERT_EQ(x < y, a < b);
    ASSERT_EQ(x.compare(y), (a > b) - (a < b));
    ASSERT_EQ(x.modByPow2(7), static_cast<uint64_t>(a) & 127u);
    if (b != 0)
    {
      __int128 fq = floorDiv(A, B);
      ASSERT_EQ(x.floorDivideQuotient(y).toString(), toText(fq));
      ASSERT_EQ(x.floorDivideRemainder(y).toString(), toText(A - B * fq));
      __int128 cq = -floorDiv(-A, B);
      ASSERT_EQ(x.ceilingDivideQuotient(y).toString(), toText(cq));
      __int128 er = A - B * fq;
      __int128 eq = fq;
      if (er < 0)
      {
        eq += 1;
        er -= B;
      }
      ASSERT_EQ(x.euclidianDivideQuotient(y).toString(), toText(eq));
      ASSERT_EQ(x.euclidianDivideRemainder(y).toString(), toText(er));
    }
  }
}

}  // namespace
}  // namespace quzo::internal
