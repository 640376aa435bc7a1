/*
 * Context-dependent proofs: placeholders completed in place, the overwrite
 * policies, automatic symmetry, refused steps, rollback with the context,
 * and whole proofs added by copy or by sharing.
 */
#include <gtest/gtest.h>

#include "proof/cdproof.h"
#include "proof/proof_env_helper.h"
#include "proof/proof_node.h"
#include "proof/trust_id.h"
#include "rewriter/rewrite_proof_rule.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

using PN = std::shared_ptr<ProofNode>;
using Mode = options::ProofCheckMode;

class CDProofTest : public ::testing::Test
{
 protected:
  CDProofTest() : d_pe(Mode::EAGER)
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    TypeNode u = nm->mkSort("U");
    d_a = nm->mkVar("a", u, false);
    d_b = nm->mkVar("b", u, false);
    d_c = nm->mkVar("c", u, false);
    d_ab = d_a.eqNode(d_b);
    d_ba = d_b.eqNode(d_a);
    d_bc = d_b.eqNode(d_c);
    d_ac = d_a.eqNode(d_c);
    d_ca = d_c.eqNode(d_a);
  }
  ProofEnv d_pe;
  Node d_a, d_b, d_c, d_ab, d_ba, d_bc, d_ac, d_ca;
};

TEST_F(CDProofTest, SymmetricFacts)
{
  EXPECT_EQ(CDProof::getSymmFact(d_ab), d_ba);
  EXPECT_EQ(CDProof::getSymmFact(d_ab.notNode()), d_ba.notNode());
  EXPECT_TRUE(CDProof::getSymmFact(d_a.eqNode(d_a)).isNull());
  EXPECT_TRUE(CDProof::getSymmFact(d_a.eqNode(d_a).notNode()).isNull());
  EXPECT_TRUE(CDProof::getSymmFact(d_ab.notNode().notNode()).isNull());
  EXPECT_TRUE(CDProof::isSame(d_ab, d_ba));
  EXPECT_TRUE(CDProof::isSame(d_ab.notNode(), d_ba.notNode()));
  EXPECT_TRUE(CDProof::isSame(d_ab, d_ab));
  EXPECT_FALSE(CDProof::isSame(d_ab, d_ba.notNode()));
  EXPECT_FALSE(CDProof::isSame(d_ab, d_ac));
}

