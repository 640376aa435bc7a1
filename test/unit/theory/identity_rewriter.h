/*
 * A theory rewriter that leaves every term alone, for tests that need the
 * theory of some atoms enabled without its rewrite rules.
 */
#ifndef QUZO__TEST__UNIT__THEORY__IDENTITY_REWRITER_H
#define QUZO__TEST__UNIT__THEORY__IDENTITY_REWRITER_H

#include "expr/node_manager.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::theory
{

class IdentityRewriter : public TheoryRewriter
{
 public:
  IdentityRewriter() : TheoryRewriter(NodeManager::currentNodeManager()) {}
  RewriteResponse preRewrite(TNode n) override
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  RewriteResponse postRewrite(TNode n) override
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
};

}  // namespace quzo::internal::theory

#endif
