/*
 * The pass "static-rewrite": rewrites every assertion bottom-up with the
 * theories' static rewrites, repeating on each result until no theory
 * changes it, and replaces the assertion by the result.
 */
#ifndef QUZO__PREPROCESSING__PASSES__STATIC_REWRITE_H
#define QUZO__PREPROCESSING__PASSES__STATIC_REWRITE_H

#include <unordered_map>

#include "expr/node.h"
#include "preprocessing/preprocessing_pass.h"
#include "proof/trust_node.h"

namespace quzo::internal::preprocessing::passes
{

class StaticRewrite : public PreprocessingPass
{
 public:
  explicit StaticRewrite(PreprocessingPassContext* preprocContext);

 protected:
  /**
   * @throws Exception with proofs on: proofs of static rewriting are not
   *         available yet
   * @throws LogicException for a term of a theory outside the logic
   */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;

 private:
  /**
   * The rewrite n = result, or null when nothing changes. Iterative.
   * @param done the results of terms rewritten so far in this pass
   */
  TrustNode rewriteAssertion(TNode n, std::unordered_map<Node, Node>& done);
};

}  // namespace quzo::internal::preprocessing::passes

#endif
