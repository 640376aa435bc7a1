/*
 * The pass "ff-disjunctive-bit": rewrites a top-level assertion saying that
 * a finite-field variable is 0 or 1, (or (= x 0) (= x 1)), into the
 * polynomial form x * x = x that field reasoning recognises as a bit
 * constraint. Assertions of any other shape are left alone. Recognising the
 * field polynomials needs the finite-field theory, which is not built: an
 * assertion of the candidate shape over a finite field is refused.
 */
#ifndef QUZO__PREPROCESSING__PASSES__FF_DISJUNCTIVE_BIT_H
#define QUZO__PREPROCESSING__PASSES__FF_DISJUNCTIVE_BIT_H

#include "preprocessing/preprocessing_pass.h"

namespace quzo::internal::preprocessing::passes
{

class FfDisjunctiveBit : public PreprocessingPass
{
 public:
  explicit FfDisjunctiveBit(PreprocessingPassContext* preprocContext);

 protected:
  /**
   * The identity on every assertion that is not a disjunction of two
   * finite-field equations.
   * @throws LogicException for such a disjunction
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace quzo::internal::preprocessing::passes

#endif
