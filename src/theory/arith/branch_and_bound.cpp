/* Branch and bound. */
#include "theory/arith/branch_and_bound.h"

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/arith/inference_manager.h"
#include "theory/arith/pp_rewrite_eq.h"
#include "theory/arith/proof_refusal.h"
#include "theory/theory_state.h"
#include "theory/valuation.h"

namespace quzo::internal::theory::arith
{

BranchAndBound::BranchAndBound(Env& env, TheoryState& state,
                               InferenceManager& im, PreprocessRewriteEq& ppre)
    : EnvObj(env),
      d_state(state),
      d_inferenceManager(im),
      d_equalityPreprocessor(ppre),
      d_proofGenerator(env, env.getUserContext(), "EagerProofGenerator")
{
}

BranchAndBound::~BranchAndBound() = default;

bool BranchAndBound::isProofEnabled() const
{
  return d_env.isTheoryProofProducing();
}

std::vector<TrustNode> BranchAndBound::branchIntegerVariable(TNode x,
                                                             const Rational& v)
{
  if (isProofEnabled())
  {
    refuseArithProof("a branching lemma");
  }
  NodeManager* nm = nodeManager();
  Node lemma;
  if (!options().arith.arithBrab)
  {
    Node f = nm->mkConstInt(Rational(v.floor()));
    Node ub = rewrite(nm->mkNode(kind::LEQ, x, f));
    lemma = nm->mkNode(kind::OR, ub, nm->mkNode(kind::NOT, ub));
  }
  else
  {
    // The nearest integer; a tie and an integral value give the ceiling.
    Integer floor = v.floor();
    Integer ceil = v.ceiling();
    Rational below = v - Rational(floor);
    Rational above = Rational(ceil) - v;
    Integer n = below < above ? floor : ceil;
    Node lower = rewrite(
        nm->mkNode(kind::LEQ, x, nm->mkConstInt(Rational(n - Integer(1)))));
    Node upper = rewrite(
        nm->mkNode(kind::GEQ, x, nm->mkConstInt(Rational(n + Integer(1)))));
    Node eq = rewrite(nm->mkNode(kind::EQUAL, x, nm->mkConstInt(Rational(n))));
    if (eq.getKind() == kind::EQUAL && d_env.theoryOf(eq) == THEORY_ARITH)
    {
      TrustNode pp = d_equalityPreprocessor.rewriteEquality(eq);
      if (!pp.isNull()) eq = pp.getNode();
    }
    Node lit = d_state.getValuation().ensureLiteral(eq);
    d_inferenceManager.preferPhase(lit, true);
    lemma = nm->mkNode(kind::OR, lit, nm->mkNode(kind::OR, lower, upper));
  }
  return {TrustNode::mkTrustLemma(lemma, nullptr)};
}

}  // namespace quzo::internal::theory::arith
