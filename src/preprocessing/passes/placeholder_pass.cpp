/* The stand-in of a preprocessing pass that is not built yet. */
#include "preprocessing/passes/placeholder_pass.h"

#include "support/exception.h"

namespace quzo::internal::preprocessing::passes
{

PlaceholderPass::PlaceholderPass(PreprocessingPassContext* preprocContext,
                                 const std::string& name)
    : PreprocessingPass(preprocContext, name)
{
}

PreprocessingPassResult PlaceholderPass::applyInternal(AssertionPipeline*)
{
  throw Exception("the preprocessing pass \"" + getName() +
                  "\" is not available yet");
}

}  // namespace quzo::internal::preprocessing::passes
