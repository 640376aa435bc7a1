/*
 * With "arith-rewrite-equalities", an arithmetic equality is rewritten into
 * the two non-strict inequalities it stands for, so that the linear solver
 * sees bounds instead of an equality. With theory proofs, each rewrite is
 * justified by a trusted step kept in this object's proof generator.
 */
#ifndef QUZO__THEORY__ARITH__PP_REWRITE_EQ_H
#define QUZO__THEORY__ARITH__PP_REWRITE_EQ_H

#include "expr/node.h"
#include "proof/eager_proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal::theory::arith
{

class PreprocessRewriteEq : protected EnvObj
{
 public:
  explicit PreprocessRewriteEq(Env& env);

  /**
   * The rewrite of (= a b) into (and (<= a b) (>= a b)), or the null trust
   * node when the option is off. Callers pass arithmetic equalities only.
   */
  TrustNode rewriteEquality(Node atom);

 private:
  /** "Arith::ppRewrite": the proofs of the rewrites, on the SAT context. */
  EagerProofGenerator d_rewriteProofs;
};

}  // namespace quzo::internal::theory::arith

#endif
