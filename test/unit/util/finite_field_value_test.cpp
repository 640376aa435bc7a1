/* FiniteFieldValue: reduction, signed representative, arithmetic, hash. */
#include "util/finite_field_value.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace quzo::internal
{
namespace
{

FiniteFieldValue F(long v, long size)
{
  return FiniteFieldValue(v, size);
}

TEST(FiniteFieldValue, ConstructionReducesIntoTheField)
{
  EXPECT_EQ(F(9, 7).getValue(), 2);
  EXPECT_EQ(F(-1, 7).getValue(), 6);
  EXPECT_EQ(F(1, 2).getValue(), 1);
  EXPECT_EQ(F(5, 1).getValue(), 0);
  EXPECT_EQ(F(3, 7).getFieldSize(), 7);
  EXPECT_EQ(FiniteFieldValue::zeroOf(5), F(0, 5));
  EXPECT_EQ(FiniteFieldValue::oneOf(5), F(1, 5));
  EXPECT_EQ(FiniteFieldValue::oneOf(1), F(0, 1));
  EXPECT_THROW(F(1, 0), std::invalid_argument);
  EXPECT_THROW(F(1, -7), std::invalid_argument);
}

TEST(FiniteFieldValue, SignedRepresentative)
{
  const long cases[][3] = {{3, 7, 3}, {4, 7, -3}, {6, 7, -1}, {0, 7, 0},
                           {1, 2, 1}, {2, 4, 2},  {3, 4, -1}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(F(c[0], c[1]).signedRepresentative(), c[2])
        << c[0] << " mod " << c[1];
  }
}

TEST(FiniteFieldValue, ArithmeticModuloTheFirstOperandsSize)
{
  EXPECT_EQ(F(5, 7) + F(4, 7), F(2, 7));
  EXPECT_EQ(F(2, 7) - F(5, 7), F(4, 7));
  EXPECT_EQ(F(3, 7) * F(5, 7), F(1, 7));
  EXPECT_EQ(-F(3, 7), F(4, 7));
  EXPECT_EQ(F(3, 7).recip(), F(5, 7));
  EXPECT_THROW(F(0, 7).recip(), std::invalid_argument);
  EXPECT_THROW(F(2, 4).recip(), std::invalid_argument);
  FiniteFieldValue x = F(3, 7);
  x *= F(3, 7);
  EXPECT_EQ(x, F(2, 7));
  x += F(6, 7);
  EXPECT_EQ(x, F(1, 7));
  x -= F(2, 7);
  EXPECT_EQ(x, F(6, 7));
  // Mixed sizes reduce modulo the first operand's size.
  EXPECT_EQ(F(6, 7) + F(4, 11), F(3, 7));
}

TEST(FiniteFieldValue, EqualityOrderHashAndText)
{
  EXPECT_NE(F(1, 7), F(1, 11));
  EXPECT_TRUE(F(1, 11) < F(2, 7));  // values only
  const uint64_t basis = 0xcbf29ce484222325ULL, prime = 0x100000001b3ULL;
  EXPECT_EQ(F(3, 7).hash(), (((3 ^ basis) * prime) ^ 7) * prime);
  EXPECT_EQ(FiniteFieldValueHashFunction()(F(3, 7)), F(3, 7).hash());
  std::ostringstream os;
  os << F(-1, 7) << " " << FiniteFieldSize(Integer(7));
  EXPECT_EQ(os.str(), "#f6m7 7");
  EXPECT_EQ(FiniteFieldSizeHashFunction()(Integer(7)), 7u);
  EXPECT_TRUE(FiniteFieldSize(Integer(7)) == FiniteFieldSize(Integer(7)));
}

}  // namespace
}  // namespace quzo::internal
