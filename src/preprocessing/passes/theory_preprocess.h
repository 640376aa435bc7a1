/*
 * The pass "theory-preprocess": hands every assertion to the theory
 * preprocessing of the propositional engine, which replaces term-level
 * if-then-else terms and Boolean terms in term positions by skolems and
 * applies the theories' preprocessing rewrites. The rewritten assertion
 * replaces the old one; the lemmas that define the new skolems are
 * appended, each recorded in the skolem map under its own index.
 */
#ifndef QUZO__PREPROCESSING__PASSES__THEORY_PREPROCESS_H
#define QUZO__PREPROCESSING__PASSES__THEORY_PREPROCESS_H

#include "preprocessing/preprocessing_pass.h"

namespace quzo::internal::preprocessing::passes
{

class TheoryPreprocess : public PreprocessingPass
{
 public:
  explicit TheoryPreprocess(PreprocessingPassContext* preprocContext);

 protected:
  /**
   * Preprocesses the assertions present at entry (the appended lemmas come
   * back preprocessed already); CONFLICT when one becomes false.
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace quzo::internal::preprocessing::passes

#endif
