/*
 * Branch and bound: the branching lemma for an integer variable whose value
 * in the arithmetic model is not an integer. With "arith-brab" off it is the
 * split on the floor f of the value, (or (<= x f) (not (<= x f))); with it
 * on, a three-way split around the integer n nearest to the value,
 * (or L (or (<= x n-1) (>= x n+1))) with L the literal of x = n, whose phase
 * is preferred true so that the search tries the nearest integer first.
 */
#ifndef QUZO__THEORY__ARITH__BRANCH_AND_BOUND_H
#define QUZO__THEORY__ARITH__BRANCH_AND_BOUND_H

#include <vector>

#include "expr/node.h"
#include "proof/eager_proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "util/rational.h"

namespace quzo::internal::theory
{

class TheoryState;

namespace arith
{

class InferenceManager;
class PreprocessRewriteEq;

class BranchAndBound : protected EnvObj
{
 public:
  BranchAndBound(Env& env, TheoryState& state, InferenceManager& im,
                 PreprocessRewriteEq& ppre);
  ~BranchAndBound() override;

  /**
   * The one branching lemma for the integer-typed x at the non-integral
   * value v (the rational part of its assignment, or its model value).
   * @throws Exception with theory proofs on (their proofs are not built)
   */
  std::vector<TrustNode> branchIntegerVariable(TNode x, const Rational& v);
  /** Whether the environment produces theory proofs. */
  bool isProofEnabled() const;

 private:
  TheoryState& d_state;
  InferenceManager& d_inferenceManager;
  PreprocessRewriteEq& d_equalityPreprocessor;
  /** "EagerProofGenerator", on the user context: the lemmas' proofs. */
  EagerProofGenerator d_proofGenerator;
};

}  // namespace arith
}  // namespace quzo::internal::theory

#endif
