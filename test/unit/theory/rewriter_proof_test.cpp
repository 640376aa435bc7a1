/*
 * Proofs of rewrites: the steps of the rewrite loop recorded in the
 * rewriter's term-conversion proof generator, with the theory rewriters'
 * own proofs where they give them and trusted theory-rewrite steps where
 * they do not; cached normal forms under proofs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "expr/node_manager.h"
#include "proof/deep_proof_check.h"
#include "proof/eager_proof_generator.h"
#include "proof/method_id.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/trust_id.h"
#include "theory/rewrite_proof_env.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

using theory::RewriteResponse;
using theory::RewriteStatus;
using theory::TrustRewriteResponse;

/**
 * A UF rewriter that applies a table of steps and counts its calls; a step
 * may come with a proof generator.
 */
class ProofTableRewriter : public theory::TheoryRewriter
{
 public:
  struct Step
  {
    RewriteStatus d_status;
    Node d_to;
    ProofGenerator* d_pg;
  };
  explicit ProofTableRewriter(NodeManager* nm) : TheoryRewriter(nm) {}
  RewriteResponse preRewrite(TNode n) override
  {
    ++d_calls;
    const Step* s = find(d_pre, n);
    return s == nullptr ? RewriteResponse(RewriteStatus::DONE, n)
                        : RewriteResponse(s->d_status, s->d_to);
  }
  RewriteResponse postRewrite(TNode n) override
  {
    ++d_calls;
    const Step* s = find(d_post, n);
    return s == nullptr ? RewriteResponse(RewriteStatus::DONE, n)
                        : RewriteResponse(s->d_status, s->d_to);
  }
  TrustRewriteResponse preRewriteWithProof(TNode n) override
  {
    return withProof(d_pre, n, preRewrite(n));
  }
  TrustRewriteResponse postRewriteWithProof(TNode n) override
  {
    return withProof(d_post, n, postRewrite(n));
  }
  std::map<Node, Step> d_pre;
  std::map<Node, Step> d_post;
  int d_calls = 0;

 private:
  static const Step* find(const std::map<Node, Step>& t, TNode n)
  {
    auto it = t.find(n);
    return it == t.end() ? nullptr : &it->second;
  }
  static TrustRewriteResponse withProof(const std::map<Node, Step>& t, TNode n,
                                        const RewriteResponse& r)
  {
    const Step* s = find(t, n);
    return TrustRewriteResponse(r.d_status, n, r.d_node,
                                s == nullptr ? nullptr : s->d_pg);
  }
};

