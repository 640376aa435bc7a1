/* Rewriting arithmetic equalities into pairs of inequalities. */
#include "theory/arith/pp_rewrite_eq.h"

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_node_manager.h"
#include "proof/trust_id.h"
#include "smt/env.h"

namespace quzo::internal::theory::arith
{

PreprocessRewriteEq::PreprocessRewriteEq(Env& env)
    : EnvObj(env), d_rewriteProofs(env, env.getContext(), "Arith::ppRewrite")
{
}

TrustNode PreprocessRewriteEq::rewriteEquality(Node atom)
{
  if (!options().arith.arithRewriteEqualities) return TrustNode::null();
  NodeManager* nm = nodeManager();
  Node r = nm->mkNode(kind::AND, {nm->mkNode(kind::LEQ, {atom[0], atom[1]}),
                                  nm->mkNode(kind::GEQ, {atom[0], atom[1]})});
  if (d_env.isTheoryProofProducing())
  {
    Node eq = nm->mkNode(kind::EQUAL, {atom, r});
    std::shared_ptr<ProofNode> pf = d_env.getProofNodeManager()->mkTrustedNode(
        TrustId::THEORY_INFERENCE_ARITH, {}, {}, eq);
    return d_rewriteProofs.mkTrustedRewrite(atom, r, pf);
  }
  return TrustNode::mkTrustRewrite(atom, r, nullptr);
}

}  // namespace quzo::internal::theory::arith
