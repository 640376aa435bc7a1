/* The preprocessing pass base: naming, timing and the apply entry point. */
#include "preprocessing/preprocessing_pass.h"

#include <ostream>

#include "preprocessing/preprocessing_pass_context.h"
#include "smt/env.h"
#include "support/exception.h"
#include "util/statistics_registry.h"

namespace quzo::internal::preprocessing
{

PreprocessingPass::PreprocessingPass(PreprocessingPassContext* preprocContext,
                                     const std::string& name)
    : EnvObj(preprocContext->getEnv()),
      d_preprocContext(preprocContext),
      d_name(name),
      d_timer(
          statisticsRegistry().registerTimer("preprocessing::" + name, true))
{
}

PreprocessingPass::~PreprocessingPass() {}

PreprocessingPassResult PreprocessingPass::apply(
    AssertionPipeline* assertionsToPreprocess)
{
  ScopedStatisticTimer scope(d_timer);
  verbose(2) << d_name << "..." << std::endl;
  return applyInternal(assertionsToPreprocess);
}

void PreprocessingPass::refuseProofs() const
{
  if (d_env.isProofProducing())
  {
    throw Exception("proofs of the preprocessing pass \"" + d_name
                    + "\" are not available yet");
  }
}

}  // namespace quzo::internal::preprocessing
