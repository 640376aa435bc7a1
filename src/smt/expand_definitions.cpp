/* Definition expansion. */
#include "smt/expand_definitions.h"

#include <vector>

#include "expr/node_builder.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"
#include "util/resource_manager.h"

namespace quzo::internal::smt
{

namespace
{

/** One entry of the work stack. */
struct Frame
{
  Node d_input;
  Node d_current;
  bool d_childrenPushed;
};

}  // namespace

ExpandDefs::ExpandDefs(Env& env) : EnvObj(env) {}

ExpandDefs::~ExpandDefs() = default;

Node ExpandDefs::expandDefinitions(TNode n,
                                   std::unordered_map<Node, Node>& cache)
{
  std::vector<Frame> work{{n, n, false}};
  std::vector<Node> result;
  theory::Rewriter* rr = d_env.getRewriter();
  while (!work.empty())
  {
    resourceManager()->spendResource(Resource::PreprocessStep);
    Frame f = std::move(work.back());
    work.pop_back();
    if (!f.d_childrenPushed)
    {
      const Node& t = f.d_input;
      if (t.isVar() || t.isClosure())
      {
        result.push_back(t);
        continue;
      }
      auto it = cache.find(t);
      if (it != cache.end())
      {
        result.push_back(it->second.isNull() ? t : it->second);
        continue;
      }
      Node r = rewrite(t);
      Node e = rr->getTheoryRewriter(d_env.theoryOf(r))->expandDefinition(r);
      Node c = e.isNull() ? r : e;
      work.push_back({t, c, true});
      // The last child on top: it is processed first, so the results come
      // off the result stack in child order.
      for (const Node& child : c)
      {
        work.push_back({child, child, false});
      }
      continue;
    }
    Node c = f.d_current;
    size_t nc = c.getNumChildren();
    if (nc > 0)
    {
      NodeBuilder nb(nodeManager(), c.getKind());
      if (c.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << c.getOperator();
      }
      // The first pop is the first child.
      for (size_t i = 0; i < nc; ++i)
      {
        nb << result.back();
        result.pop_back();
      }
      c = nb.constructNode();
    }
    cache[f.d_input] = c == f.d_input ? Node::null() : c;
    result.push_back(c);
  }
  AlwaysAssert(result.size() == 1);
  return result.back();
}

}  // namespace quzo::internal::smt
