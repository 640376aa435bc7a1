/*
 * The pass "apply-substs": rewrites every assertion under the top-level
 * substitutions collected so far, leaving alone the substitution
 * assertions, which state those substitutions themselves.
 */
#ifndef QUZO__PREPROCESSING__PASSES__APPLY_SUBSTS_H
#define QUZO__PREPROCESSING__PASSES__APPLY_SUBSTS_H

#include "preprocessing/preprocessing_pass.h"

namespace quzo::internal::preprocessing::passes
{

class ApplySubsts : public PreprocessingPass
{
 public:
  explicit ApplySubsts(PreprocessingPassContext* preprocContext);

 protected:
  /**
   * Replaces each assertion that is not a substitution assertion by its
   * substituted and rewritten form, spending one PreprocessStep for each;
   * stops with CONFLICT as soon as the pipeline is in conflict.
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace quzo::internal::preprocessing::passes

#endif
