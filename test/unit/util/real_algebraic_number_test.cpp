/* RealAlgebraicNumber: exact rational arithmetic, order, hash and errors. */
#include "util/real_algebraic_number.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "support/exception.h"

namespace quzo::internal
{
namespace
{

RealAlgebraicNumber R(long n, long d)
{
  return Rational(Integer(n), Integer(d));
}

TEST(RealAlgebraicNumber, RationalValuesAreExact)
{
  RealAlgebraicNumber zero;
  EXPECT_TRUE(zero.isZero());
  EXPECT_TRUE(zero.isRational());
  EXPECT_TRUE(RealAlgebraicNumber(Integer(1)).isOne());
  EXPECT_EQ(RealAlgebraicNumber(-2), R(-2, 1));
  EXPECT_EQ(R(1, 3) + R(1, 6), R(1, 2));
  EXPECT_EQ(R(1, 3) * R(3, 2), R(1, 2));
  EXPECT_EQ(R(1, 3) / R(2, 3), R(1, 2));
  EXPECT_EQ((R(1, 3) - R(1, 2)).toRational(), Rational(Integer(-1), 6));
  EXPECT_EQ(-R(1, 3), R(-1, 3));
  EXPECT_EQ(R(-2, 3).inverse(), R(-3, 2));
  EXPECT_EQ(R(-2, 3).sgn(), -1);
  RealAlgebraicNumber x = R(1, 2);
  x += R(1, 2);
  x *= R(3, 1);
  x -= R(1, 1);
  EXPECT_EQ(x, R(2, 1));
  EXPECT_THROW(x / zero, std::invalid_argument);
  EXPECT_THROW(zero.inverse(), std::invalid_argument);
}

TEST(RealAlgebraicNumber, OrderHashTextAndTheIrrationalError)
{
  EXPECT_TRUE(R(1, 3) < R(1, 2));
  EXPECT_TRUE(R(1, 2) <= R(1, 2));
  EXPECT_TRUE(R(-1, 2) > R(-2, 3));
  EXPECT_TRUE(R(1, 2) >= R(1, 3));
  EXPECT_TRUE(R(1, 2) != R(1, 3));
  EXPECT_EQ(R(3, 4).hash(), Rational(Integer(3), Integer(4)).hash());
  std::ostringstream os;
  os << R(-3, 4);
  EXPECT_EQ(os.str(), "-3/4");
  LogicException e =
      RealAlgebraicNumber::irrationalUnsupported("root of x^2-2");
  EXPECT_EQ(e.getMessage(),
            "root of x^2-2 needs irrational real algebraic numbers, which "
            "this build does not support (no polynomial library)");
}

}  // namespace
}  // namespace quzo::internal
