/* The theory rewriter interface, its defaults and the no-op rewriter. */
#include "theory/theory_rewriter.h"

#include <ostream>

#include "support/check.h"
#include "support/exception.h"

namespace quzo::internal::theory
{

std::ostream& operator<<(std::ostream& out, RewriteStatus s)
{
  switch (s)
  {
    case RewriteStatus::DONE:
      return out << "DONE";
    case RewriteStatus::AGAIN:
      return out << "AGAIN";
    case RewriteStatus::AGAIN_FULL:
      return out << "AGAIN_FULL";
  }
  Unreachable();
}

std::ostream& operator<<(std::ostream& out, TheoryRewriteCtx c)
{
  switch (c)
  {
    case TheoryRewriteCtx::PRE_DSL:
      return out << "PRE_DSL";
    case TheoryRewriteCtx::DSL_SUBCALL:
      return out << "DSL_SUBCALL";
    case TheoryRewriteCtx::POST_DSL:
      return out << "POST_DSL";
  }
  Unreachable();
}

TrustRewriteResponse::TrustRewriteResponse(RewriteStatus status, Node n,
                                           Node nr, ProofGenerator* pg)
    : d_status(status), d_node(TrustNode::mkTrustRewrite(n, nr, pg))
{
}

TheoryRewriter::~TheoryRewriter() = default;

TrustRewriteResponse TheoryRewriter::postRewriteWithProof(TNode n)
{
  RewriteResponse r = postRewrite(n);
  return TrustRewriteResponse(r.d_status, n, r.d_node, nullptr);
}

TrustRewriteResponse TheoryRewriter::preRewriteWithProof(TNode n)
{
  RewriteResponse r = preRewrite(n);
  return TrustRewriteResponse(r.d_status, n, r.d_node, nullptr);
}

Node TheoryRewriter::rewriteEqualityExt(Node n)
{
  return n;
}

TrustNode TheoryRewriter::rewriteEqualityExtWithProof(Node n)
{
  Node nr = rewriteEqualityExt(n);
  if (nr == n) return TrustNode::null();
  return TrustNode::mkTrustRewrite(n, nr, nullptr);
}

Node TheoryRewriter::expandDefinition(Node)
{
  return Node::null();
}

Node TheoryRewriter::rewriteViaRule(ProofRewriteRule, const Node& n)
{
  return n;
}

void TheoryRewriter::registerProofRewriteRule(ProofRewriteRule id,
                                              TheoryRewriteCtx ctx)
{
  d_pfTheoryRewrites[ctx].push_back(id);
  if (ctx == TheoryRewriteCtx::DSL_SUBCALL)
  {
    d_pfTheoryRewrites[TheoryRewriteCtx::PRE_DSL].push_back(id);
  }
}

ProofRewriteRule TheoryRewriter::findRule(const Node& a, const Node& b,
                                          TheoryRewriteCtx ctx)
{
  const std::vector<ProofRewriteRule>& rules = d_pfTheoryRewrites[ctx];
  for (ProofRewriteRule id : rules)
  {
    if (rewriteViaRule(id, a) == b) return id;
  }
  return ProofRewriteRule::NONE;
}

NoOpTheoryRewriter::NoOpTheoryRewriter(NodeManager* nm, TheoryId tid)
    : TheoryRewriter(nm), d_tid(tid)
{
}

RewriteResponse NoOpTheoryRewriter::postRewrite(TNode n)
{
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse NoOpTheoryRewriter::preRewrite(TNode)
{
  std::string msg = std::string("The theory ") + toString(d_tid) +
                    " is disabled in this configuration, but got a "
                    "constraint in that theory.";
  switch (d_tid)
  {
    case THEORY_FF:
      msg += " Try --ff.";
      break;
    case THEORY_FP:
      msg += " Try --fp.";
      break;
    case THEORY_SEP:
      msg += " Try --sep.";
      break;
    case THEORY_BAGS:
      msg += " Try --bags.";
      break;
    default:
      break;
  }
  throw LogicException(msg);
}

}  // namespace quzo::internal::theory
