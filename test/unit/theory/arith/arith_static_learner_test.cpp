/*
 * The static learner: min/max shapes, constant bounds of if-then-else
 * terms (nested, strict, integer rounding), bounds reported by the owner,
 * the user context, and the validity of random lemmas checked by z3.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "common/z3_oracle.h"
#include "context/context.h"
#include "options/options.h"
#include "proof/trust_node.h"
#include "theory/arith/arith_test_env.h"
#include "theory/arith/linear/arith_static_learner.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

class ArithStaticLearnerTest : public ::testing::Test
{
 protected:
  ArithStaticLearnerTest()
      : d_te(), d_nm(d_te.d_nm), d_learner(d_te.d_env)
  {
    x = d_te.x;
    y = d_te.y;
    z = d_te.z;
    p = d_nm->mkVar("p", d_nm->booleanType(), true);
    q = d_nm->mkVar("q", d_nm->booleanType(), true);
  }

  /** The lemmas learned from n. */
  std::vector<Node> learn(TNode n)
  {
    std::vector<TrustNode> tns;
    d_learner.staticLearning(n, tns);
    std::vector<Node> out;
    for (const TrustNode& t : tns)
    {
      EXPECT_EQ(t.getGenerator(), &d_learner);
      out.push_back(t.getProven());
    }
    return out;
  }
  Node mk(Kind k, TNode a, TNode b) { return d_nm->mkNode(k, a, b); }
  Node ite(TNode c, TNode a, TNode b)
  {
    return d_nm->mkNode(kind::ITE, {c, a, b});
  }
  Node ci(int64_t n) { return d_te.ci(n); }
  /** Some atom over t, as the formula handed to the learner. */
  Node atom(TNode t) { return mk(kind::GEQ, t, z); }

  ArithTestEnv d_te;
  NodeManager* d_nm;
  ArithStaticLearner d_learner;
  Node x, y, z, p, q;
};

