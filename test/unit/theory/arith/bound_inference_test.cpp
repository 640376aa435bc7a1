/*
 * Bound inference: strictness and tightening of real bounds, integer
 * rounding, meeting bounds as one equality with its two sources, and the
 * literals that are not read as bounds.
 */
#include <gtest/gtest.h>

#include "theory/arith/arith_test_env.h"
#include "theory/arith/bound_inference.h"

namespace quzo::internal::theory::arith
{
namespace
{

class BoundInferenceTest : public ::testing::Test
{
 protected:
  BoundInferenceTest() : d_bi(d_te.d_env) {}
  Node mk(Kind k, TNode a, TNode b) { return d_te.mk(k, {a, b}); }

  ArithTestEnv d_te;
  BoundInference d_bi;
};

TEST_F(BoundInferenceTest, RealLowerBoundsTightenAndTurnStrict)
{
  Node u = d_te.u;
  Node geq3 = mk(kind::GEQ, u, d_te.cr(3));
  Node gt3 = mk(kind::GT, u, d_te.cr(3));
  EXPECT_TRUE(d_bi.addLiteral(geq3));
  EXPECT_TRUE(d_bi.addLiteral(gt3));
  VarBounds b = d_bi.boundsOf(u);
  EXPECT_EQ(b.lowerValue, d_te.cr(3));
  EXPECT_TRUE(b.lowerStrict);
  EXPECT_EQ(b.lowerLiteral, d_te.rewrite(gt3));
  EXPECT_EQ(b.lowerSource, gt3);
  // Weaker: nothing changes.
  EXPECT_TRUE(d_bi.addLiteral(mk(kind::GEQ, u, d_te.cr(2))));
  EXPECT_EQ(d_bi.boundsOf(u).lowerSource, gt3);
  Node gt5 = mk(kind::GT, u, d_te.cr(5));
  d_bi.addLiteral(gt5);
  b = d_bi.boundsOf(u);
  EXPECT_EQ(b.lowerValue, d_te.cr(5));
  EXPECT_EQ(b.lowerSource, gt5);
  EXPECT_TRUE(b.upperValue.isNull());
}

TEST_F(BoundInferenceTest, IntegerBoundsAreRoundedAndNonStrict)
{
  Node x = d_te.x;
  // 2x > 7 is x > 7/2: x >= 4; x < 3: x <= 2.
  d_bi.addLiteral(mk(kind::GT, mk(kind::MULT, d_te.ci(2), x), d_te.ci(7)));
  d_bi.addLiteral(mk(kind::LT, x, d_te.ci(3)));
  VarBounds b = d_bi.boundsOf(x);
  EXPECT_EQ(b.lowerValue, d_te.ci(4));
  EXPECT_FALSE(b.lowerStrict);
  EXPECT_EQ(b.upperValue, d_te.ci(2));
  EXPECT_FALSE(b.upperStrict);
}

TEST_F(BoundInferenceTest, MeetingBoundsShareOneEquality)
{
  Node u = d_te.u;
  Node geq = mk(kind::GEQ, u, d_te.cr(2));
  Node leq = mk(kind::LEQ, u, d_te.cr(2));
  d_bi.addLiteral(geq);
  d_bi.addLiteral(leq);
  VarBounds b = d_bi.boundsOf(u);
  Node eq = d_te.rewrite(mk(kind::EQUAL, u, d_te.cr(2)));
  EXPECT_EQ(b.lowerLiteral, eq);
  EXPECT_EQ(b.upperLiteral, eq);
  std::vector<Node> lits = {d_te.t(), eq};
  d_bi.mapToSources(lits);
  EXPECT_EQ(lits, (std::vector<Node>{d_te.t(), geq, leq}));

  Node eq5 = mk(kind::EQUAL, d_te.v, d_te.cr(5));
  d_bi.addLiteral(eq5);
  b = d_bi.boundsOf(d_te.v);
  EXPECT_EQ(b.lowerSource, eq5);
  EXPECT_EQ(b.upperSource, eq5);
  EXPECT_EQ(b.lowerLiteral, b.upperLiteral);
}

TEST_F(BoundInferenceTest, LiteralsThatAreNotBounds)
{
  Node x = d_te.x, y = d_te.y;
  Node sum = mk(kind::GEQ, mk(kind::ADD, x, y), d_te.ci(1));
  std::vector<std::pair<Node, bool>> refused = {
      {mk(kind::DISTINCT, x, d_te.ci(1)), false},
      {mk(kind::GEQ, d_te.ci(1), d_te.ci(0)), false},
      {sum, true},
      {mk(kind::GEQ, mk(kind::NONLINEAR_MULT, x, y), d_te.ci(1)), true},
  };
  for (const auto& [lit, onlyVars] : refused)
  {
    EXPECT_FALSE(d_bi.addLiteral(lit, onlyVars)) << lit;
  }
  EXPECT_TRUE(d_bi.allBounds().empty());
  EXPECT_TRUE(d_bi.addLiteral(sum));
  EXPECT_EQ(d_bi.allBounds().size(), 1u);
  VarBounds none = d_bi.boundsOf(x);
  EXPECT_TRUE(none.lowerValue.isNull() && none.upperValue.isNull());
  EXPECT_TRUE(none.lowerStrict && none.upperStrict);
}

}  // namespace
}  // namespace quzo::internal::theory::arith
