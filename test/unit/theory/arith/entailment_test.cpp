/*
 * The entailment check of the linear solver: literals entailed or not by
 * the bounds asserted at the root, with the explanation the check gives.
 */
#include <gtest/gtest.h>

#include <set>

#include "prop/solver_harness.h"
#include "theory/theory.h"
#include "theory/theory_engine.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith
{
namespace
{

class EntailmentTest : public ::testing::Test
{
 protected:
  EntailmentTest() : d_nm(NodeManager::currentNodeManager())
  {
    x = d_nm->mkVar("x", d_nm->integerType(), true);
    y = d_nm->mkVar("y", d_nm->integerType(), true);
    u = d_nm->mkVar("u", d_nm->realType(), true);
  }
  Node n(int64_t v) { return d_nm->mkConstInt(Rational(v)); }
  Node r(int64_t v) { return d_nm->mkConstReal(Rational(v)); }
  Node mk(Kind k, TNode a, TNode b) { return d_nm->mkNode(k, a, b); }

  /** The check of lit after asserting the bounds (and solving them). */
  std::pair<bool, Node> check(const std::vector<Node>& bounds, TNode lit)
  {
    d_harness = std::make_unique<prop::test::SolverHarness>("QF_LIRA");
    d_harness->assertFormulas(bounds);
    EXPECT_TRUE(d_harness->check().isSat());
    return d_harness->te().theoryOf(THEORY_ARITH)->entailmentCheck(lit);
  }
  static std::set<Node> conjuncts(const Node& e)
  {
    std::set<Node> out;
    std::vector<Node> stack{e};
    while (!stack.empty())
    {
      Node c = stack.back();
      stack.pop_back();
      if (c.getKind() == kind::AND)
        stack.insert(stack.end(), c.begin(), c.end());
      else
        out.insert(c);
    }
    return out;
  }

  NodeManager* d_nm;
  std::unique_ptr<prop::test::SolverHarness> d_harness;
  Node x, y, u;
};

TEST_F(EntailmentTest, Table)
{
  Node uLe2 = mk(kind::LEQ, u, r(2));
  Node uLe3 = mk(kind::LEQ, u, r(3));
  Node uGe3 = mk(kind::GEQ, u, r(3));
  Node uGe4 = mk(kind::GEQ, u, r(4));
  Node xGe2 = mk(kind::GEQ, x, n(2));
  Node xLe2 = mk(kind::LEQ, x, n(2));
  Node xGe4 = mk(kind::GEQ, x, n(4));
  Node xLe4 = mk(kind::LEQ, x, n(4));
  Node xLe4b = mk(kind::LEQ, x, n(4));
  Node yLe5 = mk(kind::LEQ, y, n(5));
  Node twoX = mk(kind::MULT, n(2), x);
  struct Case
  {
    const char* name;
    std::vector<Node> bounds;
    Node lit;
    bool entailed;
    std::vector<Node> explanation;  // conjuncts, when entailed
  };
  std::vector<Case> cases = {
      {"u<=3 by u<=2", {uLe2}, uLe3, true, {uLe2}},
      {"u<=3 by u<=3", {uLe3}, uLe3, true, {uLe3}},
      {"u<3 not by u<=3", {uLe3}, mk(kind::LT, u, r(3)), false, {}},
      {"u>3 not by u>=3", {uGe3}, mk(kind::GT, u, r(3)), false, {}},
      {"not(u<=3) not by u>=3", {uGe3}, uLe3.notNode(), false, {}},
      {"u>3 by u>=4", {uGe4}, mk(kind::GT, u, r(3)), true, {uGe4}},
      {"2x=4 by 2<=x<=2", {xGe2, xLe2}, mk(kind::EQUAL, twoX, n(4)), true,
       {xGe2, xLe2}},
      {"2x=4 not by 4<=x<=4", {xGe4, xLe4}, mk(kind::EQUAL, twoX, n(4)),
       false, {}},
      {"x=2 by 2<=x<=2", {xGe2, xLe2}, mk(kind::EQUAL, x, n(2)), true,
       {xGe2, xLe2}},
      {"x=5 not by x<=2", {xLe2}, mk(kind::EQUAL, x, n(5)), false, {}},
      {"x!=5 by x<=2", {xLe2}, mk(kind::DISTINCT, x, n(5)), true, {xLe2}},
      {"x+y<=10 by x<=4, y<=5", {xLe4b, yLe5},
       mk(kind::LEQ, mk(kind::ADD, x, y), n(10)), true, {xLe4b, yLe5}},
      {"ite term", {xLe2},
       mk(kind::LEQ, d_nm->mkNode(kind::ITE, {d_nm->mkVar("p", d_nm->booleanType(), true), x, y}),
          n(3)),
       false, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto [entailed, expl] = check(c.bounds, c.lit);
    EXPECT_EQ(entailed, c.entailed);
    if (!c.entailed)
    {
      EXPECT_TRUE(expl.isNull());
      continue;
    }
    std::set<Node> got = conjuncts(expl);
    got.erase(d_nm->mkConst(true));
    std::set<Node> want;
    for (const Node& b : c.explanation)
    {
      Node rb = d_harness->env().getRewriter()->rewrite(b);
      want.insert(rb);
    }
    EXPECT_EQ(got, want) << expl;
  }
}

TEST_F(EntailmentTest, ConstantDifferenceIsAnsweredByRewriting)
{
  Node lit = mk(kind::LEQ, mk(kind::ADD, x, n(1)), mk(kind::ADD, x, n(2)));
  auto [entailed, expl] = check({}, lit);
  EXPECT_TRUE(entailed);
  EXPECT_EQ(expl, d_nm->mkConst(true));
}

}  // namespace
}  // namespace quzo::internal::theory::arith
