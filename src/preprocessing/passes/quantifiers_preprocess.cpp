/* The pass "quantifiers-preprocess". */
#include "preprocessing/passes/quantifiers_preprocess.h"

#include <unordered_set>

#include "expr/node_algorithm.h"
#include "preprocessing/assertion_pipeline.h"
#include "support/exception.h"

namespace quzo::internal::preprocessing::passes
{

QuantifiersPreprocess::QuantifiersPreprocess(
    PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "quantifiers-preprocess")
{
}

PreprocessingPassResult QuantifiersPreprocess::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  const std::unordered_set<Kind> quantifiers{kind::FORALL, kind::EXISTS};
  // Shared by all assertions, so that a subterm is visited once.
  std::unordered_set<TNode> visited;
  for (size_t i = 0, n = assertionsToPreprocess->size(); i < n; ++i)
  {
    if (expr::findSubtermOfKinds(quantifiers, (*assertionsToPreprocess)[i],
                                 visited)
        != kind::UNDEFINED_KIND)
    {
      throw LogicException(
          "Quantified formulas are not supported yet: an assertion contains "
          "a quantifier, and the quantifier procedures are not available");
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace quzo::internal::preprocessing::passes
