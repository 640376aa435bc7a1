/*
 * Lazy proofs: placeholders filled from registered generators on request,
 * steps taking precedence, symmetric registrations, registrations following
 * the context, and the cache of examined nodes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "proof/lazy_cdproof.h"
#include "proof/proof_env_helper.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"

namespace quzo::internal::test
{
namespace
{

using PN = std::shared_ptr<ProofNode>;
using Mode = options::ProofCheckMode;

/** Proves the facts of its table by TRUST steps, counting requests. */
class TrustGenerator : public ProofGenerator
{
 public:
  TrustGenerator(ProofNodeManager* pnm, const std::string& name)
      : d_pnm(pnm), d_name(name)
  {
  }
  std::shared_ptr<ProofNode> getProofFor(Node f) override
  {
    ++d_asked[f];
    auto it = d_proofs.find(f);
    if (it != d_proofs.end())
    {
      return it->second;
    }
    if (d_facts.count(f) == 0)
    {
      return nullptr;
    }
    PN p = d_pnm->mkTrustedNode(TrustId::DIAMONDS, {}, {}, f);
    d_proofs[f] = p;
    return p;
  }
  std::string identify() const override { return d_name; }

  ProofNodeManager* d_pnm;
  std::string d_name;
  std::set<Node> d_facts;
  std::map<Node, PN> d_proofs;
  std::map<Node, int> d_asked;
};

class LazyCDProofTest : public ::testing::Test
{
 protected:
  LazyCDProofTest()
      : d_pe(Mode::EAGER), d_g1(d_pe.pnm(), "g1"), d_g2(d_pe.pnm(), "g2")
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
  }
  ProofEnv d_pe;
  TrustGenerator d_g1;
  TrustGenerator d_g2;
  Node d_a, d_b, d_c, d_ab, d_ba, d_bc, d_ac;
};

