/*
 * Rewriters for tests that run without the theories: the Boolean theory's
 * own rewriter, and for the other theories one that only folds equalities
 * between identical terms and between distinct constants.
 */
#ifndef QUZO__TEST__UNIT__PROP__TEST_REWRITERS_H
#define QUZO__TEST__UNIT__PROP__TEST_REWRITERS_H

#include <memory>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::prop::test
{

class EqualityFoldingRewriter : public theory::TheoryRewriter
{
 public:
  explicit EqualityFoldingRewriter(NodeManager* nm) : TheoryRewriter(nm) {}
  theory::RewriteResponse postRewrite(TNode n) override
  {
    if (n.getKind() == kind::EQUAL)
    {
      if (n[0] == n[1])
      {
        return done(NodeManager::currentNodeManager()->mkConst(true));
      }
      if (n[0].isConst() && n[1].isConst())
      {
        return done(NodeManager::currentNodeManager()->mkConst(false));
      }
    }
    return done(n);
  }
  theory::RewriteResponse preRewrite(TNode n) override { return done(n); }

 private:
  static theory::RewriteResponse done(Node n)
  {
    return theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }
};

/** Installs the rewriters into the environment's rewriter; keep the
 * result as long as the environment. */
class TestRewriters
{
 public:
  explicit TestRewriters(Env& env)
      : d_bool(env.getNodeManager()), d_eq(env.getNodeManager())
  {
    theory::Rewriter* rw = env.getRewriter();
    rw->registerTheoryRewriter(theory::THEORY_BOOL, &d_bool);
    for (theory::TheoryId tid :
         {theory::THEORY_BUILTIN, theory::THEORY_ARITH, theory::THEORY_UF})
    {
      rw->registerTheoryRewriter(tid, &d_eq);
    }
  }

 private:
  theory::booleans::TheoryBoolRewriter d_bool;
  EqualityFoldingRewriter d_eq;
};

}  // namespace quzo::internal::prop::test

#endif
