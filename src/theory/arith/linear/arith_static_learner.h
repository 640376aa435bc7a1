/*
 * The static learner: lemmas about arithmetic if-then-else terms, learned
 * from the shape of a formula before search.
 *
 *   min/max lemmas       (ite (<= x y) x y) is at most x and at most y;
 *                        the reversed shape (ite (< x y) y x) is a maximum
 *   constant bounds      when both branches have known lower (upper)
 *                        bounds, the term is bounded by the weaker one
 *
 * Bounds come from the constants of the formula, from bound literals the
 * owner reports with addBound, and from the constant-bound lemmas
 * themselves, so nested if-then-else terms inherit bounds from the inside
 * out. The bounds live in the user context: they vanish with the assertion
 * level that made them. The lemmas carry the learner as proof generator.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__ARITH_STATIC_LEARNER_H
#define QUZO__THEORY__ARITH__LINEAR__ARITH_STATIC_LEARNER_H

#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/delta_rational.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

class ArithStaticLearner : protected EnvObj, public ProofGenerator
{
 public:
  explicit ArithStaticLearner(Env& env);
  ~ArithStaticLearner() override;

  /** Walks the formula n and appends every lemma it learns to learned. */
  void staticLearning(TNode n, std::vector<TrustNode>& learned);

  /**
   * Records the bound that the literal n (kind LT, LEQ, GT or GEQ) states on
   * n[0]. A literal whose bound n[1] is not a numeric constant states
   * nothing here and is ignored.
   */
  void addBound(TNode n);

  /** The proof of a lemma this learner made. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  void processTerm(TNode n, std::vector<TrustNode>& learned);
  void iteMinMax(TNode n, std::vector<TrustNode>& learned);
  void iteConstant(TNode n, std::vector<TrustNode>& learned);
  /** One half of iteConstant: the lower bounds when lower, else upper. */
  void iteConstantBound(TNode n, bool lower, std::vector<TrustNode>& learned);
  void addLearnedLemma(Node lemma, std::vector<TrustNode>& learned);

  /** Per term, its best lower bound: (c, 0) for >= c, (c, 1) for > c. */
  context::CDHashMap<Node, DeltaRational> d_minMap;
  /** Per term, its best upper bound: (c, 0) for <= c, (c, -1) for < c. */
  context::CDHashMap<Node, DeltaRational> d_maxMap;
  StatisticInt d_iteMinMaxApplications;
  StatisticInt d_iteConstantApplications;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
