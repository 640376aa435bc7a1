/*
 * Trust nodes and the closedness checks of proofs and generators.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "proof/proof_ensure_closed.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_test_helper.h"
#include "proof/trust_node.h"

namespace quzo::internal::test
{
namespace
{

using PN = std::shared_ptr<ProofNode>;
using Mode = options::ProofCheckMode;

/** Proves the facts of its table, nothing else. */
class TableGenerator : public ProofGenerator
{
 public:
  std::shared_ptr<ProofNode> getProofFor(Node f) override
  {
    ++d_asked;
    auto it = d_proofs.find(f);
    return it == d_proofs.end() ? nullptr : it->second;
  }
  std::string identify() const override { return "TableGenerator"; }
  std::map<Node, PN> d_proofs;
  int d_asked = 0;
};

/** Overrides nothing that it does not have to. */
class SilentGenerator : public ProofGenerator
{
 public:
  std::string identify() const override { return "SilentGenerator"; }
};

class TrustNodeTest : public ::testing::Test
{
 protected:
  TrustNodeTest() : d_f(Mode::EAGER)
  {
    NodeManager* nm = d_f.d_nm;
    d_a = nm->mkVar("a", d_f.d_bool, false);
    d_b = nm->mkVar("b", d_f.d_bool, false);
  }
  ProofFixture d_f;
  Node d_a, d_b;
};

TEST_F(TrustNodeTest, ProvenFormulasByKind)
{
  TableGenerator g;
  Node na = d_a.notNode();
  TrustNode conf = TrustNode::mkTrustConflict(na, &g);
  EXPECT_EQ(conf.getKind(), TrustNodeKind::CONFLICT);
  // A conflict that is a negation gets a double negation.
  EXPECT_EQ(conf.getProven(), na.notNode());
  EXPECT_EQ(conf.getNode(), na);
  TrustNode prop = TrustNode::mkTrustPropExp(d_a, d_b);
  EXPECT_EQ(prop.getProven(), NodeManager::mkNode(kind::IMPLIES, d_b, d_a));
  EXPECT_EQ(prop.getNode(), d_b);
  TrustNode rw = TrustNode::mkTrustRewrite(d_a, d_a);
  EXPECT_EQ(rw.getProven(), d_a.eqNode(d_a));
  EXPECT_EQ(rw.getNode(), d_a);
  TrustNode lem = TrustNode::mkTrustLemma(d_a);
  EXPECT_EQ(lem.getProven(), d_a);
  EXPECT_EQ(lem.getNode(), d_a);
  EXPECT_EQ(TrustNode::conflictProven(d_a), d_a.notNode());
  EXPECT_EQ(TrustNode::rewriteProven(d_a, d_b), d_a.eqNode(d_b));
  // With another generator only the generator changes.
  SilentGenerator s;
  TrustNode moved = TrustNode::mkWithGenerator(conf, &s);
  EXPECT_EQ(moved.getKind(), conf.getKind());
  EXPECT_EQ(moved.getProven(), conf.getProven());
  EXPECT_EQ(moved.getGenerator(), &s);
  TrustNode fromProven =
      TrustNode::mkFromProven(TrustNodeKind::REWRITE, d_a, nullptr);
  EXPECT_EQ(fromProven.getProven(), d_a);
}

TEST_F(TrustNodeTest, NullnessAndPrinting)
{
  EXPECT_TRUE(TrustNode::mkTrustLemma(Node::null()).isNull());
  EXPECT_EQ(TrustNode::mkTrustLemma(Node::null()).getKind(),
            TrustNodeKind::LEMMA);
  TrustNode n = TrustNode::null();
  EXPECT_TRUE(n.isNull());
  EXPECT_EQ(n.getKind(), TrustNodeKind::NONE);
  EXPECT_TRUE(n.getNode().isNull());
  EXPECT_EQ(n.toProofNode(), nullptr);
  std::stringstream ss;
  ss << n;
  EXPECT_EQ(ss.str().substr(0, 2), "(?");
  TableGenerator g;
  ss.str("");
  ss << TrustNode::mkTrustLemma(NodeManager::mkNode(kind::OR, d_a, d_b), &g);
  EXPECT_EQ(ss.str(), "(LEMMA (or a b) TableGenerator)");
  ss.str("");
  ss << TrustNode::mkTrustLemma(d_a);
  EXPECT_EQ(ss.str(), "(LEMMA a null)");
}

