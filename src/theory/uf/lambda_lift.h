/*
 * LambdaLift: replaces closed lambdas (and function constants, through
 * their lambda form) by their purification skolems k, defined by the
 * lifting lemma (forall (x1 ... xn) (= (k x1 ... xn) (lambda x1 ... xn)
 * applied to x1 ... xn)), and remembers which skolem stands for which
 * lambda so that applications of the skolem can be reduced. The lifted
 * lambdas and the skolem map follow the user context.
 */
#ifndef QUZO__THEORY__UF__LAMBDA_LIFT_H
#define QUZO__THEORY__UF__LAMBDA_LIFT_H

#include <map>
#include <memory>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class EagerProofGenerator;

namespace theory
{
class SkolemLemma;
}

namespace theory::uf
{

class LambdaLift : protected EnvObj
{
 public:
  explicit LambdaLift(Env& env);
  ~LambdaLift() override;

  /**
   * The rewrite of a lambda or function constant n to its skolem, recording
   * the skolem; unless lifting is lazy, the lifting lemma is appended to
   * lems the first time. The null TrustNode for other terms and for lambdas
   * with free variables.
   */
  TrustNode ppRewrite(Node n, std::vector<SkolemLemma>& lems);
  /** The lifting lemma of lam, once per user context; null afterwards or
   * when lam is not a closed lambda. */
  TrustNode liftLambda(Node lam);
  bool wasLifted(Node lam) const;
  /** The lambda recorded for k, or null. */
  Node lambdaOfSkolem(Node k) const;
  bool isLambdaSkolem(Node k) const { return !lambdaOfSkolem(k).isNull(); }
  /**
   * Whether lam mentions a first-class symbol whose type is at least as
   * large as lam's own type (memoised, not context dependent).
   */
  bool requiresLift(Node lam);
  /** The rewritten application of lam to args. */
  Node applyLambda(Node lam, const std::vector<Node>& args);
  /** The rewrite of an application of a recorded skolem to its beta
   * reduction, or the null TrustNode. */
  TrustNode reduceSkolemApplication(Node n);

  /** The purification skolem of a closed LAMBDA, or null. */
  static Node skolemOfLambda(Node n);
  /** The lifting lemma of a closed lambda or function constant, or null. */
  static Node liftingAxiom(Node lam);

 private:
  context::CDHashSet<Node> d_lifted;
  context::CDHashMap<Node, Node> d_lambdaOfSkolem;
  /** Present exactly when theory proofs are produced. */
  std::unique_ptr<EagerProofGenerator> d_epg;
  std::map<Node, bool> d_requiresLift;
};

}  // namespace theory::uf
}  // namespace quzo::internal

#endif
