/*
 * The eager proof generator: proofs stored under the formulas that trust
 * nodes prove, the one-step makers, and entries following the context.
 */
#include <gtest/gtest.h>

#include "proof/eager_proof_generator.h"
#include "proof/proof_env_helper.h"
#include "proof/proof_node.h"
#include "proof/trust_id.h"
#include "rewriter/rewrite_proof_rule.h"

namespace quzo::internal::test
{
namespace
{

using PN = std::shared_ptr<ProofNode>;

class EagerProofGeneratorTest : public ::testing::Test
{
 protected:
  EagerProofGeneratorTest() : d_pe(options::ProofCheckMode::EAGER)
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    d_p = nm->mkVar("p", nm->booleanType(), false);
    d_q = nm->mkVar("q", nm->booleanType(), false);
    TypeNode u = nm->mkSort("U");
    d_a = nm->mkVar("a", u, false);
    d_b = nm->mkVar("b", u, false);
  }
  ProofEnv d_pe;
  Node d_p, d_q, d_a, d_b;
};

TEST_F(EagerProofGeneratorTest, ProofsAreKeyedByTheProvenFormula)
{
  EagerProofGenerator epg(d_pe.env(), nullptr, "epg");
  PN pf = d_pe.pnm()->mkAssume(d_q);
  TrustNode conf = epg.mkTrustNode(d_p, pf, true);
  EXPECT_EQ(conf.getKind(), TrustNodeKind::CONFLICT);
  EXPECT_EQ(conf.getGenerator(), &epg);
  EXPECT_EQ(epg.getProofFor(d_p.notNode()), pf);
  EXPECT_EQ(epg.getProofFor(d_p), nullptr);
  EXPECT_EQ(conf.toProofNode(), pf);
  TrustNode prop = epg.mkTrustedPropagation(d_p, d_q, pf);
  EXPECT_EQ(prop.getKind(), TrustNodeKind::PROP_EXP);
  EXPECT_TRUE(epg.hasProofFor(NodeManager::mkNode(kind::IMPLIES, d_q, d_p)));
  TrustNode rw = epg.mkTrustedRewrite(d_a, d_b, pf);
  EXPECT_EQ(epg.getProofFor(d_a.eqNode(d_b)), pf);
  EXPECT_EQ(rw.getNode(), d_b);
  // A null proof gives the null trust node and stores nothing.
  EXPECT_TRUE(epg.mkTrustNode(d_q, nullptr).isNull());
  EXPECT_TRUE(epg.mkTrustedRewrite(d_b, d_a, PN()).isNull());
  EXPECT_FALSE(epg.hasProofFor(d_q));
  EXPECT_EQ(epg.identify(), "epg");
}

TEST_F(EagerProofGeneratorTest, OneStepMakers)
{
  EagerProofGenerator epg(d_pe.env());
  // Without premises the node is stored under conc whatever it concludes.
  TrustNode t = epg.mkTrustNode(d_p, ProofRule::SPLIT, {}, {d_q});
  ASSERT_FALSE(t.isNull());
  PN stored = epg.getProofFor(d_p);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->getResult(),
            NodeManager::mkNode(kind::OR, d_q, d_q.notNode()));
  TrustNode split = epg.mkTrustNodeSplit(d_q);
  EXPECT_EQ(split.getProven(),
            NodeManager::mkNode(kind::OR, d_q, d_q.notNode()));
  EXPECT_EQ(split.toProofNode()->getRule(), ProofRule::SPLIT);
  EXPECT_EQ(split.toProofNode()->getArguments(), std::vector<Node>{d_q});
  TrustNode tr = epg.mkTrustNodeTrusted(d_p, TrustId::THEORY_LEMMA);
  PN ptr = tr.toProofNode();
  EXPECT_EQ(ptr->getRule(), ProofRule::TRUST);
  EXPECT_EQ(ptr->getArguments()[0],
            mkTrustId(NodeManager::currentNodeManager(), TrustId::THEORY_LEMMA));
  EXPECT_EQ(ptr->getArguments()[1], d_p);
  TrustNode trc = epg.mkTrustNodeTrusted(d_q, TrustId::DIAMONDS, {}, {}, true);
  EXPECT_EQ(trc.toProofNode()->getResult(), d_q.notNode());
  // A step that does not check gives the null trust node.
  EXPECT_TRUE(epg.mkTrustNode(d_p, ProofRule::ARRAYS_EXT, {}, {}).isNull());
}

TEST_F(EagerProofGeneratorTest, PremisesAreClosedByAScope)
{
  EagerProofGenerator epg(d_pe.env());
  Node conj = NodeManager::mkNode(kind::AND, d_p, d_q);
  TrustNode t = epg.mkTrustNode(conj, ProofRule::AND_INTRO, {d_p, d_q}, {});
  ASSERT_FALSE(t.isNull());
  EXPECT_EQ(t.getKind(), TrustNodeKind::LEMMA);
  EXPECT_EQ(t.getProven(), NodeManager::mkNode(kind::IMPLIES, conj, conj));
  PN pf = t.toProofNode();
  EXPECT_EQ(pf->getRule(), ProofRule::SCOPE);
  EXPECT_TRUE(pf->hasNoFreeAssumptions());
  // A step refused under its premises stores nothing: the premise would
  // otherwise stand for the conclusion itself.
  EXPECT_TRUE(
      epg.mkTrustNode(d_a.eqNode(d_b), ProofRule::SYMM, {d_p}, {}).isNull());
}

TEST_F(EagerProofGeneratorTest, RewritesByRule)
{
  EagerProofGenerator epg(d_pe.env());
  TrustNode t = epg.mkTrustedRewrite(d_a, d_b, ProofRewriteRule::BETA_REDUCE);
  ASSERT_FALSE(t.isNull());
  PN pf = epg.getProofFor(d_a.eqNode(d_b));
  EXPECT_EQ(pf->getRule(), ProofRule::THEORY_REWRITE);
  EXPECT_EQ(pf->getArguments(),
            (std::vector<Node>{
                rewriter::mkRewriteRuleNode(ProofRewriteRule::BETA_REDUCE),
                d_a.eqNode(d_b)}));
  // A one-step rewrite that does not check stores no assumption of it.
  EXPECT_TRUE(epg.mkTrustedRewrite(d_b, d_a, ProofRule::REFL, {d_b}).isNull());
  EXPECT_FALSE(epg.hasProofFor(d_b.eqNode(d_a)));
}

TEST_F(EagerProofGeneratorTest, EntriesFollowTheContext)
{
  context::Context* ctx = d_pe.ctx();
  EagerProofGenerator epg(d_pe.env(), ctx);
  PN p1 = d_pe.pnm()->mkAssume(d_p);
  PN p2 = d_pe.pnm()->mkAssume(d_q);
  epg.setProofFor(d_p, p1);
  ctx->push();
  epg.setProofFor(d_p, p2);
  epg.setProofForLemma(d_q, p2);
  EXPECT_EQ(epg.getProofFor(d_p), p2);
  ctx->pop();
  EXPECT_EQ(epg.getProofFor(d_p), p1);
  EXPECT_FALSE(epg.hasProofFor(d_q));
}

}  // namespace
}  // namespace quzo::internal::test
