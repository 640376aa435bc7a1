/*
 * The pass "non-clausal-simp": simplifies the assertions as a whole before
 * they become clauses. It asserts every assertion in the Boolean circuit
 * propagator, propagates, and offers each literal that propagation forces to
 * the theory of its atom, which may solve it into a substitution. An
 * equality with a constant side (and, with simplification-bcp, any other
 * unsolved literal) becomes a constant propagation. The substitutions are
 * applied to the assertions, the solved ones become top-level substitutions,
 * and the learned literals and constant propagations still needed are
 * appended. A constant false found on the way is a conflict.
 */
#ifndef QUZO__PREPROCESSING__PASSES__NON_CLAUSAL_SIMP_H
#define QUZO__PREPROCESSING__PASSES__NON_CLAUSAL_SIMP_H

#include "expr/node.h"
#include "preprocessing/preprocessing_pass.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{
namespace theory
{
class TrustSubstitutionMap;
}

namespace preprocessing::passes
{

class NonClausalSimp : public PreprocessingPass
{
 public:
  explicit NonClausalSimp(PreprocessingPassContext* preprocContext);

 protected:
  /**
   * @throws Exception with proofs on: proofs of non-clausal simplification
   *         are not available yet
   * @throws LogicException when a learned literal belongs to a theory that
   *         the logic does not enable
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;

 private:
  /**
   * lit under the substitution map once (when given, rewriting), then under
   * the constant propagations to a fixed point (when given).
   */
  Node processLearnedLiteral(const Node& lit,
                             theory::TrustSubstitutionMap* subs,
                             theory::TrustSubstitutionMap* cp);

  /** Counts every application of the constant propagations that changed
   * a formula. */
  StatisticInt d_numConstantProps;
};

}  // namespace preprocessing::passes
}  // namespace quzo::internal

#endif