TEST_F(ArithStaticLearnerTest, MinMaxShapes)
{
  struct Case
  {
    Node term;
    std::vector<Node> lemmas;
  };
  Node minLt = ite(mk(kind::LT, x, y), x, y);
  Node minGeqRev = ite(mk(kind::GEQ, x, y), y, x);
  Node maxLtRev = ite(mk(kind::LT, x, y), y, x);
  Node maxGt = ite(mk(kind::GT, x, y), x, y);
  std::vector<Case> cases = {
      {minLt, {mk(kind::LEQ, minLt, x), mk(kind::LEQ, minLt, y)}},
      {minGeqRev, {mk(kind::LEQ, minGeqRev, x), mk(kind::LEQ, minGeqRev, y)}},
      {maxLtRev, {mk(kind::GEQ, maxLtRev, x), mk(kind::GEQ, maxLtRev, y)}},
      {maxGt, {mk(kind::GEQ, maxGt, x), mk(kind::GEQ, maxGt, y)}},
      // Not comparisons of the two branches: nothing.
      {ite(mk(kind::EQUAL, x, y), x, y), {}},
      {ite(mk(kind::LEQ, x, y), y, z), {}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(learn(atom(c.term)), c.lemmas) << c.term;
  }
}

TEST_F(ArithStaticLearnerTest, ConstantBranchesBoundTheTerm)
{
  Node t = ite(p, ci(2), ci(7));
  EXPECT_EQ(learn(atom(t)), (std::vector<Node>{mk(kind::GEQ, t, ci(2)),
                                               mk(kind::LEQ, t, ci(7))}));
}

TEST_F(ArithStaticLearnerTest, NestedTermsInheritBoundsFromInside)
{
  Node in = ite(q, ci(1), ci(2));
  Node out = ite(p, in, ci(3));
  EXPECT_EQ(
      learn(atom(out)),
      (std::vector<Node>{
          mk(kind::GEQ, in, ci(1)), mk(kind::LEQ, in, ci(2)),
          mk(kind::IMPLIES, mk(kind::GEQ, in, ci(1)), mk(kind::GEQ, out, ci(1))),
          mk(kind::IMPLIES, mk(kind::LEQ, in, ci(2)),
             mk(kind::LEQ, out, ci(3)))}));
}

TEST_F(ArithStaticLearnerTest, ReportedBoundsBecomeAntecedents)
{
  Node t = ite(p, x, ci(5));
  // (> x 3) is strict; (>= x 1) afterwards is weaker and changes nothing.
  d_learner.addBound(mk(kind::GT, x, ci(3)));
  d_learner.addBound(mk(kind::GEQ, x, ci(1)));
  // A bound that is not a constant is ignored.
  d_learner.addBound(mk(kind::LEQ, x, y));
  EXPECT_EQ(learn(atom(t)),
            (std::vector<Node>{mk(kind::IMPLIES, mk(kind::GT, x, ci(3)),
                                  mk(kind::GT, t, ci(3)))}));
  // The same formula again: the entry of t is not improved, nothing new.
  EXPECT_TRUE(learn(atom(t)).empty());
}

TEST_F(ArithStaticLearnerTest, TighterBoundReplacesTheEntry)
{
  d_learner.addBound(mk(kind::GEQ, x, ci(3)));
  d_learner.addBound(mk(kind::GEQ, x, ci(1)));
  Node t1 = ite(p, x, ci(5));
  EXPECT_EQ(learn(atom(t1)),
            (std::vector<Node>{mk(kind::IMPLIES, mk(kind::GEQ, x, ci(3)),
                                  mk(kind::GEQ, t1, ci(3)))}));
  d_learner.addBound(mk(kind::GT, x, ci(3)));
  Node t2 = ite(q, x, ci(5));
  EXPECT_EQ(learn(atom(t2)),
            (std::vector<Node>{mk(kind::IMPLIES, mk(kind::GT, x, ci(3)),
                                  mk(kind::GT, t2, ci(3)))}));
}

TEST_F(ArithStaticLearnerTest, IntegerBoundsAreRoundedInward)
{
  // x >= 7/2 over the integers gives the constant 4, never 7/2.
  d_learner.addBound(mk(kind::GEQ, x, d_te.cr(7, 2)));
  d_learner.addBound(mk(kind::LT, y, d_te.cr(5, 2)));
  Node t = ite(p, x, ci(9));
  Node u = ite(p, y, ci(1));
  EXPECT_EQ(learn(atom(t)),
            (std::vector<Node>{mk(kind::IMPLIES, mk(kind::GEQ, x, ci(4)),
                                  mk(kind::GEQ, t, ci(4)))}));
  EXPECT_EQ(learn(atom(u)),
            (std::vector<Node>{mk(kind::IMPLIES, mk(kind::LEQ, y, ci(2)),
                                  mk(kind::LEQ, u, ci(2)))}));
}

TEST_F(ArithStaticLearnerTest, BoundsFollowTheUserContext)
{
  context::Context* uc = d_te.d_env.getUserContext();
  uc->push();
  d_learner.addBound(mk(kind::LEQ, x, ci(0)));
  uc->pop();
  EXPECT_TRUE(learn(atom(ite(p, x, ci(5)))).empty());
}

TEST_F(ArithStaticLearnerTest, TermsUnderAQuantifierLearnNothing)
{
  Node bv = d_nm->mkBoundVar("b", d_nm->integerType());
  Node body = atom(ite(mk(kind::LT, bv, y), bv, y));
  Node all = d_nm->mkNode(kind::FORALL,
                          d_nm->mkNode(kind::BOUND_VAR_LIST, bv), body);
  EXPECT_TRUE(learn(all).empty());
}

TEST_F(ArithStaticLearnerTest, RandomLemmasAreValid)
{
  QUZO_NEED_Z3();
  std::mt19937 rng(99);
  std::vector<Node> leaves = {x, y, z, ci(-3), ci(0), ci(4), ci(9)};
  std::vector<Node> conds = {p, q};
  auto pick = [&](const std::vector<Node>& v) { return v[rng() % v.size()]; };
  test::Z3Oracle oracle;
  size_t lemmas = 0;
  for (int round = 0; round < 40; ++round)
  {
    d_te.d_env.getUserContext()->push();
    // Bounds on the variables, then a formula of nested if-then-else terms.
    std::vector<Node> bounds;
    for (const Node& v : {x, y})
    {
      Kind k = std::vector<Kind>{kind::LT, kind::LEQ, kind::GT,
                                 kind::GEQ}[rng() % 4];
      Node b = mk(k, v, ci(static_cast<int64_t>(rng() % 11) - 5));
      d_learner.addBound(b);
    }
    std::vector<Node> terms(leaves);
    for (int i = 0; i < 6; ++i)
    {
      Node a = pick(terms), b = pick(terms);
      Node c = rng() % 2 ? pick(conds)
                         : mk(std::vector<Kind>{kind::LT, kind::LEQ, kind::GT,
                                                kind::GEQ}[rng() % 4],
                              a, b);
      if (rng() % 3 == 0) std::swap(a, b);
      terms.push_back(ite(c, a, b));
    }
    for (const Node& l : learn(mk(kind::LEQ, terms.back(), terms[terms.size() - 2])))
    {
      std::ostringstream s;
      s << "(declare-const x Int)(declare-const y Int)(declare-const z Int)"
           "(declare-const p Bool)(declare-const q Bool)\n(assert (not "
        << ArithTestEnv::toSmt(l) << "))\n(check-sat)\n";
      oracle.add(s.str());
      ++lemmas;
    }
    d_te.d_env.getUserContext()->pop();
  }
  EXPECT_GT(lemmas, 30u);
  ASSERT_TRUE(oracle.run());
  EXPECT_EQ(oracle.errors(), "");
  for (size_t i = 0; i < oracle.size(); ++i)
  {
    EXPECT_EQ(oracle.answer(i), "unsat") << "lemma " << i;
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
