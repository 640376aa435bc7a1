/*
 * Delta-rationals: the lexicographic order, arithmetic and its refusals, the
 * integer views, limitDelta, and printing; plus a randomised check that the
 * order and limitDelta agree with the denoted numbers at a concrete δ.
 */
#include <gtest/gtest.h>

#include <random>

#include "theory/arith/delta_rational.h"

namespace quzo::internal::theory::arith
{
namespace
{

Rational q(int64_t n, int64_t d = 1)
{
  return Rational(Integer(n), Integer(d));
}
DeltaRational dr(int64_t c, int64_t k)
{
  return DeltaRational(q(c), q(k));
}

TEST(DeltaRationalTest, OrderIsByStandardPartThenDelta)
{
  EXPECT_GT(dr(0, 1), dr(0, 0));
  EXPECT_GT(dr(0, 0), dr(0, -1));
  EXPECT_GT(dr(1, -1000), dr(0, 5));
  EXPECT_EQ(dr(2, 3), DeltaRational(q(4, 2), q(3)));
  EXPECT_NE(dr(2, 3), dr(2, 4));
  EXPECT_LE(dr(2, 3), dr(2, 3));
  EXPECT_GE(dr(2, 3), dr(2, 3));
  EXPECT_LT(dr(-1, 7), dr(0, -7));
}

TEST(DeltaRationalTest, ArithmeticAndRefusals)
{
  EXPECT_EQ(dr(3, 0) * dr(2, 5), dr(6, 15));
  EXPECT_EQ(dr(2, 5) * dr(3, 0), dr(6, 15));
  EXPECT_EQ(dr(4, 2) / dr(2, 0), dr(2, 1));
  EXPECT_EQ(dr(1, 2) - dr(1, 2), dr(0, 0));
  EXPECT_EQ(dr(1, 2) + dr(3, -5), dr(4, -3));
  EXPECT_EQ(dr(1, 2) * q(1, 2), DeltaRational(q(1, 2), q(1)));
  EXPECT_EQ(-dr(1, -2), dr(-1, 2));

  try
  {
    (void)(dr(2, 5) * dr(3, 1));
    FAIL() << "no exception";
  }
  catch (const DeltaRationalException& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "Operation [operator*] between DeltaRational values (2,5) and "
              "(3,1) is not a DeltaRational.");
  }
  try
  {
    (void)(dr(1, 0) / dr(2, 1));
    FAIL() << "no exception";
  }
  catch (const DeltaRationalException& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "Operation [operator/] between DeltaRational values (1,0) and "
              "(2,1) is not a DeltaRational.");
  }
}

TEST(DeltaRationalTest, IntegerViews)
{
  EXPECT_EQ(dr(3, -1).floor(), Integer(2));
  EXPECT_EQ(dr(3, 0).floor(), Integer(3));
  EXPECT_EQ(dr(3, 1).floor(), Integer(3));
  EXPECT_EQ(DeltaRational(q(7, 2), q(-1)).floor(), Integer(3));
  EXPECT_EQ(DeltaRational(q(-7, 2), q(1)).floor(), Integer(-4));
  EXPECT_TRUE(dr(4, 0).isIntegral());
  EXPECT_FALSE(dr(4, 1).isIntegral());
  EXPECT_FALSE(DeltaRational(q(1, 2)).isIntegral());

  struct Case
  {
    int64_t x, y, quot, rem;
  };
  for (const Case& c : {Case{7, -2, -3, 1}, Case{-7, 2, -4, 1},
                        Case{7, 2, 3, 1}, Case{-7, -2, 4, 1}, Case{6, 3, 2, 0}})
  {
    EXPECT_EQ(dr(c.x, 0).euclidianDivideQuotient(dr(c.y, 0)), Integer(c.quot))
        << c.x << " " << c.y;
    EXPECT_EQ(dr(c.x, 0).euclidianDivideRemainder(dr(c.y, 0)), Integer(c.rem))
        << c.x << " " << c.y;
  }
  for (const DeltaRational& bad : {DeltaRational(q(1, 2)), dr(3, 1)})
  {
    try
    {
      (void)bad.euclidianDivideRemainder(dr(2, 0));
      FAIL() << "no exception for " << bad;
    }
    catch (const DeltaRationalException& e)
    {
      EXPECT_NE(std::string(e.what()).find("[euclidianDivideRemainder]"),
                std::string::npos);
    }
  }
  EXPECT_THROW((void)dr(4, 0).euclidianDivideQuotient(dr(2, 1)),
               DeltaRationalException);
}

TEST(DeltaRationalTest, LimitDeltaTable)
{
  struct Case
  {
    DeltaRational a, b;
    Rational expected;
  };
  const Case cases[] = {
      {dr(0, 1), dr(1, 0), q(1)},     {dr(0, 0), dr(1, 2), q(1, 2)},
      {dr(1, 5), dr(1, 7), q(2)},     {dr(0, 3), dr(2, 3), q(2)},
      {dr(4, 4), dr(4, 4), q(2)},     {dr(1, 0), dr(0, 1), q(1)},
      {dr(0, -3), dr(1, 3), q(1, 6)},
  };
  for (const Case& c : cases)
  {
    Rational bound = q(2);
    DeltaRational::limitDelta(bound, c.a, c.b);
    EXPECT_EQ(bound, c.expected) << c.a << " " << c.b;
  }
  // Never raises the bound.
  Rational small = q(1, 100);
  DeltaRational::limitDelta(small, dr(0, 1), dr(1, 0));
  EXPECT_EQ(small, q(1, 100));
}

TEST(DeltaRationalTest, Printing)
{
  EXPECT_EQ(dr(5, 0).toString(), "(5,0)");
  EXPECT_EQ(DeltaRational(q(-1, 3), q(-2)).toString(), "(-1/3,-2)");
  EXPECT_EQ(DeltaRational(q(-1, 2), q(3)).toString(), "(-1/2,3)");
}

/** Under a δ below every limitDelta bound, the order of the values at that
 * δ is the lexicographic order. */
TEST(DeltaRationalTest, RandomOrderAgreesWithValuesBelowTheBound)
{
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> small(-4, 4);
  for (int round = 0; round < 200; ++round)
  {
    std::vector<DeltaRational> vals;
    for (int i = 0; i < 6; ++i)
    {
      vals.emplace_back(q(small(rng), 1 + (small(rng) + 4) % 3),
                        q(small(rng), 1 + (small(rng) + 4) % 2));
    }
    Rational bound(1);
    for (const DeltaRational& a : vals)
    {
      for (const DeltaRational& b : vals)
        DeltaRational::limitDelta(bound, a, b);
    }
    Rational delta = bound / Rational(2);
    for (const DeltaRational& a : vals)
    {
      for (const DeltaRational& b : vals)
      {
        Rational va = a.standardPart() + a.deltaCoefficient() * delta;
        Rational vb = b.standardPart() + b.deltaCoefficient() * delta;
        EXPECT_EQ(a < b, va < vb) << a << " " << b << " at " << delta;
      }
    }
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith
