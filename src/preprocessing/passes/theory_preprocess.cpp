/* The pass "theory-preprocess". */
#include "preprocessing/passes/theory_preprocess.h"

#include <map>
#include <vector>

#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "prop/prop_engine.h"
#include "theory/theory.h"
#include "util/resource_manager.h"

namespace quzo::internal::preprocessing::passes
{

TheoryPreprocess::TheoryPreprocess(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "theory-preprocess")
{
}

PreprocessingPassResult TheoryPreprocess::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  d_preprocContext->spendResource(Resource::PreprocessStep);
  std::map<size_t, Node>& skolemMap = assertionsToPreprocess->getSkolemMap();
  prop::PropEngine* pe = d_preprocContext->getPropEngine();
  const size_t n = assertionsToPreprocess->size();
  for (size_t i = 0; i < n; ++i)
  {
    resourceManager()->pollLimits();
    std::vector<theory::SkolemLemma> lemmas;
    TrustNode trn = pe->preprocess((*assertionsToPreprocess)[i], lemmas);
    if (!trn.isNull())
    {
      assertionsToPreprocess->replaceByRewrite(i, trn,
                                               TrustId::THEORY_PREPROCESS);
      if (assertionsToPreprocess->isInConflict())
      {
        return PreprocessingPassResult::CONFLICT;
      }
    }
    for (const theory::SkolemLemma& lem : lemmas)
    {
      skolemMap[assertionsToPreprocess->size()] = lem.d_skolem;
      assertionsToPreprocess->pushTrustNode(lem.d_lemma,
                                            TrustId::THEORY_PREPROCESS_LEMMA,
                                            false);
      if (assertionsToPreprocess->isInConflict())
      {
        // A lemma that is false (setting the conflict empties the map).
        return PreprocessingPassResult::CONFLICT;
      }
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace quzo::internal::preprocessing::passes
