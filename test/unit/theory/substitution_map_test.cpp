/* Substitution maps against a plain reference under push and pop. */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <vector>

#include "context/context.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/substitution_map.h"

namespace quzo::internal::theory
{
namespace
{

/** Applies acyclic substitutions naively until nothing changes. */
Node referenceApply(NodeManager* nm, const std::map<Node, Node>& subs, Node t)
{
  // The test terms are shallow, so a recursive rebuild is fine here.
  std::function<Node(Node)> once = [&](Node n) -> Node
  {
    auto it = subs.find(n);
    if (it != subs.end()) return it->second;
    if (n.getNumChildren() == 0) return n;
    NodeBuilder nb(nm, n.getKind());
    if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << once(n.getOperator());
    }
    for (const Node& c : n) nb << once(c);
    return nb.constructNode();
  };
  while (true)
  {
    Node n = once(t);
    if (n == t) return t;
    t = n;
  }
}

TEST(SubstitutionMap, MatchesReferenceUnderPushAndPop)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("U");
  Node f = nm->mkVar("f", nm->mkFunctionType({u, u}, u), true);
  std::vector<Node> vars;
  for (int i = 0; i < 8; ++i) vars.push_back(nm->mkVar("v", u, true));
  std::mt19937 rng(7);
  auto term = [&](int minVar)
  {
    std::uniform_int_distribution<int> pick(minVar, 7);
    if (rng() % 3 == 0) return vars[pick(rng)];
    return nm->mkNode(kind::APPLY_UF, f, vars[pick(rng)], vars[pick(rng)]);
  };
  for (bool compress : {true, false})
  {
    context::Context ctx;
    SubstitutionMap map(&ctx, compress);
    std::vector<std::map<Node, Node>> levels{{}};
    for (int step = 0; step < 300; ++step)
    {
      int action = rng() % 6;
      if (action == 0)
      {
        ctx.push();
        levels.push_back(levels.back());
      }
      else if (action == 1 && levels.size() > 1)
      {
        ctx.pop();
        levels.pop_back();
      }
      else if (action == 2)
      {
        // vi -> a term over variables above i keeps the map acyclic.
        int i = rng() % 7;
        if (levels.back().count(vars[i]) == 0)
        {
          Node t = term(i + 1);
          map.addSubstitution(vars[i], t, true);
          levels.back()[vars[i]] = t;
        }
      }
      else
      {
        Node t = term(0);
        ASSERT_EQ(map.apply(t), referenceApply(nm, levels.back(), t))
            << "step " << step << " compress " << compress << " term " << t;
      }
    }
  }
}

TEST(SubstitutionMap, CompressionCachingAndPrinting)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("U");
  Node x = nm->mkVar("x", u, true);
  Node y = nm->mkVar("y", u, true);
  Node c = nm->mkVar("c", u, true);
  Node f = nm->mkVar("f", nm->mkFunctionType({u}, u), true);
  Node fx = nm->mkNode(kind::APPLY_UF, f, x);

  SubstitutionMap map(nullptr, true);
  EXPECT_EQ(map.apply(fx), fx);
  EXPECT_EQ(map.toString(), "");
  EXPECT_EQ(map.toFormula(nm), nm->mkConst(true));
  map.addSubstitution(x, y, true);
  map.addSubstitution(y, c, true);
  std::set<TNode> tracker;
  EXPECT_EQ(map.apply(x, nullptr, &tracker), c);
  EXPECT_EQ(tracker, (std::set<TNode>{x, y}));
  EXPECT_EQ(map.getSubstitutions()[x], y);  // not compressed with a tracker
  SubstitutionMap map2(nullptr, true);
  map2.addSubstitution(x, y, true);
  map2.addSubstitution(y, c, true);
  EXPECT_EQ(map2.apply(x), c);
  EXPECT_EQ(map2.getSubstitutions()[x], c);  // compressed

  // Without invalidation the cache is seeded and kept.
  SubstitutionMap map3(nullptr, true);
  map3.addSubstitution(y, c, true);
  EXPECT_EQ(map3.apply(fx), fx);
  map3.addSubstitution(x, c, false);
  EXPECT_EQ(map3.apply(fx), fx);
  EXPECT_EQ(map3.apply(x), c);
  map3.eraseSubstitution(x, true);
  EXPECT_TRUE(map3.hasSubstitution(x));
  EXPECT_EQ(map3.apply(fx), fx);

  /** Refuses to look inside f(x). */
  class NoApply : public SubstitutionMap::ShouldTraverseCallback
  {
   public:
    explicit NoApply(Node n) : d_n(n) {}
    bool shouldTraverse(TNode n) const override { return n != d_n; }
    Node d_n;
  };
  SubstitutionMap map4(nullptr, true);
  map4.addSubstitution(x, c, true);
  NoApply cb(fx);
  EXPECT_EQ(map4.apply(fx, nullptr, nullptr, &cb), fx);
  EXPECT_EQ(map4.apply(x, nullptr, nullptr, &cb), c);
  EXPECT_EQ(map4.apply(fx), fx);  // cached as itself
}

}  // namespace
}  // namespace quzo::internal::theory