TEST_F(TrustNodeTest, ProofsComeFromTheGenerator)
{
  TableGenerator g;
  PN pa = d_f.d_pnm->mkAssume(d_a);
  g.d_proofs[d_a] = pa;
  EXPECT_EQ(TrustNode::mkTrustLemma(d_a, &g).toProofNode(), pa);
  EXPECT_EQ(TrustNode::mkTrustLemma(d_b, &g).toProofNode(), nullptr);
  EXPECT_EQ(TrustNode::mkTrustLemma(d_a).toProofNode(), nullptr);
  // The defaults of the interface.
  SilentGenerator s;
  EXPECT_TRUE(s.hasProofFor(d_b));
  EXPECT_DEATH(s.getProofFor(d_a),
               "ProofGenerator::getProofFor: SilentGenerator has no "
               "implementation");
}

TEST_F(TrustNodeTest, ClosednessRunsOnlyUnderEagerChecking)
{
  TableGenerator g;
  PN open = d_f.d_pnm->mkAssume(d_a);
  g.d_proofs[d_a] = open;
  PN closed = d_f.d_pnm->mkNode(ProofRule::SCOPE, {open}, {d_a});
  g.d_proofs[closed->getResult()] = closed;
  TrustNode lemOpen = TrustNode::mkTrustLemma(d_a, &g);
  TrustNode lemClosed = TrustNode::mkTrustLemma(closed->getResult(), &g);
  for (Mode m : {Mode::EAGER_SIMPLE, Mode::LAZY, Mode::NONE})
  {
    d_f.setMode(m);
    lemOpen.debugCheckClosed(d_f.d_opts, "tag", "ctx");
    TrustNode::mkTrustLemma(d_a).debugCheckClosed(d_f.d_opts, "tag", "ctx");
    ensureProofClosed(d_f.d_opts, open.get(), "tag", "ctx");
  }
  EXPECT_EQ(g.d_asked, 0);
  d_f.setMode(Mode::EAGER);
  d_f.d_opts.write_smt().produceProofs = false;
  lemOpen.debugCheckClosed(d_f.d_opts, "tag", "ctx");
  EXPECT_EQ(g.d_asked, 0);
  d_f.d_opts.write_smt().produceProofs = true;
  lemClosed.debugCheckClosed(d_f.d_opts, "tag", "ctx");
  ensureProofClosedWrt(d_f.d_opts, open.get(), {d_a}, "tag", "ctx");
  TrustNode::mkTrustLemma(d_a).debugCheckClosed(d_f.d_opts, "tag", "ctx",
                                                false);
  EXPECT_DEATH(lemOpen.debugCheckClosed(d_f.d_opts, "tag", "ctx"),
               "ensureClosed: open proof from ProofGenerator: "
               "TableGenerator in context ctx, use -t tag for details, use "
               "-t dump-proof-error for details on proof");
  EXPECT_DEATH(TrustNode::mkTrustLemma(d_b, &g).debugCheckClosed(d_f.d_opts,
                                                                 "tag", "ctx"),
               "ensureClosed: null proof from ProofGenerator: TableGenerator");
  EXPECT_DEATH(
      TrustNode::mkTrustLemma(d_a).debugCheckClosed(d_f.d_opts, "tag", "ctx"),
      "ensureClosed: no generator in context ctx");
  // The symmetric form of an allowed equality is not allowed.
  Node eq = d_a.eqNode(d_b);
  PN aeq = d_f.d_pnm->mkAssume(eq);
  EXPECT_DEATH(ensureProofClosedWrt(d_f.d_opts, aeq.get(), {d_b.eqNode(d_a)},
                                    "pfnu", "fin"),
               "open proof from ProofNode in context fin, use -t pfnu");
}

}  // namespace
}  // namespace quzo::internal::test
