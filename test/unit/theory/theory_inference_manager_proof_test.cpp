/*
 * The inference manager with proofs: its default proof generator, the
 * generators of trusted lemmas and conflicts passed on to the engine, and
 * the refusal of the proof-producing equality engine road until it exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expr/node_manager.h"
#include "proof/deep_proof_check.h"
#include "proof/eager_proof_generator.h"
#include "proof/trust_id.h"
#include "support/exception.h"
#include "theory/fake_theory_engine.h"
#include "theory/output_channel.h"
#include "theory/rewrite_proof_env.h"
#include "theory/theory.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_state.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{
namespace
{

/** Keeps the trust nodes the channel hands over. */
class TrustRecordingEngine : public FakeEngine
{
 public:
  void conflict(const TrustNode& t, InferenceId id, TheoryId tid) override
  {
    FakeEngine::conflict(t, id, tid);
    d_trusted.push_back(t);
  }
  void lemma(const TrustNode& t, InferenceId id, LemmaFlag p,
             TheoryId tid) override
  {
    FakeEngine::lemma(t, id, p, tid);
    d_trusted.push_back(t);
  }
  std::vector<TrustNode> d_trusted;
};

class StubTheory : public Theory
{
 public:
  StubTheory(Env& env, OutputChannel& out, Valuation v)
      : Theory(THEORY_UF, env, out, v),
        d_state(env, v),
        d_im(env, *this, d_state, "theory::uf::", true)
  {
    d_theoryState = &d_state;
    d_inferManager = &d_im;
  }
  TheoryRewriter* getTheoryRewriter() override { return nullptr; }
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  std::string identify() const override { return "StubTheory"; }
  TheoryState d_state;
  TheoryInferenceManager d_im;
};

/** A stub theory and its channel over a fake engine, in an environment. */
class ImSetup
{
 public:
  explicit ImSetup(options::ProofMode mode)
      : d_te(true, mode),
        d_out(d_te.env().getStatisticsRegistry(), &d_engine, THEORY_UF),
        d_theory(d_te.env(), d_out, Valuation(&d_engine))
  {
  }
  test::RewriteProofEnv d_te;
  TrustRecordingEngine d_engine;
  OutputChannel d_out;
  StubTheory d_theory;
};

TEST(InferenceManagerProofs, DefaultGeneratorOnlyWithTheoryProofs)
{
  ImSetup pp(options::ProofMode::PP_ONLY);
  EXPECT_FALSE(pp.d_theory.d_im.isProofEnabled());
  EXPECT_EQ(pp.d_theory.d_im.getDefaultProofGenerator(), nullptr);
  ImSetup full(options::ProofMode::FULL_PROOF);
  EXPECT_TRUE(full.d_theory.d_im.isProofEnabled());
  ASSERT_NE(full.d_theory.d_im.getDefaultProofGenerator(), nullptr);
  EXPECT_EQ(full.d_theory.d_im.getDefaultProofGenerator()->identify(),
            "theory::uf::EagerProofGenerator");
  EXPECT_EQ(full.d_theory.d_im.getProofEqEngine(), nullptr);
}

TEST(InferenceManagerProofs, TrustedLemmasAndConflictsKeepTheirGenerators)
{
  ImSetup s(options::ProofMode::FULL_PROOF);
  NodeManager* nm = s.d_te.nm();
  TheoryInferenceManager& im = s.d_theory.d_im;
  EagerProofGenerator* pg = im.getDefaultProofGenerator();
  Node p = nm->mkVar("p", nm->booleanType(), true);
  context::Context* uc = s.d_te.env().getUserContext();
  uc->push();
  TrustNode split = pg->mkTrustNodeSplit(p);
  ASSERT_FALSE(split.isNull());
  EXPECT_TRUE(im.trustedLemma(split, InferenceId::EQ_CONSTANT_MERGE));
  // Cached: the same lemma again is not sent.
  EXPECT_FALSE(im.trustedLemma(split, InferenceId::EQ_CONSTANT_MERGE));
  ASSERT_EQ(s.d_engine.d_trusted.size(), 1u);
  const TrustNode& sent = s.d_engine.d_trusted[0];
  EXPECT_EQ(sent.getGenerator(), pg);
  EXPECT_TRUE(test::proofChecks(
      s.d_te.checker(), sent.getGenerator()->getProofFor(sent.getProven()),
      sent.getProven()));
  // A conflict proved by one trusted step.
  Node conf = nm->mkNode(kind::AND, p, p.notNode());
  TrustNode tconf = pg->mkTrustNodeTrusted(conf, TrustId::THEORY_INFERENCE_SETS,
                                           {}, {}, true);
  im.trustedConflict(tconf, InferenceId::EQ_CONSTANT_MERGE);
  ASSERT_EQ(s.d_engine.d_trusted.size(), 2u);
  EXPECT_EQ(s.d_engine.d_trusted[1].getGenerator(), pg);
  EXPECT_EQ(s.d_engine.d_trusted[1].getProven(), conf.notNode());
  EXPECT_TRUE(pg->hasProofFor(conf.notNode()));
  // The generator and the lemma cache follow the user context together.
  uc->pop();
  EXPECT_FALSE(pg->hasProofFor(split.getProven()));
  EXPECT_TRUE(im.lemma(split.getNode(), InferenceId::EQ_CONSTANT_MERGE));
}

TEST(InferenceManagerProofs, ProofProducingEqualityEngineIsRefused)
{
  ImSetup s(options::ProofMode::FULL_PROOF);
  eq::EqualityEngine ee(s.d_te.env(), s.d_te.env().getContext(), "ee", false);
  s.d_theory.d_im.setEqualityEngine(nullptr);
  EXPECT_THROW(s.d_theory.d_im.setEqualityEngine(&ee), Exception);
  // Without theory proofs the engine is taken as it is.
  ImSetup pp(options::ProofMode::PP_ONLY);
  eq::EqualityEngine ee2(pp.d_te.env(), pp.d_te.env().getContext(), "ee2",
                         false);
  pp.d_theory.d_im.setEqualityEngine(&ee2);
  EXPECT_EQ(pp.d_theory.d_im.getProofEqEngine(), nullptr);
}

}  // namespace
}  // namespace quzo::internal::theory
