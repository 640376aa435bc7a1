/*
 * Stand-ins for the passes that are not built yet. Each registered pass
 * without an implementation gets a class of its registered name, generated
 * from the pass table, derived from PlaceholderPass: it can be created (the
 * preprocessing driver creates every registered pass), but applying it
 * throws an exception that names the pass, so that a scheduled pass is
 * never skipped silently.
 */
#ifndef QUZO__PREPROCESSING__PASSES__PLACEHOLDER_PASS_H
#define QUZO__PREPROCESSING__PASSES__PLACEHOLDER_PASS_H

#include <string>

#include "preprocessing/preprocessing_pass.h"

namespace quzo::internal::preprocessing::passes
{

class PlaceholderPass : public PreprocessingPass
{
 public:
  PlaceholderPass(PreprocessingPassContext* preprocContext,
                  const std::string& name);

 protected:
  /**
   * @throws Exception naming the pass, always; the pipeline is left as it
   *         is
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

#define QUZO_PLACEHOLDER_BUILT(Class, name)
#define QUZO_PLACEHOLDER_PLACEHOLDER(Class, name)            \
  class Class : public PlaceholderPass                       \
  {                                                          \
   public:                                                   \
    explicit Class(PreprocessingPassContext* preprocContext) \
        : PlaceholderPass(preprocContext, name)              \
    {                                                        \
    }                                                        \
  };
#define QUZO_PREPROCESSING_PASS(Class, name, status) \
  QUZO_PLACEHOLDER_##status(Class, name)
#include "preprocessing/preprocessing_passes.def"
#undef QUZO_PREPROCESSING_PASS
#undef QUZO_PLACEHOLDER_PLACEHOLDER
#undef QUZO_PLACEHOLDER_BUILT

}  // namespace quzo::internal::preprocessing::passes

#endif