class RewriterProofTest : public ::testing::Test
{
 protected:
  RewriterProofTest()
      : d_te(true), d_nm(d_te.nm()), d_uf(d_nm), d_gen(d_te.env())
  {
    d_te.rewriter()->registerTheoryRewriter(theory::THEORY_UF, &d_uf);
    // Fresh terms: the caches live on the terms.
    d_u = d_nm->mkSort("U");
    d_x = d_nm->mkVar("x", d_u, true);
    d_y = d_nm->mkVar("y", d_u, true);
    d_z = d_nm->mkVar("z", d_u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
  }
  Node f(Node a) { return d_nm->mkNode(kind::APPLY_UF, {d_f, a}); }
  void post(Node from, Node to, RewriteStatus st = RewriteStatus::DONE,
            ProofGenerator* pg = nullptr)
  {
    d_uf.d_post[from] = {st, to, pg};
  }
  void pre(Node from, Node to, RewriteStatus st = RewriteStatus::DONE)
  {
    d_uf.d_pre[from] = {st, to, nullptr};
  }
  /** The rewrite with proof of n, its proof checked; the normal form. */
  Node proveRewrite(Node n, std::shared_ptr<ProofNode>* pfOut = nullptr)
  {
    TrustNode tn = d_te.rewriter()->rewriteWithProof(n);
    EXPECT_EQ(tn.getKind(), TrustNodeKind::REWRITE);
    EXPECT_NE(tn.getGenerator(), nullptr);
    Node nf = tn.getNode();
    std::shared_ptr<ProofNode> pf =
        tn.getGenerator()->getProofFor(tn.getProven());
    EXPECT_TRUE(proofChecks(d_te.checker(), pf, n.eqNode(nf)));
    if (pfOut != nullptr) *pfOut = pf;
    return nf;
  }
  /** The arguments of the first TRUST_THEORY_REWRITE step of pf. */
  static std::vector<Node> theoryRewriteArgs(
      const std::shared_ptr<ProofNode>& pf)
  {
    std::vector<const ProofNode*> todo{pf.get()};
    while (!todo.empty())
    {
      const ProofNode* cur = todo.back();
      todo.pop_back();
      if (cur->getRule() == ProofRule::TRUST_THEORY_REWRITE)
      {
        return cur->getArguments();
      }
      for (const auto& c : cur->getChildren()) todo.push_back(c.get());
    }
    return {};
  }

  /** The trust identifiers of the TRUST steps of pf, once each. */
  static std::vector<Node> trustIdsOf(const std::shared_ptr<ProofNode>& pf)
  {
    std::vector<Node> ids;
    forEachStep(pf,
                [&ids](const ProofNode* pn)
                {
                  if (pn->getRule() == ProofRule::TRUST &&
                      std::find(ids.begin(), ids.end(),
                                pn->getArguments()[0]) == ids.end())
                  {
                    ids.push_back(pn->getArguments()[0]);
                  }
                });
    return ids;
  }
  /** Whether some step of pf concludes f. */
  static bool proofProves(const std::shared_ptr<ProofNode>& pf, Node f)
  {
    bool found = false;
    forEachStep(pf, [&](const ProofNode* pn)
                { found = found || pn->getResult() == f; });
    return found;
  }
  template <class F>
  static void forEachStep(const std::shared_ptr<ProofNode>& pf, F fn)
  {
    std::vector<const ProofNode*> todo{pf.get()};
    while (!todo.empty())
    {
      const ProofNode* cur = todo.back();
      todo.pop_back();
      fn(cur);
      for (const auto& c : cur->getChildren()) todo.push_back(c.get());
    }
  }

  RewriteProofEnv d_te;
  NodeManager* d_nm;
  ProofTableRewriter d_uf;
  EagerProofGenerator d_gen;
  TypeNode d_u;
  Node d_x, d_y, d_z, d_p, d_f;
};

TEST_F(RewriterProofTest, StepsWithoutProofAreTrustedTheoryRewritesByPhase)
{
  post(f(d_x), d_y);
  std::shared_ptr<ProofNode> pf;
  EXPECT_EQ(proveRewrite(f(f(d_x)), &pf), f(d_y));
  EXPECT_TRUE(proofUsesRule(pf, ProofRule::CONG));
  std::vector<Node> args = theoryRewriteArgs(pf);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], f(d_x).eqNode(d_y));
  EXPECT_EQ(args[1], d_nm->mkConstInt(
                         Rational(static_cast<uint32_t>(theory::THEORY_UF))));
  EXPECT_EQ(args[2], mkMethodId(d_nm, MethodId::RW_REWRITE_THEORY_POST));

  // A pre-rewrite step carries the other tag.
  Node g = f(f(d_z));
  pre(g, d_z);
  EXPECT_EQ(proveRewrite(g, &pf), d_z);
  args = theoryRewriteArgs(pf);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[2], mkMethodId(d_nm, MethodId::RW_REWRITE_THEORY_PRE));
}

TEST_F(RewriterProofTest, TheoryProofOfAStepIsUsed)
{
  Node eq = f(d_x).eqNode(d_y);
  std::shared_ptr<ProofNode> step =
      d_te.pnm()->mkTrustedNode(TrustId::THEORY_INFERENCE_SETS, {}, {}, eq);
  d_gen.mkTrustedRewrite(f(d_x), d_y, step);
  post(f(d_x), d_y, RewriteStatus::DONE, &d_gen);
  std::shared_ptr<ProofNode> pf;
  EXPECT_EQ(proveRewrite(f(f(d_x)), &pf), f(d_y));
  EXPECT_EQ(trustIdsOf(pf),
            std::vector<Node>{mkTrustId(d_nm, TrustId::THEORY_INFERENCE_SETS)});
  EXPECT_FALSE(proofUsesRule(pf, ProofRule::TRUST_THEORY_REWRITE));
}

