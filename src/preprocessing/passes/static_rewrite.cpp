/* The pass "static-rewrite". */
#include "preprocessing/passes/static_rewrite.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node_builder.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/theory_engine.h"
#include "util/resource_manager.h"

namespace quzo::internal::preprocessing::passes
{

StaticRewrite::StaticRewrite(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "static-rewrite")
{
}

TrustNode StaticRewrite::rewriteAssertion(
    TNode n, std::unordered_map<Node, Node>& done)
{
  theory::TheoryEngine* te = d_preprocContext->getTheoryEngine();
  // The static rewrite a term was sent to; its result is the term's.
  std::unordered_map<Node, Node> rewrittenTo;
  // (term, children pushed); a term is finished once all its children are.
  std::vector<std::pair<Node, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto& [cur, expanded] = stack.back();
    if (done.count(cur) != 0)
    {
      stack.pop_back();
      continue;
    }
    if (cur.getNumChildren() == 0)
    {
      // Leaves are not offered to the theories.
      done[cur] = cur;
      stack.pop_back();
      continue;
    }
    if (!expanded)
    {
      expanded = true;
      Node c0 = cur;
      for (const Node& c : c0)
      {
        if (done.count(c) == 0) stack.emplace_back(c, false);
      }
      continue;
    }
    Node node = cur;
    auto rit = rewrittenTo.find(node);
    if (rit != rewrittenTo.end())
    {
      done[node] = done[rit->second];
      stack.pop_back();
      continue;
    }
    Node ret = node;
    {
      bool changed = false;
      NodeBuilder nb(nodeManager(), node.getKind());
      if (node.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << node.getOperator();
      }
      for (const Node& c : node)
      {
        const Node& rc = done[c];
        changed = changed || rc != c;
        nb << rc;
      }
      if (changed) ret = nb.constructNode();
    }
    TrustNode trn = te->ppStaticRewrite(ret);
    // A rewrite back to the term itself would never settle: it counts as
    // none.
    if (!trn.isNull() && trn.getNode() != ret && trn.getNode() != node)
    {
      Node r = trn.getNode();
      rewrittenTo[node] = r;
      rewrittenTo[ret] = r;
      stack.emplace_back(r, false);
      continue;
    }
    done[node] = ret;
    stack.pop_back();
  }
  Node res = done[n];
  if (res == n)
  {
    return TrustNode::null();
  }
  return TrustNode::mkTrustRewrite(n, res, nullptr);
}

PreprocessingPassResult StaticRewrite::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  refuseProofs();
  const size_t n = assertionsToPreprocess->size();
  // Results are shared by the assertions: common subterms are done once.
  std::unordered_map<Node, Node> done;
  for (size_t i = 0; i < n; ++i)
  {
    resourceManager()->pollLimits();
    TrustNode trn = rewriteAssertion((*assertionsToPreprocess)[i], done);
    if (trn.isNull())
    {
      continue;
    }
    assertionsToPreprocess->replaceByRewrite(i, trn,
                                             TrustId::UNKNOWN_PREPROCESS);
    if (assertionsToPreprocess->isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace quzo::internal::preprocessing::passes
