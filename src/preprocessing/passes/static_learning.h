/*
 * The pass "static-learning": asks the theories what they learn from the
 * conjuncts of the assertions as they stand, before any search, and appends
 * every learned fact (rewritten). Conjuncts already examined at the current
 * or an enclosing user level are not offered again.
 */
#ifndef QUZO__PREPROCESSING__PASSES__STATIC_LEARNING_H
#define QUZO__PREPROCESSING__PASSES__STATIC_LEARNING_H

#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "preprocessing/preprocessing_pass.h"

namespace quzo::internal::preprocessing::passes
{

class StaticLearning : public PreprocessingPass
{
 public:
  explicit StaticLearning(PreprocessingPassContext* preprocContext);

 protected:
  /**
   * Appends the facts learned from the assertions present at entry; stops
   * once a fact puts the pipeline in conflict. Always NO_CONFLICT: the
   * driver sees the conflict on the pipeline.
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;

 private:
  /**
   * Appends the conjuncts of n not seen before (the last conjunct first),
   * caching every term visited; AND terms are never listed.
   */
  void flattenAnd(TNode n, std::vector<TNode>& conjuncts);

  /** Every assertion and conjunct examined; on the user context. */
  context::CDHashSet<Node> d_cache;
};

}  // namespace quzo::internal::preprocessing::passes

#endif
