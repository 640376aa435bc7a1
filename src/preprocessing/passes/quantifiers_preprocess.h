/*
 * The pass "quantifiers-preprocess", which the pipeline runs in every
 * quantified logic (ALL among them). The quantifier procedures are not
 * built, so the pass has nothing to transform: it leaves quantifier-free
 * assertions as they are and refuses a quantified one, which no later step
 * could decide.
 */
#ifndef QUZO__PREPROCESSING__PASSES__QUANTIFIERS_PREPROCESS_H
#define QUZO__PREPROCESSING__PASSES__QUANTIFIERS_PREPROCESS_H

#include "preprocessing/preprocessing_pass.h"

namespace quzo::internal::preprocessing::passes
{

class QuantifiersPreprocess : public PreprocessingPass
{
 public:
  explicit QuantifiersPreprocess(PreprocessingPassContext* preprocContext);

 protected:
  /**
   * Leaves the pipeline unchanged.
   * @throws LogicException when an assertion contains a quantifier
   *         (forall or exists)
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace quzo::internal::preprocessing::passes

#endif