TEST_F(CDProofTest, PlaceholdersAreCompletedInPlace)
{
  CDProof cdp(d_pe.env());
  PN pab = cdp.getProofFor(d_ab);
  EXPECT_EQ(pab->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(cdp.getProofFor(d_ab), pab);
  EXPECT_FALSE(cdp.hasStep(d_ab));
  // A proof built on the placeholder sees the later step.
  ASSERT_TRUE(cdp.addStep(d_ac, ProofRule::TRANS, {d_ab, d_bc}, {}));
  PN pac = cdp.getProofFor(d_ac);
  EXPECT_EQ(pac->getChildren()[0], pab);
  ASSERT_TRUE(cdp.addTrustedStep(d_ab, TrustId::THEORY_LEMMA, {}, {}, false));
  EXPECT_EQ(pac->getChildren()[0]->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pab->getArguments(),
            (std::vector<Node>{NodeManager::currentNodeManager()->mkConstInt(Rational(2)), d_ab}));
  EXPECT_TRUE(cdp.hasStep(d_ab));
  EXPECT_FALSE(cdp.hasStep(d_bc));
  EXPECT_EQ(cdp.identify(), "CDProof");
}

TEST_F(CDProofTest, OverwritePolicies)
{
  struct Case
  {
    CDPOverwrite policy;
    bool storedIsReal;
    ProofRule newRule;
    bool replaced;
  };
  using O = CDPOverwrite;
  for (const Case& c : {Case{O::ALWAYS, true, ProofRule::SYMM, true},
                        Case{O::ALWAYS, false, ProofRule::SYMM, true},
                        Case{O::ASSUME_ONLY, false, ProofRule::SYMM, true},
                        Case{O::ASSUME_ONLY, false, ProofRule::ASSUME, false},
                        Case{O::ASSUME_ONLY, true, ProofRule::SYMM, false},
                        Case{O::NEVER, false, ProofRule::SYMM, false},
                        Case{O::NEVER, true, ProofRule::SYMM, false}})
  {
    CDProof cdp(d_pe.env(), nullptr, "CDProof", false);
    if (c.storedIsReal)
    {
      ASSERT_TRUE(cdp.addTrustedStep(d_ab, TrustId::DIAMONDS, {}, {}));
    }
    PN stored = cdp.getProofFor(d_ab);
    ProofRule before = stored->getRule();
    std::vector<Node> args;
    std::vector<Node> children{d_ba};
    if (c.newRule == ProofRule::ASSUME)
    {
      children.clear();
      args.push_back(d_ab);
    }
    EXPECT_TRUE(cdp.addStep(d_ab, c.newRule, children, args, false, c.policy));
    // The stored node object never changes, only its step.
    EXPECT_EQ(cdp.getProofFor(d_ab), stored);
    EXPECT_EQ(stored->getRule(), c.replaced ? c.newRule : before)
        << c.policy << " " << c.storedIsReal;
    // A step that stays adds no placeholders for its children.
    if (!c.replaced)
    {
      EXPECT_FALSE(cdp.hasStep(d_ba));
    }
  }
}

TEST_F(CDProofTest, AutomaticSymmetry)
{
  CDProof cdp(d_pe.env());
  ASSERT_TRUE(cdp.addTrustedStep(d_ab, TrustId::DIAMONDS, {}, {}));
  PN pba = cdp.getProofFor(d_ba);
  EXPECT_EQ(pba->getRule(), ProofRule::SYMM);
  EXPECT_EQ(pba->getResult(), d_ba);
  EXPECT_TRUE(cdp.hasStep(d_ba));
  // Only a placeholder for c = a: a SYMM over it, which is no step.
  PN pca = cdp.getProofFor(d_ca);
  PN pac = cdp.getProofFor(d_ac);
  EXPECT_EQ(pac->getRule(), ProofRule::SYMM);
  EXPECT_EQ(pac->getChildren()[0], pca);
  EXPECT_FALSE(cdp.hasStep(d_ac));
  // A real step for a = c turns the placeholder of c = a into SYMM of it.
  ASSERT_TRUE(cdp.addStep(d_ac, ProofRule::TRANS, {d_ab, d_bc}, {}));
  EXPECT_EQ(pca->getRule(), ProofRule::SYMM);
  EXPECT_TRUE(cdp.hasStep(d_ca));
  // Without automatic symmetry nothing is linked.
  CDProof plain(d_pe.env(), nullptr, "plain", false);
  ASSERT_TRUE(plain.addTrustedStep(d_ab, TrustId::DIAMONDS, {}, {}));
  EXPECT_FALSE(plain.hasStep(d_ba));
  EXPECT_EQ(plain.getProofFor(d_ba)->getRule(), ProofRule::ASSUME);
}

TEST_F(CDProofTest, SymmetryOfAnAssumptionAddsNothing)
{
  CDProof cdp(d_pe.env());
  EXPECT_TRUE(cdp.addStep(d_ba, ProofRule::SYMM, {d_ab}, {}));
  EXPECT_FALSE(cdp.hasStep(d_ab));
  EXPECT_FALSE(cdp.hasStep(d_ba));
  PN pba = cdp.getProofFor(d_ba);
  EXPECT_EQ(pba->getRule(), ProofRule::SYMM);
  EXPECT_EQ(pba->getChildren()[0]->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(pba->getChildren()[0]->getResult(), d_ab);
  // A SYMM step whose premise is not the symmetric fact is checked, and
  // refused, even though the premise is a placeholder.
  EXPECT_FALSE(cdp.addStep(d_bc, ProofRule::SYMM, {d_ab}, {}));
  EXPECT_FALSE(cdp.hasStep(d_bc));
}

TEST_F(CDProofTest, RefusedSteps)
{
  CDProof cdp(d_pe.env());
  // A missing child with ensureChildren: false, and no placeholder made.
  EXPECT_FALSE(cdp.addStep(d_ac, ProofRule::TRANS, {d_ab, d_bc}, {}, true));
  EXPECT_EQ(cdp.getProofFor(d_ac)->getRule(), ProofRule::ASSUME);
  // A step that does not prove the fact: false, the placeholder stays.
  PN pac = cdp.getProofFor(d_ac);
  EXPECT_FALSE(cdp.addStep(d_ac, ProofRule::TRANS, {d_ab, d_ba}, {}));
  EXPECT_EQ(pac->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(cdp.getProofFor(d_ac), pac);
  // Likewise for a fact with no entry, and for a rule with no checker.
  EXPECT_FALSE(cdp.addStep(d_bc, ProofRule::REFL, {}, {d_b}));
  EXPECT_FALSE(cdp.hasStep(d_bc));
  EXPECT_FALSE(cdp.addStep(d_bc, ProofRule::ARRAYS_EXT, {}, {}));
  // A theory rewrite step needs an equality.
  EXPECT_FALSE(
      cdp.addTheoryRewriteStep(d_ab.notNode(), ProofRewriteRule::BETA_REDUCE));
  ASSERT_TRUE(cdp.addTheoryRewriteStep(d_bc, ProofRewriteRule::BETA_REDUCE));
  EXPECT_EQ(
      cdp.getProofFor(d_bc)->getArguments(),
      (std::vector<Node>{
          rewriter::mkRewriteRuleNode(ProofRewriteRule::BETA_REDUCE), d_bc}));
}

TEST_F(CDProofTest, EntriesFollowTheContext)
{
  context::Context* ctx = d_pe.ctx();
  CDProof cdp(d_pe.env(), ctx);
  PN pab = cdp.getProofFor(d_ab);
  ctx->push();
  ASSERT_TRUE(cdp.addTrustedStep(d_ab, TrustId::DIAMONDS, {}, {}));
  ASSERT_TRUE(cdp.addTrustedStep(d_bc, TrustId::DIAMONDS, {}, {}));
  EXPECT_TRUE(cdp.hasStep(d_bc));
  ctx->pop();
  // The new entry is gone; the in-place update of the old one stays.
  EXPECT_FALSE(cdp.hasStep(d_bc));
  EXPECT_EQ(cdp.getProofFor(d_bc)->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(cdp.getProofFor(d_ab), pab);
  EXPECT_EQ(pab->getRule(), ProofRule::TRUST);
  // Without a context, entries survive pops of the environment's context.
  CDProof own(d_pe.env());
  ctx->push();
  ASSERT_TRUE(own.addTrustedStep(d_ab, TrustId::DIAMONDS, {}, {}));
  ctx->pop();
  EXPECT_TRUE(own.hasStep(d_ab));
}

TEST_F(CDProofTest, CopyModeAddsEveryStepOnce)
{
  ProofNodeManager* pnm = d_pe.pnm();
  PN aab = pnm->mkAssume(d_ab);
  PN sym = pnm->mkSymm(aab);
  PN back = pnm->mkSymm(sym, d_ab);  // the premise itself
  ASSERT_EQ(back, aab);
  PN t = pnm->mkNode(ProofRule::TRANS, {aab, pnm->mkAssume(d_bc)}, {}, d_ac);
  CDProof cdp(d_pe.env());
  ASSERT_TRUE(cdp.addTrustedStep(d_ab, TrustId::DIAMONDS, {}, {}));
  EXPECT_TRUE(cdp.addProof(t, CDPOverwrite::ASSUME_ONLY, true));
  PN pac = cdp.getProofFor(d_ac);
  EXPECT_NE(pac, t);
  // The real step of a = b stays, and the copied step is built on it.
  EXPECT_EQ(pac->getChildren()[0]->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pac->getChildren()[1]->getRule(), ProofRule::ASSUME);
}

TEST_F(CDProofTest, CopyModeKeepsTheStepsThatCheck)
{
  ProofEnv lazyEnv(Mode::LAZY);
  ProofNodeManager* pnm = lazyEnv.pnm();
  // A step taken on trust that does not check: TRANS of a = b and b = a
  // claimed to prove a = c.
  PN bad = pnm->mkNode(ProofRule::TRANS,
                       {pnm->mkAssume(d_ab), pnm->mkAssume(d_ba)}, {}, d_ac);
  ASSERT_NE(bad, nullptr);
  PN top = pnm->mkNode(ProofRule::AND_INTRO, {bad, pnm->mkAssume(d_bc)}, {});
  // Copying into an eagerly checked proof refuses it, and its parent too.
  CDProof cdp(d_pe.env());
  EXPECT_FALSE(cdp.addProof(top, CDPOverwrite::ASSUME_ONLY, true));
  EXPECT_FALSE(cdp.hasStep(d_ac));
  EXPECT_FALSE(cdp.hasStep(top->getResult()));
  EXPECT_TRUE(CDProof::isAssumption(cdp.getProofFor(d_ab).get()));
}

TEST_F(CDProofTest, ShareModeStoresTheGivenNode)
{
  ProofNodeManager* pnm = d_pe.pnm();
  PN q = pnm->mkTrustedNode(TrustId::DIAMONDS, {}, {}, d_ab);
  PN s = pnm->mkSymm(q);
  {
    CDProof cdp(d_pe.env());
    EXPECT_TRUE(cdp.addProof(q));
    EXPECT_EQ(cdp.getProofFor(d_ab), q);
  }
  {
    // With symmetry the SYMM on top is removed: q goes under a = b.
    CDProof cdp(d_pe.env());
    EXPECT_TRUE(cdp.addProof(s));
    EXPECT_EQ(cdp.getProofFor(d_ab), q);
    PN pba = cdp.getProofFor(d_ba);
    EXPECT_NE(pba, s);
    EXPECT_EQ(pba->getChildren()[0], q);
  }
  {
    CDProof cdp(d_pe.env(), nullptr, "plain", false);
    EXPECT_TRUE(cdp.addProof(s));
    EXPECT_EQ(cdp.getProofFor(d_ba), s);
  }
  {
    // A placeholder already used elsewhere takes the top step in place; a
    // real step stays under ASSUME_ONLY.
    CDProof cdp(d_pe.env());
    PN ph = cdp.getProofFor(d_ab);
    EXPECT_TRUE(cdp.addProof(q));
    EXPECT_EQ(cdp.getProofFor(d_ab), ph);
    EXPECT_EQ(ph->getRule(), ProofRule::TRUST);
    PN other = pnm->mkNode(ProofRule::SYMM, {pnm->mkAssume(d_ba)}, {});
    EXPECT_TRUE(cdp.addProof(other));
    EXPECT_EQ(ph->getRule(), ProofRule::TRUST);
  }
}

TEST_F(CDProofTest, ShareModeRefusesCyclicSymmetryChains)
{
  ProofEnv lazyEnv(Mode::LAZY);
  ProofNodeManager* pnm = lazyEnv.pnm();
  PN x = pnm->mkAssume(d_ab);
  PN y = pnm->mkNode(ProofRule::SYMM, {x}, {});
  // x becomes SYMM(y): a cycle of two SYMM steps (not tested in lazy mode).
  ASSERT_TRUE(pnm->updateNode(x.get(), ProofRule::SYMM, {y}, {}));
  CDProof cdp(lazyEnv.env());
  EXPECT_DEATH(cdp.addProof(y),
               "Cyclic proof encountered when cancelling symmetry steps "
               "during addProof");
  pnm->updateNode(x.get(), ProofRule::ASSUME, {}, {d_ab});
}

}  // namespace
}  // namespace quzo::internal::test
