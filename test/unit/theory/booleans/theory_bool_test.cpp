/*
 * The Boolean theory: what it solves into substitutions during
 * preprocessing, and what it hands out.
 */
#include <gtest/gtest.h>

#include <map>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool.h"
#include "theory/fake_theory_engine.h"
#include "theory/output_channel.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::theory::booleans
{
namespace
{

class TheoryBoolTest : public ::testing::Test
{
 protected:
  TheoryBoolTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_env(d_nm, nullptr),
        d_out(d_env.getStatisticsRegistry(), &d_engine, THEORY_BOOL),
        d_theory(d_env, d_out, Valuation(&d_engine))
  {
    d_env.finishInit(nullptr);
    TypeNode b = d_nm->booleanType();
    d_p = d_nm->mkVar("p", b, true);
    d_q = d_nm->mkVar("q", b, true);
    d_r = d_nm->mkVar("r", b, true);
    d_s = d_nm->mkVar("s", b, true);
    TypeNode u = d_nm->mkSort("U");
    d_x = d_nm->mkVar("x", u, true);
    d_y = d_nm->mkVar("y", u, true);
  }

  NodeManager* d_nm;
  FakeEngine d_engine;
  Env d_env;
  OutputChannel d_out;
  TheoryBool d_theory;
  Node d_p, d_q, d_r, d_s, d_x, d_y;
};

TEST_F(TheoryBoolTest, PpAssertSolvesLiteralsIntoSubstitutions)
{
  Node t = d_nm->mkConst(true);
  Node f = d_nm->mkConst(false);
  Node p = d_p, q = d_q, r = d_r, s = d_s;
  Node andPR = d_nm->mkNode(kind::AND, p, r);
  Node andRS = d_nm->mkNode(kind::AND, r, s);
  struct Case
  {
    const char* name;
    Node literal;
    bool solved;
    std::map<Node, Node> subs;
  };
  std::vector<Case> cases = {
      {"true", t, true, {}},
      {"false is left unsolved", f, false, {}},
      {"a variable becomes true", p, true, {{p, t}}},
      {"a negated variable becomes false", p.notNode(), true, {{p, f}}},
      {"a Boolean disequality solves its variable side",
       p.eqNode(q).notNode(),
       true,
       {{p, q.notNode()}}},
      {"a side that contains the variable is refused",
       p.eqNode(andPR).notNode(),
       false,
       {}},
      {"the right side is tried second",
       andRS.eqNode(q).notNode(),
       true,
       {{q, andRS.notNode()}}},
      {"a disequality of another sort", d_x.eqNode(d_y).notNode(), false, {}},
      {"an equality goes to the base rule", p.eqNode(q), true, {{p, q}}},
      {"a conjunction", andPR, false, {}},
      {"a disjunction", d_nm->mkNode(kind::OR, p, q), false, {}},
      {"a negated conjunction", andPR.notNode(), false, {}},
  };
  for (const Case& c : cases)
  {
    TrustSubstitutionMap subs(d_env, nullptr);
    bool solved =
        d_theory.ppAssert(TrustNode::mkTrustLemma(c.literal, nullptr), subs);
    EXPECT_EQ(solved, c.solved) << c.name;
    std::map<Node, Node> got;
    for (const auto& [k, v] : subs.get().getSubstitutions()) got[k] = v;
    EXPECT_EQ(got, c.subs) << c.name;
  }
}

TEST_F(TheoryBoolTest, NegatedVariableIsSolvedWithoutAskingTheValuation)
{
  // Even a valuation that refuses every elimination lets (not p) go.
  class Refusing : public FakeEngine
  {
   public:
    bool isLegalElimination(TNode, TNode) override { return false; }
  } refusing;
  OutputChannel out(d_env.getStatisticsRegistry(), &refusing, THEORY_BOOL);
  TheoryBool theory(d_env, out, Valuation(&refusing));
  TrustSubstitutionMap subs(d_env, nullptr);
  EXPECT_TRUE(
      theory.ppAssert(TrustNode::mkTrustLemma(d_p.notNode(), nullptr), subs));
  EXPECT_EQ(subs.apply(d_p), d_nm->mkConst(false));
  EXPECT_FALSE(theory.ppAssert(
      TrustNode::mkTrustLemma(d_p.eqNode(d_q).notNode(), nullptr), subs));
}

TEST_F(TheoryBoolTest, HandsOutItsRewriterAndChecker)
{
  EXPECT_EQ(d_theory.identify(), "TheoryBool");
  EXPECT_EQ(d_theory.getId(), THEORY_BOOL);
  EXPECT_NE(d_theory.getTheoryRewriter(), nullptr);
  EXPECT_EQ(d_theory.getTheoryRewriter(), d_theory.getTheoryRewriter());
  EXPECT_NE(d_theory.getProofChecker(), nullptr);
  EqEngineSetup setup;
  EXPECT_FALSE(d_theory.needsEqualityEngine(setup));
}

}  // namespace
}  // namespace quzo::internal::theory::booleans
