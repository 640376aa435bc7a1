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

namespace quzo::internal::preprocessing::passes
{

StaticRewrite::StaticRewrite(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "static-rewrite")
{
}

TrustNode StaticRewrite::rewriteAssertion(TNode n)
{
  theory::TheoryEngine* te = d_preprocContext->getTheoryEngine();
  // visited: null while the children are pending.
  std::unordered_map<TNode, Node> visited;
  std::unordered_map<TNode, Node> rewrittenTo;
  // Keeps the terms built here alive while the maps refer to them.
  std::unordered_set<Node> keep;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      if (cur.getNumChildren() == 0)
      {
        stack.pop_back();
        visited[cur] = cur;
        continue;
      }
      visited[cur] = Node::null();
      for (TNode c : cur)
      {
        stack.push_back(c);
      }
      continue;
    }
    if (!it->second.isNull())
    {
      stack.pop_back();
      continue;
    }
    auto rit = rewrittenTo.find(cur);
    if (rit != rewrittenTo.end())
    {
      Node res = visited[rit->second];
      visited[cur] = res;
      stack.pop_back();
      continue;
    }
    Node ret = cur;
    bool changed = false;
    NodeBuilder nb(nodeManager(), cur.getKind());
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << cur.getOperator();
    }
    for (TNode c : cur)
    {
      const Node& rc = visited[c];
      changed = changed || rc != c;
      nb << rc;
    }
    if (changed)
    {
      ret = nb.constructNode();
      keep.insert(ret);
    }
    TrustNode trn = te->ppStaticRewrite(ret);
    // A rewrite back to cur itself would never settle: it counts as none.
    if (!trn.isNull() && trn.getNode() != ret && trn.getNode() != cur)
    {
      Node r = trn.getNode();
      keep.insert(r);
      rewrittenTo[cur] = r;
      rewrittenTo[ret] = r;
      stack.push_back(r);
      continue;
    }
    stack.pop_back();
    visited[cur] = ret;
  }
  Node res = visited[n];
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
  for (size_t i = 0; i < n; ++i)
  {
    TrustNode trn = rewriteAssertion((*assertionsToPreprocess)[i]);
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
