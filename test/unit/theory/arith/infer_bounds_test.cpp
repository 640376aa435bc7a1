/*
 * Bound inference records: the integer floor of a bound, its literal and
 * the printed form of a result.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "theory/arith/arith_test_env.h"
#include "theory/arith/linear/infer_bounds.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

TEST(InferBoundsTest, AlgorithmNames)
{
  std::ostringstream s;
  s << inferbounds::None << " " << inferbounds::Lookup << " "
    << inferbounds::RowSum << " " << InferBoundAlgorithm::mkSimplex().getAlgorithm();
  EXPECT_EQ(s.str(), "AlgNone AlgLookup AlgRowSum AlgSimplex");
  EXPECT_FALSE(InferBoundAlgorithm::mkSimplex().simplexLimit().has_value());
}

TEST(InferBoundsTest, IntegerFloorOfBounds)
{
  struct Case
  {
    Rational c, k;
    int64_t floor;
    bool isInteger;
  };
  std::vector<Case> cases = {{Rational(7, 2), Rational(0), 3, false},
                             {Rational(-7, 2), Rational(0), -4, false},
                             {Rational(5), Rational(0), 5, true},
                             {Rational(5), Rational(-1), 4, false},
                             {Rational(5), Rational(1), 5, false}};
  for (const Case& c : cases)
  {
    InferBoundsResult r;
    r.setBound(DeltaRational(c.c, c.k), Node::null());
    EXPECT_EQ(r.valueAsInteger(), Integer(c.floor)) << c.c << " " << c.k;
    EXPECT_EQ(r.boundIsInteger(), c.isInteger) << c.c << " " << c.k;
  }
}

TEST(InferBoundsTest, LiteralsAndText)
{
  ArithTestEnv te;
  InferBoundsResult up(te.u, true);
  up.setBound(DeltaRational(Rational(3), Rational(-1)), te.t());
  EXPECT_EQ(up.getLiteral(), te.mk(kind::LT, {te.u, te.cr(3)}));
  InferBoundsResult low(te.u, false);
  low.setBound(DeltaRational(Rational(1, 2)), te.t());
  low.setIsOptimal();
  EXPECT_EQ(low.getLiteral(), te.mk(kind::GEQ, {te.u, te.cr(1, 2)}));
  std::ostringstream s;
  s << low;
  EXPECT_EQ(s.str(),
            "{InferBoundsResult \non u, find lower bound, found a bound: "
            "1/2(rat), as term (>= u (/ 1 2)), explanation true, (opt), }");
  std::ostringstream none;
  none << InferBoundsResult(te.u, true);
  EXPECT_EQ(none.str(),
            "{InferBoundsResult \non u, find upper bound, did not find a "
            "bound, }");
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
