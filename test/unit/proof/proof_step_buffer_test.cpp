/*
 * Proof step buffers: uniqueness and symmetry of recorded facts, checked
 * steps, trusted steps, clause normalisation, the substitution-and-rewrite
 * steps against the real built-in checker, and copying a buffer into a
 * context-dependent proof.
 */
#include "proof/proof_step_buffer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "proof/cdproof.h"
#include "proof/proof_env_helper.h"
#include "proof/theory_proof_step_buffer.h"
#include "proof/trust_id.h"
#include "theory/rewrite_proof_env.h"

namespace quzo::internal::test
{
namespace
{

using Mode = options::ProofCheckMode;

class ProofStepBufferTest : public ::testing::Test
{
 protected:
  ProofStepBufferTest() : d_pe(Mode::EAGER)
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    TypeNode u = nm->mkSort("U");
    d_a = nm->mkVar("a", u, true);
    d_b = nm->mkVar("b", u, true);
    d_ab = d_a.eqNode(d_b);
    d_ba = d_b.eqNode(d_a);
    d_p = nm->mkVar("p", nm->booleanType(), true);
    d_q = nm->mkVar("q", nm->booleanType(), true);
  }
  /** The rules of the buffered steps, in order. */
  static std::vector<ProofRule> rules(const ProofStepBuffer& psb)
  {
    std::vector<ProofRule> rs;
    for (const auto& s : psb.getSteps()) rs.push_back(s.second.d_rule);
    return rs;
  }
  ProofEnv d_pe;
  Node d_a, d_b, d_ab, d_ba, d_p, d_q;
};

TEST_F(ProofStepBufferTest, UniquenessAndSymmetryOfFacts)
{
  Node aa = d_a.eqNode(d_a);
  struct Case
  {
    bool d_unique;
    bool d_autoSym;
    std::vector<Node> d_facts;
    std::vector<bool> d_added;
  };
  const Case cases[] = {
      {false, true, {d_ab, d_ab, d_ba}, {true, true, true}},
      {true, false, {d_ab, d_ab, d_ba}, {true, false, true}},
      {true, true, {d_ab, d_ba, aa, aa}, {true, false, true, false}},
  };
  for (const Case& c : cases)
  {
    ProofStepBuffer psb(nullptr, c.d_unique, c.d_autoSym);
    std::vector<bool> added;
    for (const Node& f : c.d_facts)
    {
      added.push_back(psb.addStep(ProofRule::TRUST, {}, {}, f));
    }
    EXPECT_EQ(added, c.d_added) << c.d_unique << c.d_autoSym;
    size_t n = 0;
    for (bool b : c.d_added) n += b ? 1 : 0;
    EXPECT_EQ(psb.getNumSteps(), n);
  }
  // A popped fact may come again; its symmetric form stays recorded.
  ProofStepBuffer psb(nullptr, true, true);
  EXPECT_TRUE(psb.addStep(ProofRule::TRUST, {}, {}, d_ab));
  psb.popStep();
  EXPECT_EQ(psb.getNumSteps(), 0u);
  EXPECT_FALSE(psb.addStep(ProofRule::TRUST, {}, {}, d_ba));
  EXPECT_TRUE(psb.addStep(ProofRule::TRUST, {}, {}, d_ab));
  psb.clear();
  psb.popStep();
  EXPECT_EQ(psb.getNumSteps(), 0u);
  EXPECT_TRUE(psb.addStep(ProofRule::TRUST, {}, {}, d_ba));
}

TEST_F(ProofStepBufferTest, TriedStepsAreCheckedFirst)
{
  ProofStepBuffer none;
  bool added = true;
  EXPECT_TRUE(none.tryStep(added, ProofRule::SYMM, {d_ab}, {}, d_ba).isNull());
  EXPECT_FALSE(added);
  EXPECT_EQ(none.getNumSteps(), 0u);

  ProofStepBuffer psb(d_pe.checker(), true, false);
  EXPECT_EQ(psb.tryStep(added, ProofRule::SYMM, {d_ab}, {}), d_ba);
  EXPECT_TRUE(added);
  // A repetition: the conclusion, but nothing appended.
  EXPECT_EQ(psb.tryStep(added, ProofRule::SYMM, {d_ab}, {}), d_ba);
  EXPECT_FALSE(added);
  // An expectation the step does not meet.
  EXPECT_TRUE(psb.tryStep(ProofRule::SYMM, {d_ab}, {}, d_ab).isNull());
  EXPECT_EQ(psb.getNumSteps(), 1u);
  EXPECT_EQ(psb.getSteps()[0].first, d_ba);
}

TEST_F(ProofStepBufferTest, TrustedStepsAndPrinting)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  ProofStepBuffer psb;
  EXPECT_TRUE(psb.addTrustedStep(TrustId::SUBS_EQ, {}, {d_p}, d_ab));
  const ProofStep& s = psb.getSteps()[0].second;
  EXPECT_EQ(s.d_rule, ProofRule::TRUST);
  EXPECT_EQ(s.d_args,
            (std::vector<Node>{mkTrustId(nm, TrustId::SUBS_EQ), d_ab, d_p}));
  std::ostringstream withArgs, bare, children;
  withArgs << ProofStep(ProofRule::REFL, {}, {d_a});
  bare << ProofStep(ProofRule::REFL, {}, {});
  children << ProofStep(ProofRule::SYMM, {d_ab}, {});
  EXPECT_EQ(withArgs.str(), "(step REFL :args a)");
  EXPECT_EQ(bare.str(), "(step REFL)");
  EXPECT_EQ(children.str(), "(step SYMM (= a b))");
}

