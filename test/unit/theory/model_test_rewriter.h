/*
 * A small rewriter for the tests of model construction, registered for
 * every theory: it decides equalities of identical terms and of distinct
 * constants, simplifies the Boolean connectives over constants, selects the
 * branch of an if-then-else with a constant condition, and reduces the
 * application of a lambda term to its body over the arguments. That is what
 * the model's evaluation needs of a rewriter.
 */
#ifndef QUZO__TEST__UNIT__THEORY__MODEL_TEST_REWRITER_H
#define QUZO__TEST__UNIT__THEORY__MODEL_TEST_REWRITER_H

#include <vector>

#include "expr/node_manager.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::theory::test
{

class ModelTestRewriter : public TheoryRewriter
{
 public:
  ModelTestRewriter() : TheoryRewriter(NodeManager::currentNodeManager()) {}

  /** Registers one instance for every theory of r. */
  void registerWith(Rewriter* r)
  {
    for (TheoryId t = THEORY_BUILTIN; t < THEORY_SAT_SOLVER; ++t)
    {
      r->registerTheoryRewriter(t, this);
    }
  }

  RewriteResponse preRewrite(TNode n) override
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }

  RewriteResponse postRewrite(TNode n) override
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    switch (n.getKind())
    {
      case kind::EQUAL:
        if (n[0] == n[1]) return done(nm->mkConst(true));
        if (n[0].isConst() && n[1].isConst()) return done(nm->mkConst(false));
        return done(n);
      case kind::NOT:
        if (n[0].isConst()) return done(nm->mkConst(!n[0].getConst<bool>()));
        return done(n);
      case kind::AND:
      case kind::OR:
      {
        bool isAnd = n.getKind() == kind::AND;
        bool allConst = true;
        for (const Node& c : n)
        {
          if (!c.isConst())
          {
            allConst = false;
            continue;
          }
          if (c.getConst<bool>() != isAnd) return done(nm->mkConst(!isAnd));
        }
        return done(allConst ? nm->mkConst(isAnd) : Node(n));
      }
      case kind::ITE:
        if (n[0].isConst())
        {
          return again(n[0].getConst<bool>() ? n[1] : n[2]);
        }
        if (n[1] == n[2]) return done(n[1]);
        return done(n);
      case kind::APPLY_UF:
      {
        Node op = n.getOperator();
        if (op.getKind() != kind::LAMBDA) return done(n);
        std::vector<Node> vars(op[0].begin(), op[0].end());
        std::vector<Node> args(n.begin(), n.end());
        return again(op[1].substitute(vars.begin(), vars.end(), args.begin()));
      }
      default:
        return done(n);
    }
  }

 private:
  static RewriteResponse done(Node n)
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  static RewriteResponse again(Node n)
  {
    return RewriteResponse(RewriteStatus::AGAIN_FULL, n);
  }
};

}  // namespace quzo::internal::theory::test

#endif
