/*
 * The trust and rewrite proof generators: the steps they make, the facts
 * the rewrite generator refuses, and fresh proofs on every request.
 */
#include <gtest/gtest.h>

#include "proof/proof_node.h"
#include "proof/rewrite_proof_generator.h"
#include "proof/trust_proof_generator.h"
#include "theory/rewrite_proof_env.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

class ProofGeneratorsTest : public ::testing::Test
{
 protected:
  ProofGeneratorsTest()
      : d_penv(true),
        d_nm(d_penv.nm()),
        d_p(d_nm->mkVar("p", d_nm->booleanType(), true)),
        d_q(d_nm->mkVar("q", d_nm->booleanType(), true))
  {
  }
  RewriteProofEnv d_penv;
  NodeManager* d_nm;
  Node d_p, d_q;
};

TEST_F(ProofGeneratorsTest, TrustGeneratorMakesOneTrustedStepPerRequest)
{
  TrustProofGenerator tpg(d_penv.env(), TrustId::QUANTIFIERS_NESTED_QE_LEMMA,
                          {});
  Node f = d_nm->mkConst(false);
  std::shared_ptr<ProofNode> pf = tpg.getProofFor(f);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getRule(), ProofRule::TRUST);
  EXPECT_EQ(pf->getResult(), f);
  ASSERT_EQ(pf->getArguments().size(), 2u);
  EXPECT_EQ(pf->getArguments()[0],
            mkTrustId(d_nm, TrustId::QUANTIFIERS_NESTED_QE_LEMMA));
  EXPECT_EQ(pf->getArguments()[1], f);
  std::shared_ptr<ProofNode> again = tpg.getProofFor(f);
  EXPECT_NE(again, pf);
  EXPECT_EQ(again->getResult(), f);
  EXPECT_EQ(again->getArguments(), pf->getArguments());
  // Extra arguments follow the fact.
  TrustProofGenerator withArgs(d_penv.env(), TrustId::THEORY_LEMMA, {d_q});
  std::shared_ptr<ProofNode> pq = withArgs.getProofFor(d_p);
  ASSERT_EQ(pq->getArguments().size(), 3u);
  EXPECT_EQ(pq->getArguments()[2], d_q);
  EXPECT_EQ(tpg.identify(), "TrustProofGenerator");
}

TEST_F(ProofGeneratorsTest, RewriteGeneratorProvesExactlyTheRewrite)
{
  Node t = d_nm->mkNode(kind::AND, d_p, d_nm->mkConst(true));
  Node tr = d_penv.rewriter()->rewrite(t);
  ASSERT_NE(tr, t);
  RewriteProofGenerator rpg(d_penv.env());
  std::shared_ptr<ProofNode> pf = rpg.getProofFor(t.eqNode(tr));
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getRule(), ProofRule::MACRO_SR_EQ_INTRO);
  EXPECT_EQ(pf->getArguments(), std::vector<Node>{t});
  EXPECT_EQ(pf->getResult(), t.eqNode(tr));
  EXPECT_NE(rpg.getProofFor(tr.eqNode(tr)), nullptr);
  struct Refused
  {
    const char* name;
    Node fact;
  };
  const Refused refused[] = {
      {"sides swapped", tr.eqNode(t)},
      {"not an equality", d_p},
      {"disequality", t.eqNode(tr).notNode()},
      {"right side not the rewrite", t.eqNode(d_q)},
  };
  for (const Refused& r : refused)
  {
    EXPECT_EQ(rpg.getProofFor(r.fact), nullptr) << r.name;
    EXPECT_TRUE(rpg.hasProofFor(r.fact)) << r.name;
  }
  EXPECT_EQ(rpg.identify(), "RewriteProofGenerator");
}

TEST_F(ProofGeneratorsTest, RewriteGeneratorNamesOtherMethods)
{
  Node t = d_nm->mkNode(kind::AND, d_p, d_nm->mkConst(true));
  Node tr = d_penv.env().rewriteViaMethod(t, MethodId::RW_EXT_REWRITE);
  RewriteProofGenerator rpg(d_penv.env(), MethodId::RW_EXT_REWRITE);
  std::shared_ptr<ProofNode> pf = rpg.getProofFor(t.eqNode(tr));
  ASSERT_NE(pf, nullptr);
  auto num = [&](MethodId id)
  { return d_nm->mkConstInt(Rational(static_cast<uint32_t>(id))); };
  std::vector<Node> expected{t, num(MethodId::SB_DEFAULT),
                             num(MethodId::SBA_SEQUENTIAL),
                             num(MethodId::RW_EXT_REWRITE)};
  EXPECT_EQ(pf->getArguments(), expected);
}

}  // namespace
}  // namespace quzo::internal::test
