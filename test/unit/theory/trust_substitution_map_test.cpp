/*
 * Trusted substitution maps: substitutions with their justifications,
 * applications proved on demand from exactly the substitutions present
 * when they were computed, solved forms, auxiliary proofs and pops.
 */
#include "theory/trust_substitution_map.h"

#include <gtest/gtest.h>

#include <memory>

#include "expr/node_manager.h"
#include "proof/deep_proof_check.h"
#include "proof/eager_proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/trust_id.h"
#include "support/exception.h"
#include "theory/rewrite_proof_env.h"

namespace quzo::internal::test
{
namespace
{

using theory::TrustSubstitutionMap;

class TrustSubstitutionMapTest : public ::testing::Test
{
 protected:
  TrustSubstitutionMapTest()
      : d_te(true),
        d_nm(d_te.nm()),
        d_gen(d_te.env()),
        d_map(d_te.env(), d_te.env().getUserContext(), "tsm")
  {
    d_u = d_nm->mkSort("U");
    for (const char* n : {"x", "y", "z", "c", "d"})
    {
      d_v.push_back(d_nm->mkVar(n, d_u, true));
    }
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
  }
  Node f(Node a) { return d_nm->mkNode(kind::APPLY_UF, {d_f, a}); }
  /** A generator proving eq by a TRUST step with a recognisable id. */
  ProofGenerator* gen(Node eq)
  {
    d_gen.setProofFor(eq, d_te.pnm()->mkTrustedNode(
                              TrustId::THEORY_INFERENCE_SETS, {}, {}, eq));
    return &d_gen;
  }
  /** The proof behind tn, checked step by step. */
  std::shared_ptr<ProofNode> proofOf(const TrustNode& tn)
  {
    EXPECT_EQ(tn.getGenerator(), &d_map);
    std::shared_ptr<ProofNode> pf =
        tn.getGenerator()->getProofFor(tn.getProven());
    EXPECT_TRUE(proofChecks(d_te.checker(), pf, tn.getProven()));
    return pf;
  }
  Node trustIdOf(const std::shared_ptr<ProofNode>& pf)
  {
    return pf->getRule() == ProofRule::TRUST ? pf->getArguments()[0] : Node();
  }

