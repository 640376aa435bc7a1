/* The pass "static-learning". */
#include "preprocessing/passes/static_learning.h"

#include <algorithm>

#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "theory/theory_engine.h"

namespace quzo::internal::preprocessing::passes
{

StaticLearning::StaticLearning(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "static-learning"),
      d_cache(userContext())
{
}

void StaticLearning::flattenAnd(TNode n, std::vector<TNode>& conjuncts)
{
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if (d_cache.contains(t))
    {
      continue;
    }
    d_cache.insert(t);
    if (t.getKind() == kind::AND)
    {
      for (TNode c : t)
      {
        stack.push_back(c);
      }
    }
    else
    {
      conjuncts.push_back(t);
    }
  }
}

PreprocessingPassResult StaticLearning::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  d_preprocContext->spendResource(Resource::PreprocessStep);
  theory::TheoryEngine* te = d_preprocContext->getTheoryEngine();
  const size_t n = assertionsToPreprocess->size();
  for (size_t i = 0; i < n; ++i)
  {
    // A copy: appending may reallocate the pipeline's vector.
    Node a = (*assertionsToPreprocess)[i];
    if (d_cache.contains(a))
    {
      continue;
    }
    std::vector<TNode> conjuncts;
    flattenAnd(a, conjuncts);
    std::vector<TrustNode> learned;
    for (TNode c : conjuncts)
    {
      te->ppStaticLearn(c, learned);
    }
    for (const TrustNode& lem : learned)
    {
      // A lemma (=> c q) whose premise is one of the conjuncts asserted here
      // is added as q itself: as an implication the premise would get a
      // literal of its own, undecided until the search picks one of its
      // disjuncts, and q would wait for it. Proofs and unsat cores keep the
      // lemma, which holds on its own, where q holds only by the conjunct.
      Node l = lem.getProven();
      if (l.getKind() == kind::IMPLIES
          && !assertionsToPreprocess->hasProofGenerator()
          && !options().smt.produceUnsatCores
          && std::find(conjuncts.begin(), conjuncts.end(), l[0])
                 != conjuncts.end())
      {
        assertionsToPreprocess->push_back(
            l[1], false, nullptr, TrustId::PREPROCESS_STATIC_LEARNING_LEMMA,
            true);
        continue;
      }
      assertionsToPreprocess->pushTrustNode(
          lem, TrustId::PREPROCESS_STATIC_LEARNING_LEMMA, true);
    }
    if (assertionsToPreprocess->isInConflict())
    {
      break;
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace quzo::internal::preprocessing::passes
