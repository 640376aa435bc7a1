/* The pass "rewrite". */
#include "preprocessing/passes/rewrite.h"

#include "preprocessing/assertion_pipeline.h"
#include "util/resource_manager.h"

namespace quzo::internal::preprocessing::passes
{

Rewrite::Rewrite(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "rewrite")
{
}

PreprocessingPassResult Rewrite::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  refuseProofs();
  const size_t n = assertionsToPreprocess->size();
  for (size_t i = 0; i < n; ++i)
  {
    resourceManager()->pollLimits();
    Node r = rewrite((*assertionsToPreprocess)[i]);
    assertionsToPreprocess->replace(i, r, nullptr,
                                    TrustId::UNKNOWN_PREPROCESS);
    if (assertionsToPreprocess->isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace quzo::internal::preprocessing::passes
