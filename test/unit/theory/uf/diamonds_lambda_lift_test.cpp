/*
 * Diamond learning with the proofs of its lemmas, lambda lifting, and the
 * conversion of equality-engine proof records into checked proof steps.
 */
#include <gtest/gtest.h>

#include "proof/cdproof.h"
#include "proof/proof_node.h"
#include "theory/theory.h"
#include "theory/uf/diamonds_proof_generator.h"
#include "theory/uf/eq_proof.h"
#include "theory/uf/lambda_lift.h"
#include "theory/rewrite_proof_env.h"
#include "util/rational.h"

namespace quzo::internal::test
{

using namespace theory;
using namespace theory::uf;

namespace
{

class UfComponentsTest : public ::testing::Test
{
 protected:
  UfComponentsTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    for (const char* n : {"x", "y", "z", "w", "v"})
    {
      d_vars.push_back(d_nm->mkVar(n, d_u, false));
    }
  }
  Node eq(Node a, Node b) { return a.eqNode(b); }
  Node conj(Node a, Node b) { return d_nm->mkNode(kind::AND, a, b); }
  Node disj(Node a, Node b) { return d_nm->mkNode(kind::OR, a, b); }

  NodeManager* d_nm;
  TypeNode d_u;
  std::vector<Node> d_vars;
};

TEST_F(UfComponentsTest, DiamondsAreLearnedAndProved)
{
  RewriteProofEnv te(true, options::ProofMode::FULL_PROOF);
  DiamondsProofGenerator dpg(te.env());
  Node x = d_vars[0], y = d_vars[1], z = d_vars[2], w = d_vars[3],
       v = d_vars[4];
  Node plain = disj(conj(eq(x, y), eq(y, z)), conj(eq(x, w), eq(w, z)));
  Node swapped = disj(conj(eq(y, x), eq(z, y)), conj(eq(w, z), eq(x, w)));
  Node ends = disj(conj(eq(x, y), eq(y, z)), conj(eq(x, w), eq(w, v)));
  Node three = d_nm->mkNode(kind::OR,
                            {conj(eq(x, y), eq(y, z)), conj(eq(x, w), eq(w, z)),
                             conj(eq(x, v), eq(v, z))});
  Node quantified = d_nm->mkNode(
      kind::FORALL,
      d_nm->mkNode(kind::BOUND_VAR_LIST, d_nm->mkBoundVar("q", d_u)), plain);
  struct Case
  {
    Node d_input;
    std::vector<Node> d_expected;
  };
  const Case cases[] = {
      {plain, {d_nm->mkNode(kind::IMPLIES, plain, eq(x, z))}},
      {swapped, {d_nm->mkNode(kind::IMPLIES, swapped, eq(x, z))}},
      {ends, {}},
      {three, {}},
      {quantified, {}},
      // Nested under other connectives, and shared: found once.
      {d_nm->mkNode(kind::AND, plain, d_nm->mkNode(kind::NOT, plain)),
       {d_nm->mkNode(kind::IMPLIES, plain, eq(x, z))}},
  };
  for (const Case& c : cases)
  {
    std::vector<TrustNode> learned;
    dpg.ppStaticLearn(c.d_input, learned);
    std::vector<Node> lemmas;
    for (const TrustNode& t : learned)
    {
      lemmas.push_back(t.getProven());
      EXPECT_EQ(t.getGenerator(), &dpg);
    }
    EXPECT_EQ(lemmas, c.d_expected) << c.d_input;
  }
  // The proofs check and prove the lemma.
  for (Node d : {plain, swapped})
  {
    Node lemma = d_nm->mkNode(kind::IMPLIES, d, eq(x, z));
    std::shared_ptr<ProofNode> pf = dpg.getProofFor(lemma);
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->getResult(), lemma);
    EXPECT_EQ(pf->getRule(), ProofRule::EQ_RESOLVE);
    EXPECT_FALSE(te.checker()->checkProofNode(pf, lemma).isNull());
  }
}

