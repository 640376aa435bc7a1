/*
 * The built-in proof rule checker: methods written into proofs and read
 * back, substitution by premises under every method, the rules that rewrite
 * or substitute, the axioms, trusted steps, and the registration.
 */
#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "proof/proof_checker.h"
#include "rewriter/rewrite_proof_rule.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/builtin_proof_rule_checker.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/identity_rewriter.h"
#include "theory/rewriter.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::builtin
{
namespace
{

class BuiltinProofRuleCheckerTest : public ::testing::Test
{
 protected:
  BuiltinProofRuleCheckerTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_env(d_nm, nullptr),
        d_boolRew(d_nm),
        d_builtinRew(d_nm),
        d_checker(d_nm, d_env.getRewriter(), d_env)
  {
    d_env.finishInit(nullptr);
    d_env.getRewriter()->registerTheoryRewriter(THEORY_BOOL, &d_boolRew);
    d_env.getRewriter()->registerTheoryRewriter(THEORY_BUILTIN, &d_builtinRew);
    d_env.getRewriter()->registerTheoryRewriter(THEORY_UF, &d_ufRew);
    TypeNode u = d_nm->mkSort("U");
    d_x = d_nm->mkVar("x", u, true);
    d_y = d_nm->mkVar("y", u, true);
    d_z = d_nm->mkVar("z", u, true);
    TypeNode b = d_nm->booleanType();
    d_p = d_nm->mkVar("p", b, true);
    d_q = d_nm->mkVar("q", b, true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({u, u}, u), true);
  }
  Node num(int64_t i) { return d_nm->mkConstInt(Rational(i)); }
  Node method(MethodId id) { return mkMethodId(d_nm, id); }
  Node app(TNode a, TNode b)
  {
    return d_nm->mkNode(kind::APPLY_UF, {d_f, a, b});
  }
  Node check(ProofRule r, const std::vector<Node>& ps,
             const std::vector<Node>& as)
  {
    return d_checker.check(r, ps, as);
  }

  NodeManager* d_nm;
  Env d_env;
  booleans::TheoryBoolRewriter d_boolRew;
  TheoryBuiltinRewriter d_builtinRew;
  IdentityRewriter d_ufRew;
  BuiltinProofRuleChecker d_checker;
  Node d_x, d_y, d_z, d_p, d_q, d_f;
};

TEST_F(BuiltinProofRuleCheckerTest, MethodsAreWrittenAndReadBack)
{
  EXPECT_EQ(method(MethodId::SBA_FIXPOINT), num(13));
  MethodId id = MethodId::RW_REWRITE;
  EXPECT_TRUE(getMethodId(num(12), id));
  EXPECT_EQ(id, MethodId::SBA_SIMUL);
  for (const Node& bad : std::vector<Node>{
           num(-1), d_nm->mkConstInt(Rational(Integer(2).pow(32))),
           d_nm->mkConstReal(Rational(1, 2)), d_x})
  {
    id = MethodId::RW_IDENTITY;
    EXPECT_FALSE(getMethodId(bad, id)) << bad;
    EXPECT_EQ(id, MethodId::RW_IDENTITY);
  }
}

TEST_F(BuiltinProofRuleCheckerTest, SubstitutionByPremisesUnderEachMethod)
{
  Node x = d_x, y = d_y, z = d_z;
  Node xy = x.eqNode(y), yz = y.eqNode(z);
  Node sb = method(MethodId::SB_DEFAULT);
  struct Case
  {
    const char* name;
    std::vector<Node> premises;
    std::vector<Node> args;
    Node expected;
  };
  Node fxy = app(x, y);
  Node andEq = d_nm->mkNode(kind::AND, x.eqNode(z), y.eqNode(z));
  Node andP = d_nm->mkNode(kind::AND, x.eqNode(z), d_p);
  Node pq = d_nm->mkNode(kind::AND, d_p, d_q);
  Node t = d_nm->mkConst(true), f = d_nm->mkConst(false);
  std::vector<Case> cases = {
      {"no premises", {}, {fxy}, fxy.eqNode(fxy)},
      {"sequential, last premise first", {xy, yz}, {x}, x.eqNode(y)},
      {"simultaneous",
       {xy, yz},
       {x, sb, method(MethodId::SBA_SIMUL)},
       x.eqNode(y)},
      {"to a fixpoint",
       {xy, yz},
       {x, sb, method(MethodId::SBA_FIXPOINT)},
       x.eqNode(z)},
      {"sequential inside a term", {xy, yz}, {fxy}, fxy.eqNode(app(y, z))},
      {"simultaneous inside a term",
       {xy, yz},
       {fxy, sb, method(MethodId::SBA_SIMUL)},
       fxy.eqNode(app(y, z))},
      {"a conjunction of equalities", {andEq}, {fxy}, fxy.eqNode(app(z, z))},
      {"a conjunction with a non-equality", {andP}, {fxy}, Node::null()},
      {"a premise that is no equality", {d_p}, {fxy}, Node::null()},
      {"literals",
       {d_p.notNode(), d_q},
       {pq, method(MethodId::SB_LITERAL)},
       pq.eqNode(d_nm->mkNode(kind::AND, f, t))},
      {"formulas",
       {d_p.notNode()},
       {d_p.notNode(), method(MethodId::SB_FORMULA)},
       d_p.notNode().eqNode(t)},
      {"a cycle has no fixpoint",
       {xy, y.eqNode(x)},
       {x, sb, method(MethodId::SBA_FIXPOINT)},
       Node::null()},
      {"a variable in its own replacement",
       {x.eqNode(app(x, y))},
       {x, sb, method(MethodId::SBA_FIXPOINT)},
       Node::null()},
      {"an unknown substitution method", {xy}, {x, num(5)}, Node::null()},
      {"an unreadable method", {xy}, {x, d_y}, Node::null()},
  };
  for (const Case& c : cases)
  {
    Node got = check(ProofRule::SUBS, c.premises, c.args);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << got;
  }
}

TEST_F(BuiltinProofRuleCheckerTest, ScopesAndAxioms)
{
  Node a = d_p, b = d_q, g = app(d_x, d_y).eqNode(d_z);
  Node f = d_nm->mkConst(false);
  Node ab = d_nm->mkNode(kind::AND, a, b);
  EXPECT_EQ(check(ProofRule::SCOPE, {f}, {a, b}), ab.notNode());
  EXPECT_EQ(check(ProofRule::SCOPE, {g}, {a, b}),
            d_nm->mkNode(kind::IMPLIES, ab, g));
  EXPECT_EQ(check(ProofRule::SCOPE, {g}, {a}),
            d_nm->mkNode(kind::IMPLIES, a, g));
  EXPECT_EQ(check(ProofRule::SCOPE, {g}, {}), g);
  EXPECT_EQ(check(ProofRule::ASSUME, {}, {g}), g);
  // Distinct values.
  EXPECT_EQ(check(ProofRule::DISTINCT_VALUES, {}, {num(1), num(2)}),
            num(1).eqNode(num(2)).notNode());
  EXPECT_TRUE(check(ProofRule::DISTINCT_VALUES, {}, {num(1), num(1)}).isNull());
  Node i = d_nm->mkVar("i", d_nm->integerType(), true);
  EXPECT_TRUE(check(ProofRule::DISTINCT_VALUES, {}, {num(1), i}).isNull());
  // The if-then-else axiom.
  Node ite = d_nm->mkNode(kind::ITE, d_p, d_x, d_y);
  EXPECT_EQ(check(ProofRule::ITE_EQ, {}, {ite}),
            d_nm->mkNode(kind::ITE, d_p, ite.eqNode(d_x), ite.eqNode(d_y)));
  EXPECT_TRUE(check(ProofRule::ITE_EQ, {}, {d_x}).isNull());
  // Trusted steps give their stated conclusion.
  EXPECT_EQ(check(ProofRule::TRUST, {a}, {num(3), g, num(9)}), g);
  EXPECT_EQ(check(ProofRule::TRUST_THEORY_REWRITE, {}, {g}), g);
  EXPECT_TRUE(check(ProofRule::TRUST, {}, {num(3)}).isNull());
}

TEST_F(BuiltinProofRuleCheckerTest, RewritingSteps)
{
  Node d = d_nm->mkNode(kind::DISTINCT, d_x, d_y);
  Node expanded = d_x.eqNode(d_y).notNode();
  // A theory rewrite names its rule; the sides are not swapped.
  Node rule = rewriter::mkRewriteRuleNode(ProofRewriteRule::DISTINCT_ELIM);
  EXPECT_EQ(check(ProofRule::THEORY_REWRITE, {}, {rule, d.eqNode(expanded)}),
            d.eqNode(expanded));
  EXPECT_TRUE(check(ProofRule::THEORY_REWRITE, {}, {rule, expanded.eqNode(d)})
                  .isNull());
  // MACRO_REWRITE reads a method only from exactly two arguments.
  Node nn = d_p.notNode().notNode();
  EXPECT_EQ(check(ProofRule::MACRO_REWRITE, {}, {d}), d.eqNode(expanded));
  EXPECT_EQ(check(ProofRule::MACRO_REWRITE, {}, {nn, num(99), num(99)}),
            nn.eqNode(d_p));
  EXPECT_EQ(
      check(ProofRule::MACRO_REWRITE, {}, {nn, method(MethodId::RW_IDENTITY)}),
      nn.eqNode(nn));
  // A method that names no rewriter fails the step instead of ending the
  // process.
  EXPECT_TRUE(check(ProofRule::MACRO_REWRITE, {},
                    {nn, method(MethodId::RW_REWRITE_THEORY_PRE)})
                  .isNull());
  EXPECT_TRUE(check(ProofRule::MACRO_REWRITE, {}, {nn, num(40)}).isNull());
  // Substitution and rewriting together.
  Node px = d_p.eqNode(d_x.eqNode(d_y));
  EXPECT_EQ(check(ProofRule::MACRO_SR_EQ_INTRO, {d_x.eqNode(d_y)},
                  {d_nm->mkNode(kind::AND, d_p, d_x.eqNode(d_y))}),
            d_nm->mkNode(kind::AND, d_p, d_x.eqNode(d_y))
                .eqNode(d_nm->mkNode(kind::AND, d_p, d_y.eqNode(d_y))));
  Node pq = d_p.eqNode(d_q);
  EXPECT_EQ(check(ProofRule::MACRO_SR_PRED_INTRO, {pq}, {pq}), pq);
  EXPECT_TRUE(check(ProofRule::MACRO_SR_PRED_INTRO, {}, {pq}).isNull());
  EXPECT_EQ(check(ProofRule::MACRO_SR_PRED_ELIM, {px, d_p.eqNode(d_q)}, {}),
            d_q.eqNode(d_x.eqNode(d_y)));
  EXPECT_EQ(check(ProofRule::MACRO_SR_PRED_TRANSFORM, {nn}, {d_p}), d_p);
  EXPECT_TRUE(
      check(ProofRule::MACRO_SR_PRED_TRANSFORM, {nn, d_q}, {d_p}).isNull());
  EXPECT_TRUE(check(ProofRule::MACRO_SR_PRED_TRANSFORM, {d_p}, {d_q}).isNull());
  // A purification skolem is replaced by its term before the comparison.
  Node andPq = d_nm->mkNode(kind::AND, d_p, d_q);
  Node k = SkolemManager::mkPurifySkolem(andPq);
  EXPECT_EQ(check(ProofRule::MACRO_SR_PRED_INTRO, {}, {k.eqNode(andPq)}),
            k.eqNode(andPq));
}

TEST_F(BuiltinProofRuleCheckerTest, StepsNeedingTheRuleDatabaseAreRefused)
{
  // No rule database exists yet: such steps fail rather than read one.
  Node rule = rewriter::mkRewriteRuleNode(ProofRewriteRule::BOOL_NOT_TRUE);
  Node nt = d_nm->mkConst(true).notNode();
  EXPECT_TRUE(check(ProofRule::DSL_REWRITE, {}, {rule}).isNull());
  EXPECT_TRUE(check(ProofRule::ENCODE_EQ_INTRO, {}, {nt}).isNull());
  EXPECT_TRUE(check(ProofRule::ACI_NORM, {}, {nt.eqNode(nt)}).isNull());
}

TEST_F(BuiltinProofRuleCheckerTest, RegistersItsRulesWithTheirTrust)
{
  StatisticsRegistry stats;
  ProofChecker pc(stats, options::ProofCheckMode::EAGER, 0);
  d_checker.registerTo(&pc);
  for (ProofRule r :
       {ProofRule::ASSUME, ProofRule::SCOPE, ProofRule::SUBS,
        ProofRule::EVALUATE, ProofRule::DISTINCT_VALUES, ProofRule::ACI_NORM,
        ProofRule::ABSORB, ProofRule::ITE_EQ, ProofRule::ENCODE_EQ_INTRO,
        ProofRule::DSL_REWRITE, ProofRule::THEORY_REWRITE, ProofRule::LFSC_RULE,
        ProofRule::ALETHE_RULE})
  {
    EXPECT_EQ(pc.checkerFor(r), &d_checker) << r;
    EXPECT_EQ(pc.pedanticLevelOf(r), 0u) << r;
  }
  for (ProofRule r :
       {ProofRule::MACRO_REWRITE, ProofRule::MACRO_SR_EQ_INTRO,
        ProofRule::MACRO_SR_PRED_INTRO, ProofRule::MACRO_SR_PRED_ELIM,
        ProofRule::MACRO_SR_PRED_TRANSFORM, ProofRule::TRUST_THEORY_REWRITE})
  {
    EXPECT_EQ(pc.pedanticLevelOf(r), 4u) << r;
  }
  EXPECT_EQ(pc.pedanticLevelOf(ProofRule::TRUST), 1u);
  EXPECT_EQ(pc.checkerFor(ProofRule::RESOLUTION), nullptr);
}

}  // namespace
}  // namespace quzo::internal::theory::builtin
