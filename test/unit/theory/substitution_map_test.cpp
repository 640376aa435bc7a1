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

TEST(SubstitutionMap, MatchesReferenceAsKeysArriveBetweenApplications)
{
  // Symbols are created as the test runs, so keys are older or newer than
  // the terms already cached, as in incremental use where each assertion
  // defines a fresh symbol by older ones. Substitutions map a symbol (or an
  // application over symbols) to a term over older symbols only, which keeps
  // the map acyclic. The arguments of an application that is a key never
  // become keys (the result would depend on the order of substitution), and
  // only a map without compression erases (compression stores results that
  // an erased entry no longer justifies).
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("U");
  Node f = nm->mkVar("f", nm->mkFunctionType({u, u}, u), true);
  std::mt19937 rng(8);
  for (bool compress : {true, false})
  {
    std::vector<Node> vars;
    auto fresh = [&]()
    { vars.push_back(nm->mkVar("v" + std::to_string(vars.size()), u, true)); };
    for (int i = 0; i < 3; ++i) fresh();
    // A term over the symbols below `below`, of depth at most `depth`.
    std::function<Node(size_t, int)> term = [&](size_t below, int depth)
    {
      if (depth == 0 || rng() % 3 == 0) return vars[rng() % below];
      return nm->mkNode(kind::APPLY_UF, f, term(below, depth - 1),
                        term(below, depth - 1));
    };
    std::set<Node> arguments;
    context::Context ctx;
    SubstitutionMap map(&ctx, compress);
    // An early key: later keys are mostly younger than it.
    map.addSubstitution(vars[1], vars[0], true);
    std::vector<std::map<Node, Node>> levels{{{vars[1], vars[0]}}};
    for (int step = 0; step < 3000; ++step)
    {
      std::map<Node, Node>& subs = levels.back();
      switch (rng() % 9)
      {
        case 0:
          ctx.push();
          levels.push_back(subs);
          break;
        case 1:
          if (levels.size() > 1)
          {
            ctx.pop();
            levels.pop_back();
          }
          break;
        case 2:
          // A new symbol, used by the terms applied before it is defined.
          fresh();
          break;
        case 3:
        {
          // Mostly the newest symbols.
          size_t i = vars.size() - 1 - rng() % std::min<size_t>(vars.size() - 1, 4);
          size_t j = 1 + rng() % (vars.size() - 1);
          bool app = rng() % 2 == 0;
          Node key = app ? nm->mkNode(kind::APPLY_UF, f, vars[i], vars[j])
                         : vars[i];
          bool allowed = app
                             ? subs.count(vars[i]) + subs.count(vars[j]) == 0
                             : arguments.count(key) == 0;
          if (allowed && subs.count(key) == 0)
          {
            if (app)
            {
              arguments.insert(vars[i]);
              arguments.insert(vars[j]);
            }
            Node t = term(std::min(i, j), 2);
            map.addSubstitution(key, t, true);
            subs[key] = t;
          }
          break;
        }
        case 4:
        {
          Node x = vars[rng() % vars.size()];
          if (!compress && subs.count(x) != 0 && rng() % 4 == 0)
          {
            map.eraseSubstitution(x, true);
            subs.erase(x);
          }
          break;
        }
        case 5:
          if (rng() % 8 == 0)
          {
            // A fresh symbol whose cached result the caller gives: its
            // fully substituted definition.
            Node t = referenceApply(nm, subs, term(vars.size(), 2));
            fresh();
            map.addSubstitution(vars.back(), t, false);
            subs[vars.back()] = t;
          }
          break;
        default:
        {
          Node t = term(vars.size(), 4);
          ASSERT_EQ(map.apply(t), referenceApply(nm, subs, t))
              << "step " << step << " compress " << compress << " term " << t;
        }
      }
    }
  }
}

TEST(SubstitutionMap, NewKeysReachEveryCachedResultThatUsedThem)
{
  // An early key, so that the symbols below are younger than every key and
  // their definitions drop only the cached results computed from them.
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("U");
  Node e0 = nm->mkVar("e0", u, true);
  Node e = nm->mkVar("e", u, true);
  Node f = nm->mkVar("f", nm->mkFunctionType({u, u}, u), true);
  auto app = [&](Node x, Node y) { return nm->mkNode(kind::APPLY_UF, f, x, y); };
  Node a = nm->mkVar("a", u, true);
  Node b = nm->mkVar("b", u, true);
  Node w = nm->mkVar("w", u, true);
  Node y = nm->mkVar("y", u, true);
  Node c = nm->mkVar("c", u, true);
  Node z = nm->mkVar("z", u, true);
  Node x = nm->mkVar("x", u, true);
  for (bool compress : {true, false})
  {
    SubstitutionMap map(nullptr, compress);
    map.addSubstitution(e, e0, true);
    // f(y, b) becomes the key f(a, b), whose value is f(w, w).
    map.addSubstitution(app(a, b), app(w, w), true);
    map.addSubstitution(y, a, true);
    Node t = app(app(y, b), y);
    EXPECT_EQ(map.apply(t), app(app(w, w), a));
    // Once more through the key's cached result.
    map.addSubstitution(z, a, true);
    EXPECT_EQ(map.apply(app(z, b)), app(w, w));
    map.addSubstitution(w, c, true);
    EXPECT_EQ(map.apply(t), app(app(c, c), a));
    EXPECT_EQ(map.apply(app(y, b)), app(c, c));
    EXPECT_EQ(map.apply(app(z, b)), app(c, c));
    // A symbol cached as itself, then defined: the chain of definitions.
    Node chain = app(x, x);
    EXPECT_EQ(map.apply(chain), chain);
    map.addSubstitution(x, app(w, e), true);
    EXPECT_EQ(map.apply(chain), app(app(c, e0), app(c, e0)));
    EXPECT_EQ(map.apply(t), app(app(c, c), a));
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