TEST_F(UfComponentsTest, LambdaLifting)
{
  RewriteProofEnv te(false, options::ProofMode::FULL_PROOF);
  LambdaLift ll(te.env());
  TypeNode i = d_nm->integerType();
  Node bx = d_nm->mkBoundVar("x", i);
  Node by = d_nm->mkBoundVar("y", i);
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, bx, by);
  Node lam = d_nm->mkNode(kind::LAMBDA, bvl, d_nm->mkNode(kind::ADD, bx, by));
  Node k = LambdaLift::skolemOfLambda(lam);
  ASSERT_FALSE(k.isNull());
  EXPECT_EQ(k.getType(), lam.getType());
  EXPECT_EQ(
      LambdaLift::liftingAxiom(lam),
      d_nm->mkNode(kind::FORALL, bvl,
                   d_nm->mkNode(kind::APPLY_UF, {k, bx, by})
                       .eqNode(d_nm->mkNode(kind::APPLY_UF, {lam, bx, by}))));
  // Lazy by default: the rewrite, no lemma.
  context::Context* user = te.env().getUserContext();
  user->push();
  std::vector<SkolemLemma> lems;
  TrustNode tn = ll.ppRewrite(lam, lems);
  ASSERT_FALSE(tn.isNull());
  EXPECT_EQ(tn.getProven(), lam.eqNode(k));
  EXPECT_TRUE(lems.empty());
  EXPECT_TRUE(ll.isLambdaSkolem(k));
  EXPECT_EQ(ll.lambdaOfSkolem(k), lam);
  // Once per user context.
  EXPECT_FALSE(ll.liftLambda(lam).isNull());
  EXPECT_TRUE(ll.liftLambda(lam).isNull());
  EXPECT_TRUE(ll.wasLifted(lam));
  user->pop();
  EXPECT_FALSE(ll.isLambdaSkolem(k));
  EXPECT_FALSE(ll.wasLifted(lam));
  EXPECT_FALSE(ll.liftLambda(lam).isNull());
  // A lambda with a free variable, and other terms, are not lifted.
  Node open = d_nm->mkNode(kind::LAMBDA, d_nm->mkNode(kind::BOUND_VAR_LIST, bx),
                           d_nm->mkNode(kind::ADD, bx, by));
  EXPECT_TRUE(ll.ppRewrite(open, lems).isNull());
  EXPECT_TRUE(ll.liftLambda(open).isNull());
  EXPECT_TRUE(ll.wasLifted(open));
  EXPECT_TRUE(ll.ppRewrite(bx, lems).isNull());
  // Sizes: (lambda x. f x) needs lifting, (lambda x. x + c) does not.
  Node f = d_nm->mkVar("f", d_nm->mkFunctionType(i, i), false);
  Node c = d_nm->mkVar("c", i, false);
  Node bx1 = d_nm->mkNode(kind::BOUND_VAR_LIST, bx);
  EXPECT_TRUE(ll.requiresLift(
      d_nm->mkNode(kind::LAMBDA, bx1, d_nm->mkNode(kind::APPLY_UF, f, bx))));
  EXPECT_FALSE(ll.requiresLift(
      d_nm->mkNode(kind::LAMBDA, bx1, d_nm->mkNode(kind::ADD, bx, c))));
}

TEST_F(UfComponentsTest, EagerLiftingAddsTheLemmaOnce)
{
  Options opts;
  opts.write_uf().ufLazyLl = false;
  NodeManager* nm = d_nm;
  Env env(nm, &opts);
  LambdaLift ll(env);
  TypeNode i = nm->integerType();
  Node bx = nm->mkBoundVar("x", i);
  Node lam = nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, bx),
                        nm->mkNode(kind::ADD, bx, bx));
  std::vector<SkolemLemma> lems;
  EXPECT_FALSE(ll.ppRewrite(lam, lems).isNull());
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(lems[0].d_skolem, LambdaLift::skolemOfLambda(lam));
  EXPECT_FALSE(ll.ppRewrite(lam, lems).isNull());
  EXPECT_EQ(lems.size(), 1u);
}

TEST_F(UfComponentsTest, ProofRecordsBecomeCheckedSteps)
{
  RewriteProofEnv te(true, options::ProofMode::FULL_PROOF);
  Node x = d_vars[0], y = d_vars[1];
  Node p = d_nm->mkVar("p", d_nm->booleanType(), false);
  Node t = d_nm->mkConst(true), f = d_nm->mkConst(false);
  auto record = [](uint32_t id, Node n)
  {
    auto r = std::make_shared<eq::EqProof>();
    r->d_id = id;
    r->d_node = n;
    return r;
  };
  struct Case
  {
    std::shared_ptr<eq::EqProof> d_record;
    Node d_result;
  };
  const Case cases[] = {
      {record(eq::REASON_PURE_EQUALITY, eq(x, y)), eq(x, y)},
      {record(eq::REASON_PURE_EQUALITY, eq(p, t)), p},
      {record(eq::REASON_PURE_EQUALITY, eq(f, eq(x, y))), eq(x, y).notNode()},
      {record(eq::REASON_PURE_EQUALITY, p), p},
      {record(eq::REASON_PURE_EQUALITY, p.notNode()), p.notNode()},
      {record(eq::REASON_REFLEXIVITY, x), eq(x, x)},
      {record(eq::REASON_TRANSITIVITY, eq(y, y)), eq(y, y)},
  };
  for (const Case& c : cases)
  {
    CDProof cdp(te.env());
    Node r = c.d_record->addStepsTo(&cdp);
    EXPECT_EQ(r, c.d_result);
    std::shared_ptr<ProofNode> pf = cdp.getProofFor(r);
    EXPECT_EQ(pf->getResult(), r);
  }
  // Transitivity itself is not converted yet: a clear exception.
  auto trans = record(eq::REASON_TRANSITIVITY, eq(x, y));
  trans->d_children.push_back(record(eq::REASON_PURE_EQUALITY, eq(x, y)));
  CDProof cdp(te.env());
  EXPECT_THROW(trans->addStepsTo(&cdp), Exception);
}

}  // namespace
}  // namespace quzo::internal::test