  RewriteProofEnv d_te;
  NodeManager* d_nm;
  EagerProofGenerator d_gen;
  TrustSubstitutionMap d_map;
  TypeNode d_u;
  std::vector<Node> d_v;
  Node d_f;
};

TEST_F(TrustSubstitutionMapTest, ApplicationProvedFromThePrefixOfSubstitutions)
{
  Node x = d_v[0], y = d_v[1], z = d_v[2], c = d_v[3], d = d_v[4];
  d_map.addSubstitution(x, c);
  d_map.addSubstitution(y, x, gen(y.eqNode(x)));
  theory::Rewriter* rr = d_te.rewriter();
  TrustNode tn = d_map.applyTrusted(f(y), rr);
  ASSERT_FALSE(tn.isNull());
  EXPECT_EQ(tn.getNode(), f(c));
  // A third substitution does not enter the proof of an equality first
  // returned with two.
  d_map.addSubstitution(z, d);
  EXPECT_EQ(d_map.applyTrusted(f(y), rr).getProven(), tn.getProven());
  std::shared_ptr<ProofNode> pf = proofOf(tn);
  EXPECT_EQ(pf->getRule(), ProofRule::MACRO_SR_EQ_INTRO);
  ASSERT_EQ(pf->getChildren().size(), 1u);
  const std::shared_ptr<ProofNode>& conj = pf->getChildren()[0];
  EXPECT_EQ(conj->getRule(), ProofRule::AND_INTRO);
  // Newest first; the conjuncts proved by the generator and by the map's
  // trust id.
  EXPECT_EQ(conj->getResult(),
            d_nm->mkNode(kind::AND, y.eqNode(x), x.eqNode(c)));
  EXPECT_EQ(trustIdOf(conj->getChildren()[0]),
            mkTrustId(d_nm, TrustId::THEORY_INFERENCE_SETS));
  EXPECT_EQ(trustIdOf(conj->getChildren()[1]),
            mkTrustId(d_nm, TrustId::UNKNOWN_PREPROCESS_LEMMA));
  // Asking twice gives the same conclusion again.
  EXPECT_TRUE(proofChecks(d_te.checker(), d_map.getProofFor(tn.getProven()),
                          tn.getProven()));
}

TEST_F(TrustSubstitutionMapTest, SubstitutionEqualityIsProvedByItsJustification)
{
  Node x = d_v[0], c = d_v[3], d = d_v[4];
  d_map.addSubstitution(x, c, gen(x.eqNode(c)));
  std::shared_ptr<ProofNode> pf = proofOf(d_map.applyTrusted(x));
  EXPECT_EQ(trustIdOf(pf), mkTrustId(d_nm, TrustId::THEORY_INFERENCE_SETS));
  // A single proof step as justification.
  Node y = d_v[1];
  d_map.addSubstitution(
      y, d, ProofRule::TRUST, {},
      {mkTrustId(d_nm, TrustId::THEORY_INFERENCE_STRINGS), y.eqNode(d)});
  pf = proofOf(d_map.applyTrusted(y));
  EXPECT_EQ(trustIdOf(pf), mkTrustId(d_nm, TrustId::THEORY_INFERENCE_STRINGS));
  // Copied into another map with their justifications.
  TrustSubstitutionMap other(d_te.env(), d_te.env().getUserContext(), "other");
  other.addSubstitutions(d_map);
  TrustNode tn = other.applyTrusted(x);
  pf = tn.getGenerator()->getProofFor(tn.getProven());
  EXPECT_TRUE(proofChecks(d_te.checker(), pf, x.eqNode(c)));
  EXPECT_EQ(trustIdOf(pf), mkTrustId(d_nm, TrustId::THEORY_INFERENCE_SETS));
}

TEST_F(TrustSubstitutionMapTest, UnchangedAndForeignEqualities)
{
  Node x = d_v[0], z = d_v[2], c = d_v[3];
  d_map.addSubstitution(x, c);
  EXPECT_TRUE(d_map.applyTrusted(f(z)).isNull());
  // An equality the map never returned has no proof here.
  EXPECT_THROW(d_map.getProofFor(f(z).eqNode(f(c))), Exception);
}

TEST_F(TrustSubstitutionMapTest, SolvedFormsAreLinkedToWhatTheTrustNodeProves)
{
  Node x = d_v[0], c = d_v[3];
  Node eq = x.eqNode(c);
  struct Case
  {
    Node d_proven;
    ProofRule d_rootRule;
  };
  const Case cases[] = {
      // The solved form itself: the trust node's generator.
      {eq, ProofRule::TRUST},
      // Its symmetric form: no step of its own, a symmetry.
      {c.eqNode(x), ProofRule::SYMM},
      // A form that rewriting turns into the solved form.
      {eq.notNode().notNode(), ProofRule::MACRO_SR_PRED_TRANSFORM},
      // One that it does not: a trusted bridge.
      {f(x).eqNode(f(c)), ProofRule::EQ_RESOLVE},
  };
  for (const Case& cs : cases)
  {
    context::Context* uc = d_te.env().getUserContext();
    uc->push();
    TrustNode tn = TrustNode::mkTrustLemma(cs.d_proven, gen(cs.d_proven));
    ProofGenerator* pg = d_map.addSubstitutionSolved(x, c, tn);
    ASSERT_NE(pg, nullptr);
    if (cs.d_proven == eq)
    {
      EXPECT_EQ(pg, &d_gen);
    }
    std::shared_ptr<ProofNode> pf = pg->getProofFor(eq);
    EXPECT_TRUE(proofChecks(d_te.checker(), pf, eq)) << cs.d_proven;
    EXPECT_EQ(pf->getRule(), cs.d_rootRule) << cs.d_proven;
    if (cs.d_rootRule == ProofRule::EQ_RESOLVE)
    {
      EXPECT_EQ(trustIdOf(pf->getChildren()[1]),
                mkTrustId(d_nm, TrustId::SUBS_EQ));
    }
    // Applications through it are proved as well.
    proofOf(d_map.applyTrusted(f(x), d_te.rewriter()));
    uc->pop();
  }
}

TEST_F(TrustSubstitutionMapTest, AuxiliaryProofsAndEntriesFollowThePops)
{
  Node x = d_v[0], y = d_v[1], c = d_v[3];
  context::Context* uc = d_te.env().getUserContext();
  auto solved = [&](Node a, Node b)
  {
    Node sym = b.eqNode(a);
    return d_map.addSubstitutionSolved(a, b,
                                       TrustNode::mkTrustLemma(sym, gen(sym)));
  };
  EXPECT_EQ(solved(x, c)->identify(), "Proof_0");
  uc->push();
  EXPECT_EQ(solved(y, c)->identify(), "Proof_1");
  EXPECT_EQ(d_map.apply(y), c);
  TrustNode tn = d_map.applyTrusted(f(y));
  uc->pop();
  // The substitution, its proof and the equality index are gone.
  EXPECT_EQ(d_map.apply(y), y);
  EXPECT_THROW(d_map.getProofFor(tn.getProven()), Exception);
  EXPECT_EQ(solved(y, c)->identify(), "Proof_1");
  proofOf(d_map.applyTrusted(f(y)));
}

TEST(TrustSubstitutionMapOff, BehavesAsThePlainMap)
{
  RewriteProofEnv te(false);
  NodeManager* nm = te.nm();
  TypeNode u = nm->mkSort("U");
  Node x = nm->mkVar("x", u, true);
  Node c = nm->mkVar("c", u, true);
  TrustSubstitutionMap map(te.env(), te.env().getUserContext());
  EXPECT_FALSE(map.isProofEnabled());
  EXPECT_EQ(map.addSubstitutionSolved(
                x, c, TrustNode::mkTrustLemma(x.eqNode(c), nullptr)),
            nullptr);
  TrustNode tn = map.applyTrusted(x);
  EXPECT_EQ(tn.getProven(), x.eqNode(c));
  EXPECT_EQ(tn.getGenerator(), nullptr);
  EXPECT_THROW(map.getProofFor(tn.getProven()), Exception);
  EXPECT_FALSE(te.env().getTopLevelSubstitutions()->isProofEnabled());
}

/** A generator that asks the map for the proof it is helping to build. */
class ReentrantGenerator : public ProofGenerator
{
 public:
  std::shared_ptr<ProofNode> getProofFor(Node) override
  {
    return d_map->getProofFor(d_eq);
  }
  std::string identify() const override { return "ReentrantGenerator"; }
  TrustSubstitutionMap* d_map = nullptr;
  Node d_eq;
};

TEST(TrustSubstitutionMapDeathTest, RepeatedRequestWhileProvingIsFatal)
{
  RewriteProofEnv te(true);
  NodeManager* nm = te.nm();
  TypeNode u = nm->mkSort("U");
  Node x = nm->mkVar("x", u, true);
  Node c = nm->mkVar("c", u, true);
  Node fn = nm->mkVar("f", nm->mkFunctionType(u, u), true);
  TrustSubstitutionMap map(te.env(), te.env().getUserContext());
  ReentrantGenerator rg;
  map.addSubstitution(x, c, &rg);
  TrustNode tn = map.applyTrusted(nm->mkNode(kind::APPLY_UF, {fn, x}));
  rg.d_map = &map;
  rg.d_eq = tn.getProven();
  EXPECT_DEATH(map.getProofFor(tn.getProven()),
               "Repeat getProofFor in TrustSubstitutionMap");
}

}  // namespace
}  // namespace quzo::internal::test