TEST_F(RewriterProofTest, LeavesAndUnchangedTermsGetReflexivity)
{
  std::shared_ptr<ProofNode> pf;
  EXPECT_EQ(proveRewrite(d_x, &pf), d_x);
  EXPECT_EQ(pf->getRule(), ProofRule::REFL);
  EXPECT_EQ(proveRewrite(f(d_x), &pf), f(d_x));
  EXPECT_EQ(pf->getRule(), ProofRule::REFL);
}

TEST_F(RewriterProofTest, StatusesAndTheoryChangeGiveCheckedProofs)
{
  // AGAIN repeats the post-rewrite; AGAIN_FULL rewrites the answer fully,
  // children included; a result owned by another theory is rewritten there.
  Node w = d_nm->mkVar("w", d_u, true);
  Node v = d_nm->mkVar("v", d_u, true);
  Node t1 = f(f(d_x));
  post(f(d_x), f(d_y), RewriteStatus::AGAIN);
  post(f(d_y), d_z);
  post(f(d_z), f(f(w)), RewriteStatus::AGAIN_FULL);
  post(f(w), v);
  EXPECT_EQ(proveRewrite(t1), f(v));

  Node t2 = f(d_y).eqNode(d_x);
  post(d_z.eqNode(d_x), d_p.notNode().notNode());
  EXPECT_EQ(proveRewrite(t2), d_p);
}

TEST_F(RewriterProofTest, CachedResultsUnderProofs)
{
  // A term cached by a rewrite without proof is rewritten again, its steps
  // recorded; once rewritten under the generator, it is answered from the
  // caches.
  Node t = f(f(d_x));
  post(f(d_x), d_y);
  EXPECT_EQ(d_te.rewriter()->rewrite(t), f(d_y));
  int calls = d_uf.d_calls;
  EXPECT_EQ(proveRewrite(t), f(d_y));
  EXPECT_GT(d_uf.d_calls, calls);
  calls = d_uf.d_calls;
  EXPECT_EQ(proveRewrite(t), f(d_y));
  EXPECT_EQ(d_uf.d_calls, calls);
  EXPECT_TRUE(d_te.rewriter()->wasRewrittenWithProof(t));
}

TEST_F(RewriterProofTest, EarlierNormalFormWinsWithTrustedStep)
{
  Node t = f(d_x);
  post(t, d_y);
  EXPECT_EQ(d_te.rewriter()->rewrite(t), d_y);
  // The rewriter now answers differently: the cached normal form stays,
  // justified by a trusted step from the new one.
  post(t, d_z);
  std::shared_ptr<ProofNode> pf;
  EXPECT_EQ(proveRewrite(t, &pf), d_y);
  EXPECT_EQ(trustIdsOf(pf),
            std::vector<Node>{mkTrustId(d_nm, TrustId::REWRITE_NO_ELABORATE)});
  EXPECT_TRUE(proofProves(pf, d_z.eqNode(d_y)));
}

TEST(RewriterProofSetup, ProofsOnlyWithAProofManager)
{
  RewriteProofEnv off(false);
  EXPECT_FALSE(off.rewriter()->isProofEnabled());
  NodeManager* nm = off.nm();
  Node p = nm->mkVar("p", nm->booleanType(), true);
  Node t = p.notNode().notNode();
  TrustNode tn = off.rewriter()->rewriteWithProof(t);
  EXPECT_EQ(tn.getNode(), p);
  EXPECT_EQ(tn.getGenerator(), nullptr);
  RewriteProofEnv on(true);
  EXPECT_TRUE(on.rewriter()->isProofEnabled());
  EXPECT_EQ(on.rewriter()->rewriteWithProof(t).getGenerator()->identify(),
            "Rewriter::TConvProofGenerator");
}

}  // namespace
}  // namespace quzo::internal::test