TEST_F(ProofStepBufferTest, ClauseNormalisation)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node p = d_p, q = d_q;
  Node nnp = p.notNode().notNode();
  auto orOf = [nm](std::vector<Node> v) { return nm->mkNode(kind::OR, v); };
  using R = ProofRule;
  struct Case
  {
    Node d_in;
    Node d_out;
    std::vector<ProofRule> d_rules;
  };
  const Case cases[] = {
      {nnp, p, {R::NOT_NOT_ELIM}},
      {p.notNode(), p.notNode(), {}},
      {orOf({q, p, q}),
       orOf({p, q}),
       {R::REFL, R::REFL, R::REFL, R::FACTORING, R::REORDERING}},
      {orOf({q, nnp}),
       orOf({p, q}),
       {R::REFL, R::MACRO_SR_PRED_INTRO, R::NARY_CONG, R::EQ_RESOLVE,
        R::REORDERING}},
      {orOf({p, nnp}),
       p,
       {R::REFL, R::MACRO_SR_PRED_INTRO, R::NARY_CONG, R::EQ_RESOLVE,
        R::FACTORING}},
      {orOf({p, p}), p, {R::REFL, R::REFL, R::FACTORING}},
      {orOf({p, q}), orOf({p, q}), {R::REFL, R::REFL}},
  };
  for (const Case& c : cases)
  {
    TheoryProofStepBuffer psb;
    EXPECT_EQ(psb.factorReorderElimDoubleNeg(c.d_in), c.d_out) << c.d_in;
    EXPECT_EQ(rules(psb), c.d_rules) << c.d_in;
  }
}

TEST(TheoryProofStepBufferTest, SubstitutionAndRewriteSteps)
{
  RewriteProofEnv te(true);
  NodeManager* nm = te.nm();
  Node p = nm->mkVar("p", nm->booleanType(), true);
  Node q = nm->mkVar("q", nm->booleanType(), true);
  Node nnp = p.notNode().notNode();
  TheoryProofStepBuffer psb(te.checker(), false, true);
  EXPECT_TRUE(psb.applyEqIntro(nnp, p, {}));
  // Another target: the step proves (= nnp p) and is taken back.
  EXPECT_FALSE(psb.applyEqIntro(nnp, q, {}));
  EXPECT_EQ(psb.getNumSteps(), 1u);
  // By substitution: q = p turns (and q p) into p.
  Node qp = nm->mkNode(kind::AND, q, p);
  EXPECT_TRUE(psb.applyEqIntro(qp, p, {q.eqNode(p)}));
  EXPECT_EQ(psb.getNumSteps(), 2u);
  // Symmetric facts need no step; others a checked transformation.
  EXPECT_TRUE(psb.applyPredTransform(p.eqNode(q), q.eqNode(p), {}));
  EXPECT_EQ(psb.getNumSteps(), 2u);
  EXPECT_TRUE(psb.applyPredTransform(nnp, p, {}));
  EXPECT_FALSE(psb.applyPredTransform(p, q, {}));
  EXPECT_EQ(psb.getNumSteps(), 3u);
  // A step concluding its own source is not kept.
  EXPECT_EQ(psb.applyPredElim(p, {}), p);
  EXPECT_EQ(psb.getNumSteps(), 3u);
  EXPECT_EQ(psb.applyPredElim(nnp, {}), p);
  EXPECT_EQ(psb.getNumSteps(), 4u);
  // Method identifiers follow the target, trailing defaults left out.
  psb.clear();
  psb.applyPredIntro(p.orNode(nm->mkConst(true)), {}, MethodId::SB_DEFAULT,
                     MethodId::SBA_SEQUENTIAL, MethodId::RW_EXT_REWRITE);
  ASSERT_EQ(psb.getNumSteps(), 1u);
  EXPECT_EQ(psb.getSteps()[0].second.d_args,
            (std::vector<Node>{p.orNode(nm->mkConst(true)),
                               mkMethodId(nm, MethodId::SB_DEFAULT),
                               mkMethodId(nm, MethodId::SBA_SEQUENTIAL),
                               mkMethodId(nm, MethodId::RW_EXT_REWRITE)}));
}

TEST_F(ProofStepBufferTest, CopiedIntoAProofUntilAStepIsRefused)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node c = nm->mkVar("c", d_a.getType(), true);
  ProofStepBuffer psb;
  psb.addStep(ProofRule::REFL, {}, {d_a}, d_a.eqNode(d_a));
  psb.addStep(ProofRule::REFL, {}, {d_a}, d_b.eqNode(d_b));
  psb.addStep(ProofRule::REFL, {}, {c}, c.eqNode(c));
  CDProof cdp(d_pe.env());
  EXPECT_FALSE(cdp.addSteps(psb));
  EXPECT_TRUE(cdp.hasStep(d_a.eqNode(d_a)));
  EXPECT_FALSE(cdp.hasStep(d_b.eqNode(d_b)));
  EXPECT_FALSE(cdp.hasStep(c.eqNode(c)));
  EXPECT_TRUE(cdp.addSteps(ProofStepBuffer()));
}

}  // namespace
}  // namespace quzo::internal::test