TEST_F(LazyCDProofTest, WithoutGeneratorsItIsACDProof)
{
  LazyCDProof lp(d_pe.env());
  EXPECT_FALSE(lp.hasAnyGenerator());
  PN p = lp.getProofFor(d_ab);
  EXPECT_EQ(p->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(lp.getProofFor(d_ab), p);
}

TEST_F(LazyCDProofTest, GeneratorsFillPlaceholdersInPlace)
{
  d_g1.d_facts = {d_ab, d_bc};
  LazyCDProof lp(d_pe.env());
  lp.addLazyStep(d_ab, &d_g1);
  lp.addLazyStep(d_bc, &d_g1);
  EXPECT_EQ(d_g1.d_asked.size(), 0u);
  // A placeholder deep inside the proof is filled as well.
  ASSERT_TRUE(lp.addStep(d_ac, ProofRule::TRANS, {d_ab, d_bc}, {}));
  PN ph = lp.getProofFor(d_ab);
  PN pac = lp.getProofFor(d_ac);
  EXPECT_EQ(ph->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pac->getChildren()[0], ph);
  EXPECT_EQ(pac->getChildren()[1]->getRule(), ProofRule::TRUST);
  EXPECT_TRUE(pac->hasNoFreeAssumptions());
  // Asking again neither changes the node nor asks the generator again.
  EXPECT_EQ(lp.getProofFor(d_ab), ph);
  EXPECT_EQ(d_g1.d_asked[d_ab], 1);
}

TEST_F(LazyCDProofTest, StepsTakePrecedence)
{
  d_g1.d_facts = {d_bc};
  LazyCDProof lp(d_pe.env());
  lp.addLazyStep(d_bc, &d_g1);
  ASSERT_TRUE(lp.addStep(d_bc, ProofRule::TRANS, {d_ba, d_ac}, {}));
  EXPECT_EQ(lp.getProofFor(d_bc)->getRule(), ProofRule::TRANS);
  EXPECT_EQ(d_g1.d_asked.count(d_bc), 0u);
}

TEST_F(LazyCDProofTest, RegistrationsAndOverwriting)
{
  context::Context* ctx = d_pe.ctx();
  d_g1.d_facts = {d_ab};
  d_g2.d_facts = {d_ab};
  {
    LazyCDProof lp(d_pe.env(), nullptr, ctx, "lp", true, false);
    lp.addLazyStep(d_ab, &d_g1);
    lp.addLazyStep(d_ab, &d_g2);
    lp.getProofFor(d_ab);
    EXPECT_EQ(d_g1.d_asked[d_ab], 1);
    EXPECT_EQ(d_g2.d_asked.count(d_ab), 0u);
  }
  d_g1.d_asked.clear();
  {
    LazyCDProof lp(d_pe.env(), nullptr, ctx, "lp", true, false);
    lp.addLazyStep(d_ab, &d_g1);
    ctx->push();
    lp.addLazyStep(d_ab, &d_g2, TrustId::NONE, false, "ctx", true);
    lp.getProofFor(d_ab);
    EXPECT_EQ(d_g2.d_asked[d_ab], 1);
    EXPECT_EQ(d_g1.d_asked.count(d_ab), 0u);
    ctx->pop();
    // The entry made at the popped level is gone; the first registration
    // is back.
    lp.getProofFor(d_ab);
    EXPECT_EQ(d_g1.d_asked[d_ab], 1);
  }
}

TEST_F(LazyCDProofTest, SymmetricRegistrations)
{
  d_g1.d_facts = {d_ba};
  {
    LazyCDProof lp(d_pe.env());
    lp.addLazyStep(d_ba, &d_g1);
    EXPECT_TRUE(lp.hasGenerator(d_ab));
    PN p = lp.getProofFor(d_ab);
    EXPECT_EQ(d_g1.d_asked[d_ba], 1);
    EXPECT_EQ(p->getRule(), ProofRule::SYMM);
    EXPECT_EQ(p->getChildren()[0], d_g1.d_proofs[d_ba]);
    EXPECT_TRUE(p->hasNoFreeAssumptions());
  }
  {
    // A generated SYMM over a proof of the fact itself: the placeholder
    // takes the inner step.
    ProofNodeManager* pnm = d_pe.pnm();
    PN inner = pnm->mkTrustedNode(TrustId::DIAMONDS, {}, {}, d_ab);
    d_g2.d_proofs[d_ba] = pnm->mkNode(ProofRule::SYMM, {inner}, {});
    LazyCDProof lp(d_pe.env());
    lp.addLazyStep(d_ba, &d_g2);
    PN p = lp.getProofFor(d_ab);
    EXPECT_EQ(p->getRule(), ProofRule::TRUST);
  }
  {
    // Without automatic symmetry the symmetric registration is not asked,
    // although it counts for hasGenerator.
    d_g1.d_asked.clear();
    LazyCDProof lp(d_pe.env(), nullptr, nullptr, "lp", false);
    lp.addLazyStep(d_ba, &d_g1);
    EXPECT_TRUE(lp.hasGenerator(d_ab));
    EXPECT_EQ(lp.getProofFor(d_ab)->getRule(), ProofRule::ASSUME);
    EXPECT_EQ(d_g1.d_asked.count(d_ba), 0u);
    // The default generator is asked instead.
    d_g2.d_facts = {d_ab};
    LazyCDProof withDefault(d_pe.env(), &d_g2, nullptr, "lp", false);
    withDefault.addLazyStep(d_ba, &d_g1);
    EXPECT_EQ(withDefault.getProofFor(d_ab)->getRule(), ProofRule::TRUST);
  }
}

TEST_F(LazyCDProofTest, DecliningGeneratorsLeaveThePlaceholder)
{
  // d_g1 knows nothing; d_g2 proves b = c when asked for a = b.
  LazyCDProof lp(d_pe.env());
  lp.addLazyStep(d_ab, &d_g1);
  EXPECT_EQ(lp.getProofFor(d_ab)->getRule(), ProofRule::ASSUME);
  d_g2.d_facts = {d_bc};
  d_g2.d_proofs[d_ac] =
      d_pe.pnm()->mkTrustedNode(TrustId::DIAMONDS, {}, {}, d_bc);
  LazyCDProof lp2(d_pe.env());
  lp2.addLazyStep(d_ac, &d_g2);
  PN p = lp2.getProofFor(d_ac);
  EXPECT_EQ(p->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(p->getResult(), d_ac);
}

TEST_F(LazyCDProofTest, ExaminedNodesAreCachedPerLevel)
{
  d_g1.d_facts = {d_ab, d_bc};
  for (bool cache : {true, false})
  {
    LazyCDProof lp(d_pe.env(), nullptr, nullptr, "lp", true, cache);
    lp.addLazyStep(d_bc, &d_g1);
    // a = b has no generator yet: its placeholder is examined and stays.
    EXPECT_EQ(lp.getProofFor(d_ab)->getRule(), ProofRule::ASSUME);
    lp.addLazyStep(d_ab, &d_g1);
    EXPECT_EQ(lp.getProofFor(d_ab)->getRule(),
              cache ? ProofRule::ASSUME : ProofRule::TRUST)
        << cache;
  }
}

TEST_F(LazyCDProofTest, TrustedStepsWithoutGenerator)
{
  LazyCDProof lp(d_pe.env());
  lp.addLazyStep(d_ab, nullptr, TrustId::THEORY_LEMMA);
  EXPECT_TRUE(lp.hasStep(d_ab));
  PN p = lp.getProofFor(d_ab);
  EXPECT_EQ(p->getRule(), ProofRule::TRUST);
  EXPECT_EQ(p->getArguments()[1], d_ab);
  EXPECT_DEATH(lp.addLazyStep(d_bc, nullptr),
               "LazyCDProof::addLazyStep: LazyCDProof: failed to provide "
               "proof generator for");
}

TEST_F(LazyCDProofTest, ClosedRegistrationsAreChecked)
{
  // Under eager checking a closed registration whose proof is open fails.
  d_g1.d_proofs[d_ab] = d_pe.pnm()->mkAssume(d_ab);
  LazyCDProof lp(d_pe.env());
  EXPECT_DEATH(lp.addLazyStep(d_ab, &d_g1, TrustId::NONE, true, "here"),
               "open proof from ProofGenerator: g1 in context here, use -t "
               "lazy-cdproof-debug");
}

}  // namespace
}  // namespace quzo::internal::test
