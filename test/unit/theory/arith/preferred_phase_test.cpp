/*
 * The phase that arithmetic proposes for an atom about to be decided: the
 * atom's value under the solver's current assignment, or no preference for
 * an atom the solver does not know.
 */
#include <gtest/gtest.h>

#include "prop/solver_harness.h"
#include "theory/theory_engine.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith
{
namespace
{

TEST(ArithPreferredPhase, FollowsTheCurrentAssignment)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node b = nm->mkVar("b", nm->booleanType(), true);
  auto geq = [&](int64_t c)
  { return nm->mkNode(kind::GEQ, x, nm->mkConstInt(Rational(c))); };
  prop::test::SolverHarness h("QF_LIA");
  // x is held in [5, 6]; x >= 3 is registered through a clause only.
  h.assertFormulas({geq(5), geq(7).notNode(), nm->mkNode(kind::OR, geq(3), b)});
  ASSERT_TRUE(h.check().isSat());
  EXPECT_EQ(h.te().preferredPhase(geq(3)), 1);
  EXPECT_EQ(h.te().preferredPhase(geq(7)), 0);
  EXPECT_EQ(h.te().preferredPhase(geq(100)), -1);
  EXPECT_EQ(h.te().preferredPhase(b), -1);
}

}  // namespace
}  // namespace quzo::internal::theory::arith
