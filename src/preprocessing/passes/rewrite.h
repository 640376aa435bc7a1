/*
 * The pass "rewrite": replaces every assertion by its normal form under the
 * solver's rewriter, so that the passes after it see rewritten terms.
 */
#ifndef QUZO__PREPROCESSING__PASSES__REWRITE_H
#define QUZO__PREPROCESSING__PASSES__REWRITE_H

#include "preprocessing/preprocessing_pass.h"

namespace quzo::internal::preprocessing::passes
{

class Rewrite : public PreprocessingPass
{
 public:
  explicit Rewrite(PreprocessingPassContext* preprocContext);

 protected:
  /**
   * Rewrites the assertions present at entry in order, stopping with
   * CONFLICT at the first that becomes false.
   * @throws Exception with proofs on: proofs of rewriting in preprocessing
   *         are not available yet
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace quzo::internal::preprocessing::passes

#endif
