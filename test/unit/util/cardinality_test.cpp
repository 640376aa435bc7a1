/* Cardinality: cardinal arithmetic with clamping, comparison, classes. */
#include "util/cardinality.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace quzo::internal
{
namespace
{

Cardinality beth(int k)
{
  return Cardinality::mkBeth(k);
}
const Cardinality kUnknown = Cardinality::mkUnknown();
const Integer kTwo64 = Integer(2).pow(64);

TEST(Cardinality, RepresentationAndQueries)
{
  EXPECT_TRUE(Cardinality(1).isOne());
  EXPECT_FALSE(Cardinality(0).isOne());
  EXPECT_TRUE(Cardinality(0).isFinite());
  EXPECT_EQ(Cardinality(5).getFiniteCardinality(), 5);
  EXPECT_TRUE(Cardinality::BETH_ZERO.isInfinite());
  EXPECT_TRUE(Cardinality::BETH_ZERO.isCountable());
  EXPECT_FALSE(Cardinality::BETH_ONE.isCountable());
  EXPECT_EQ(Cardinality::BETH_ONE.getBethNumber(), 1);
  EXPECT_TRUE(Cardinality::UNKNOWN_CARD.isUnknown());
  EXPECT_FALSE(Cardinality(kTwo64 - 1).isLargeFinite());
  EXPECT_TRUE(Cardinality(kTwo64).isLargeFinite());
  EXPECT_THROW(Cardinality(-1), std::invalid_argument);
  EXPECT_THROW(Cardinality::mkBeth(-1), std::invalid_argument);
  EXPECT_THROW(kUnknown.getFiniteCardinality(), std::invalid_argument);
  EXPECT_THROW(Cardinality(3).getBethNumber(), std::invalid_argument);
}

TEST(Cardinality, ArithmeticFollowsCardinalRules)
{
  struct Case
  {
    Cardinality a;
    char op;
    Cardinality b;
    Cardinality expected;
  };
  const Case cases[] = {
      // Sums.
      {3, '+', 4, 7},
      {3, '+', beth(0), beth(0)},
      {beth(1), '+', beth(0), beth(1)},
      {beth(0), '+', kUnknown, kUnknown},
      {kTwo64 - 1, '+', 5, kTwo64},  // clamped at the large-finite bound
      // Products.
      {3, '*', 4, 12},
      {0, '*', kUnknown, 0},
      {kUnknown, '*', 0, 0},
      {0, '*', beth(1), 0},
      {1, '*', beth(0), beth(0)},
      {2, '*', kUnknown, kUnknown},
      {beth(0), '*', beth(2), beth(2)},
      {kTwo64, '*', kTwo64, kTwo64},
      // Powers: |Bool -> Bool| = 4, |(Bool x Bool) -> Bool| = 16.
      {2, '^', 2, 4},
      {2, '^', 4, 16},
      {5, '^', 0, 1},
      {kUnknown, '^', 0, 1},
      {0, '^', 3, 0},
      {0, '^', kUnknown, kUnknown},
      {1, '^', beth(3), 1},
      {1, '^', kUnknown, 1},
      {2, '^', kUnknown, kUnknown},
      {kUnknown, '^', 2, kUnknown},
      {7, '^', 1, 7},
      {2, '^', 63, Integer(2).pow(63)},
      {2, '^', 64, kTwo64},
      {3, '^', 100, kTwo64},
      {2, '^', kTwo64, kTwo64},  // 2^(2^64) is never computed
      {kTwo64, '^', 2, kTwo64},
      {2, '^', beth(0), beth(1)},  // the power set of the integers
      {beth(0), '^', 5, beth(0)},
      {beth(0), '^', beth(0), beth(1)},
      {beth(2), '^', beth(0), beth(2)},
      {beth(0), '^', beth(3), beth(4)},
  };
  for (const Case& c : cases)
  {
    Cardinality r = c.a;
    switch (c.op)
    {
      case '+':
        r += c.b;
        break;
      case '*':
        r *= c.b;
        break;
      default:
        r ^= c.b;
        break;
    }
    EXPECT_EQ(r, c.expected) << c.a << " " << c.op << " " << c.b;
  }
  EXPECT_EQ(Cardinality(2) ^ Cardinality(3), 8);
  EXPECT_EQ(Cardinality(2) * Cardinality(3) + Cardinality(1), 7);
}

TEST(Cardinality, Comparison)
{
  struct Case
  {
    Cardinality a, b;
    Cardinality::CardinalityComparison expected;
  };
  const Case cases[] = {
      {3, 4, Cardinality::LESS},
      {4, 4, Cardinality::EQUAL},
      {5, 4, Cardinality::GREATER},
      {kUnknown, 4, Cardinality::UNKNOWN},
      {beth(0), kUnknown, Cardinality::UNKNOWN},
      {kTwo64, kTwo64 + 5, Cardinality::UNKNOWN},
      {kTwo64, kTwo64, Cardinality::UNKNOWN},
      {kTwo64, 7, Cardinality::GREATER},
      {7, kTwo64, Cardinality::LESS},
      {kTwo64, beth(0), Cardinality::LESS},
      {beth(0), 3, Cardinality::GREATER},
      {beth(0), beth(1), Cardinality::LESS},
      {beth(2), beth(1), Cardinality::GREATER},
      {beth(1), beth(1), Cardinality::EQUAL},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.a.compare(c.b), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(Cardinality, Printing)
{
  std::ostringstream os;
  os << kUnknown << " " << Cardinality(0) << " " << Cardinality(12) << " "
     << Cardinality::BETH_ZERO << " " << beth(3);
  EXPECT_EQ(os.str(), "Cardinality::UNKNOWN 0 12 beth[0] beth[3]");
}

TEST(CardinalityClass, CombineFiniteAndPrint)
{
  using CC = CardinalityClass;
  EXPECT_EQ(combineCardinalityClasses(CC::INTERPRETED_ONE, CC::FINITE),
            CC::INTERPRETED_FINITE);
  EXPECT_EQ(combineCardinalityClasses(CC::FINITE, CC::INTERPRETED_ONE),
            CC::INTERPRETED_FINITE);
  EXPECT_EQ(combineCardinalityClasses(CC::ONE, CC::INTERPRETED_ONE),
            CC::INTERPRETED_ONE);
  EXPECT_EQ(combineCardinalityClasses(CC::INFINITE, CC::UNKNOWN), CC::UNKNOWN);
  EXPECT_EQ(combineCardinalityClasses(CC::INTERPRETED_FINITE, CC::INFINITE),
            CC::INFINITE);
  struct Case
  {
    CC c;
    bool plain, fmf;
    const char* name;
  };
  const Case cases[] = {
      {CC::ONE, true, true, "ONE"},
      {CC::INTERPRETED_ONE, false, true, "INTERPRETED_ONE"},
      {CC::FINITE, true, true, "FINITE"},
      {CC::INTERPRETED_FINITE, false, true, "INTERPRETED_FINITE"},
      {CC::INFINITE, false, false, "INFINITE"},
      {CC::UNKNOWN, false, false, "UNKNOWN"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(isCardinalityClassFinite(c.c, false), c.plain) << c.name;
    EXPECT_EQ(isCardinalityClassFinite(c.c, true), c.fmf) << c.name;
    std::ostringstream os;
    os << c.c;
    EXPECT_EQ(os.str(), c.name);
  }
  std::ostringstream os;
  os << static_cast<CC>(9);
  EXPECT_EQ(os.str(), "?CardinalityClass?");
  EXPECT_EQ(static_cast<uint32_t>(CC::UNKNOWN), 5u);
}

}  // namespace
}  // namespace quzo::internal
