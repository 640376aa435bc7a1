/* The pass "ff-disjunctive-bit". */
#include "preprocessing/passes/ff_disjunctive_bit.h"

#include "expr/type_node.h"
#include "preprocessing/assertion_pipeline.h"
#include "support/exception.h"

namespace quzo::internal::preprocessing::passes
{

namespace
{

/** An equation between finite-field terms. */
bool isFieldEquation(TNode n)
{
  return n.getKind() == kind::EQUAL && n[0].getType().isFiniteField();
}

}  // namespace

FfDisjunctiveBit::FfDisjunctiveBit(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "ff-disjunctive-bit")
{
}

PreprocessingPassResult FfDisjunctiveBit::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  for (size_t i = 0, n = assertionsToPreprocess->size(); i < n; ++i)
  {
    TNode a = (*assertionsToPreprocess)[i];
    if (a.getKind() == kind::OR && a.getNumChildren() == 2
        && isFieldEquation(a[0]) && isFieldEquation(a[1]))
    {
      throw LogicException(
          "finite-field bit constraints cannot be recognised: the "
          "finite-field theory is not available yet");
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace quzo::internal::preprocessing::passes
