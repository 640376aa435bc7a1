/* The pass "apply-substs". */
#include "preprocessing/passes/apply_substs.h"

#include <ostream>

#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/env.h"
#include "theory/trust_substitution_map.h"
#include "util/resource_manager.h"

namespace quzo::internal::preprocessing::passes
{

ApplySubsts::ApplySubsts(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "apply-substs")
{
}

PreprocessingPassResult ApplySubsts::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  verbose(2) << "applying substitutions..." << std::endl;
  theory::TrustSubstitutionMap& tlsm =
      d_preprocContext->getTopLevelSubstitutions();
  // The size is taken once: replacing never appends, and a conflict ends
  // the loop.
  const size_t size = assertionsToPreprocess->size();
  for (size_t i = 0; i < size; ++i)
  {
    if (assertionsToPreprocess->isSubstitutionAssertion(i))
    {
      continue;
    }
    d_preprocContext->spendResource(Resource::PreprocessStep);
    resourceManager()->pollLimits();
    TrustNode trn =
        tlsm.applyTrusted((*assertionsToPreprocess)[i], d_env.getRewriter());
    assertionsToPreprocess->replaceByRewrite(i, trn,
                                             TrustId::UNKNOWN_PREPROCESS);
    if (assertionsToPreprocess->isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace quzo::internal::preprocessing::passes
