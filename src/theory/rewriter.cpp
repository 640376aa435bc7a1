/* The rewriter: its table of theory rewriters and the rewrite loop. */
#include "theory/rewriter.h"

#include "expr/kind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "proof/method_id.h"
#include "proof/tconv_proof_generator.h"
#include "proof/trust_id.h"
#include "support/check.h"
#include "support/exception.h"
#include "theory/theory_of_type.h"
#include "util/rational.h"
#include "util/resource_manager.h"

namespace quzo::internal::theory
{

namespace
{

/** A term without children other than an operator. */
bool isLeaf(TNode n)
{
  return n.getNumChildren() == 0;
}

}  // namespace

Rewriter::Rewriter(NodeManager* nm) : d_nm(nm)
{
  for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
  {
    registerTheoryRewriter(tid, nullptr);
  }
}

Rewriter::~Rewriter()
{
  d_proofRewritten.clear();
}

void Rewriter::finishInit(Env& env)
{
  if (d_tpg != nullptr) return;
  // Steps are recorded without a context (they are never popped), as a
  // fixpoint (a step's target is rewritten again, as the rewrite loop does),
  // and without a proof cache, so that a proof always follows the steps
  // recorded at the time it is asked for.
  d_tpg = std::make_unique<TConvProofGenerator>(
      env, nullptr, TConvPolicy::FIXPOINT, TConvCachePolicy::NEVER,
      "Rewriter::TConvProofGenerator");
}

void Rewriter::registerTheoryRewriter(TheoryId tid, TheoryRewriter* trew)
{
  AlwaysAssert(tid < THEORY_SAT_SOLVER) << "bad theory id " << tid;
  if (trew == nullptr)
  {
    d_noOpRewriters.push_back(std::make_unique<NoOpTheoryRewriter>(d_nm, tid));
    d_theoryRewriters[tid] = d_noOpRewriters.back().get();
    d_noOpTheories = theorySetInsert(tid, d_noOpTheories);
  }
  else
  {
    d_theoryRewriters[tid] = trew;
    d_noOpTheories = theorySetRemove(tid, d_noOpTheories);
  }
}

TheoryRewriter* Rewriter::getTheoryRewriter(TheoryId tid)
{
  Assert(tid < THEORY_SAT_SOLVER);
  return d_theoryRewriters[tid];
}

TheoryId Rewriter::theoryOf(TNode n)
{
  if (n.getKind() != kind::EQUAL)
  {
    return kindToTheoryId(n.getKind());
  }
  TheoryId tid = theoryOfType(n[0].getType(false));
  return tid == THEORY_BUILTIN ? THEORY_UF : tid;
}

Node Rewriter::rewrite(TNode n)
{
  if (isLeaf(n)) return n;
  return rewriteTo(theoryOf(n), n, nullptr);
}

Node Rewriter::rewriteTo(TheoryId tid, Node n, TConvProofGenerator* tcpg)
{
  // Entry shortcut: a term whose whole rewrite is cached.
  Node cached = getCompleteRewrite(tid, n, tcpg);
  if (!cached.isNull()) return cached;
  // A frame rewrites a term; when its post-rewrite asks for a complete
  // rewrite of the answer, a frame for the answer goes above it and the
  // frame waits, so that chains of such answers need no native stack.
  std::vector<Frame> stack;
  stack.emplace_back(n, tid);
  while (true)
  {
    Frame& top = stack.back();
    if (top.d_waiting)
    {
      top.d_waiting = false;
      finishFrame(top, tcpg);
    }
    else
    {
      if (d_resourceManager != nullptr)
      {
        d_resourceManager->spendResource(Resource::RewriteStep);
        // Polled every so many steps: short rewrites add up.
        if ((++d_stepsSincePoll & 255) == 0) d_resourceManager->pollLimits();
      }
      if (top.d_nextChild == 0) preRewriteFrame(top, tcpg);
      top.d_key = top.d_node;
      Node post = getPostRewriteCache(top.d_theory, top.d_node);
      if (!post.isNull() &&
          (tcpg == nullptr || wasRewrittenWithProof(top.d_node)))
      {
        top.d_node = post;
        top.d_theory = theoryOf(post);
      }
      else
      {
        uint32_t i = top.d_nextChild++;
        if (i == 0 && !isLeaf(top.d_node) &&
            top.d_node.getMetaKind() == kind::metakind::PARAMETERIZED)
        {
          top.d_children.push_back(top.d_node.getOperator());
        }
        if (i < top.d_node.getNumChildren())
        {
          Node child = top.d_node[i];
          TheoryId ct = theoryOf(child);
          stack.emplace_back(child, ct);  // top is stale from here on
          continue;
        }
        if (!isLeaf(top.d_node))
        {
          NodeBuilder nb(d_nm, top.d_node.getKind());
          for (const Node& c : top.d_children) nb << c;
          top.d_node = nb.constructNode();
          top.d_theory = theoryOf(top.d_node);
        }
        top.d_post = post;
        Node again = postRewriteFrame(top, tcpg);
        if (!again.isNull())
        {
          TheoryId t = theoryOf(again);
          Node done = getCompleteRewrite(t, again, tcpg);
          if (done.isNull())
          {
            top.d_waiting = true;
            stack.emplace_back(again, t);  // top is stale from here on
            stack.back().d_replacesParent = true;
            continue;
          }
          top.d_node = done;
        }
        finishFrame(top, tcpg);
      }
    }
    if (stack.size() == 1) return top.d_node;
    Node result = top.d_node;
    bool replaces = top.d_replacesParent;
    stack.pop_back();
    if (replaces)
    {
      stack.back().d_node = result;
    }
    else
    {
      stack.back().d_children.push_back(result);
    }
  }
}

Node Rewriter::getCompleteRewrite(TheoryId tid, TNode n,
                                  TConvProofGenerator* tcpg)
{
  Node cached = getPostRewriteCache(tid, n);
  if (!cached.isNull() && (tcpg == nullptr || wasRewrittenWithProof(n)))
  {
    return cached;
  }
  return Node::null();
}

void Rewriter::preRewriteFrame(Frame& top, TConvProofGenerator* tcpg)
{
  Node pre = getPreRewriteCache(top.d_theory, top.d_node);
  if (!pre.isNull() && (tcpg == nullptr || wasRewrittenWithProof(top.d_node)))
  {
    top.d_node = pre;
    top.d_theory = theoryOf(pre);
    return;
  }
  // Pre-rewrite to a fixed point; a change of kind or theory asks the (new)
  // theory again.
  while (true)
  {
    Kind k = top.d_node.getKind();
    RewriteResponse r = preRewrite(top.d_theory, top.d_node, tcpg);
    top.d_node = r.d_node;
    top.d_theory = theoryOf(top.d_node);
    if ((r.d_status == RewriteStatus::DONE && r.d_node.getKind() == k) ||
        isLeaf(r.d_node))
    {
      break;
    }
  }
  setPreRewriteCache(top.d_keyTheory, top.d_key, top.d_node);
}

Node Rewriter::postRewriteFrame(Frame& top, TConvProofGenerator* tcpg)
{
  // Post-rewrite to a fixed point; a change of theory or AGAIN_FULL
  // rewrites the answer completely, children included.
  while (true)
  {
    Kind k = top.d_node.getKind();
    RewriteResponse r = postRewrite(top.d_theory, top.d_node, tcpg);
    TheoryId t = theoryOf(r.d_node);
    if (t != top.d_theory || r.d_status == RewriteStatus::AGAIN_FULL)
    {
      return r.d_node;
    }
    top.d_node = r.d_node;
    if ((r.d_status == RewriteStatus::DONE && r.d_node.getKind() == k) ||
        isLeaf(r.d_node))
    {
      return Node::null();
    }
  }
}

void Rewriter::finishFrame(Frame& top, TConvProofGenerator* tcpg)
{
  if (tcpg != nullptr)
  {
    d_proofRewritten.insert(top.d_key);
    if (!top.d_post.isNull() && top.d_post != top.d_node)
    {
      // A different normal form was recorded earlier: it wins.
      recordCachedNormalForm(tcpg, top.d_node, top.d_post);
      top.d_node = top.d_post;
    }
  }
  setPostRewriteCache(top.d_keyTheory, top.d_key, top.d_node);
}

TrustNode Rewriter::rewriteWithProof(TNode n, bool isExtEq)
{
  if (isExtEq)
  {
    return getTheoryRewriter(theoryOf(n))->rewriteEqualityExtWithProof(n);
  }
  Node r = rewriteTo(theoryOf(n), n, d_tpg.get());
  ProofGenerator* pg = d_tpg.get();
  return TrustNode::mkTrustRewrite(n, r, pg);
}

RewriteResponse Rewriter::preRewrite(TheoryId tid, TNode n,
                                     TConvProofGenerator* tcpg)
{
  TheoryRewriter* tr = d_theoryRewriters[tid];
  if (tcpg == nullptr) return tr->preRewrite(n);
  return recordTheoryRewriteStep(tid, tr->preRewriteWithProof(n), true, tcpg);
}

RewriteResponse Rewriter::postRewrite(TheoryId tid, TNode n,
                                      TConvProofGenerator* tcpg)
{
  TheoryRewriter* tr = d_theoryRewriters[tid];
  if (tcpg == nullptr) return tr->postRewrite(n);
  return recordTheoryRewriteStep(tid, tr->postRewriteWithProof(n), false, tcpg);
}

RewriteResponse Rewriter::recordTheoryRewriteStep(TheoryId tid,
                                                  const TrustRewriteResponse& r,
                                                  bool isPre,
                                                  TConvProofGenerator* tcpg)
{
  Node proven = r.d_node.getProven();
  if (proven[0] != proven[1])
  {
    ProofGenerator* pg = r.d_node.getGenerator();
    if (pg != nullptr)
    {
      tcpg->addRewriteStep(proven[0], proven[1], pg, isPre);
    }
    else
    {
      // No proof of the step: a trusted theory rewrite, tagged with the
      // theory and the phase so that it can be reconstructed later.
      MethodId mid = isPre ? MethodId::RW_REWRITE_THEORY_PRE
                           : MethodId::RW_REWRITE_THEORY_POST;
      std::vector<Node> args{
          proven, d_nm->mkConstInt(Rational(static_cast<uint32_t>(tid))),
          mkMethodId(d_nm, mid)};
      tcpg->addRewriteStep(proven[0], proven[1],
                           ProofRule::TRUST_THEORY_REWRITE, {}, args, isPre);
    }
  }
  return RewriteResponse(r.d_status, proven[1]);
}

void Rewriter::recordCachedNormalForm(TConvProofGenerator* tcpg, Node n, Node c)
{
  std::vector<Node> args{mkTrustId(d_nm, TrustId::REWRITE_NO_ELABORATE),
                         n.eqNode(c)};
  tcpg->addRewriteStep(n, c, ProofRule::TRUST, {}, args, false, 0);
}

Node Rewriter::extendedRewrite(TNode n, bool aggr)
{
  (void)aggr;
  return rewrite(n);
}

Node Rewriter::rewriteEqualityExt(TNode n)
{
  return d_theoryRewriters[theoryOf(n)]->rewriteEqualityExt(n);
}

Node Rewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  TheoryRewriter* tr = d_theoryRewriters[theoryOf(n)];
  return tr == nullptr ? Node::null() : tr->rewriteViaRule(id, n);
}

ProofRewriteRule Rewriter::findRule(const Node& a, const Node& b,
                                    TheoryRewriteCtx ctx)
{
  TheoryRewriter* tr = d_theoryRewriters[theoryOf(a)];
  return tr == nullptr ? ProofRewriteRule::NONE : tr->findRule(a, b, ctx);
}

}  // namespace quzo::internal::theory
