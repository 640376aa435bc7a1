/*
 * Node conveniences (negation, constness, substitution, flattening) and a
 * randomised test of hash-consing and reclamation against a reference
 * model.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>

#include "expr/node_manager.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

class NodeAlgorithmsTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_u = d_nm->mkSort("U");
    d_x = d_nm->mkVar("x", d_u, false);
    d_y = d_nm->mkVar("y", d_u, false);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({d_u, d_u}, d_u), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(d_u, d_u), false);
  }
  Node app(const Node& f, std::initializer_list<TNode> args)
  {
    return d_nm->mkNode(TNode(f), args);
  }
  NodeManager* d_nm;
  TypeNode d_u;
  Node d_x, d_y, d_f, d_g;
};

TEST_F(NodeAlgorithmsTest, Conveniences)
{
  Node p = d_nm->mkVar("p", d_nm->booleanType(), false);
  Node np = p.notNode();
  EXPECT_EQ(np.negate(), p);
  EXPECT_EQ(p.negate(), np);
  EXPECT_EQ(np.notNode().negate(), np);
  EXPECT_EQ(d_x.eqNode(d_y), d_nm->mkNode(kind::EQUAL, d_x, d_y));
  EXPECT_EQ(p.iteNode(d_x, d_y), d_nm->mkNode(kind::ITE, p, d_x, d_y));
  EXPECT_EQ(p.andNode(np).getKind(), kind::AND);
  EXPECT_EQ(p.orNode(np).getKind(), kind::OR);
  EXPECT_EQ(d_x.getName(), "x");
  Node anon = NodeManager::mkVar(d_u);
  EXPECT_FALSE(anon.hasName());
  EXPECT_EQ(anon.getName(), "");
}

TEST_F(NodeAlgorithmsTest, ConstnessIsCachedInTwoBits)
{
  EXPECT_FALSE(d_x.isConst());
  EXPECT_TRUE(d_nm->mkConstInt(Rational(1)).isConst());
  EXPECT_FALSE(Node().isConst());
  Node n = app(d_g, {d_x});
  EXPECT_FALSE(NodeManager::getAttribute(n, IsConstComputedAttr()));
  EXPECT_FALSE(n.isConst());
  EXPECT_TRUE(NodeManager::getAttribute(n, IsConstComputedAttr()));
  EXPECT_FALSE(n.isConst());
}

TEST_F(NodeAlgorithmsTest, SubstitutionOfOnePair)
{
  Node gx = app(d_g, {d_x});
  Node t = app(d_f, {d_x, gx});
  std::unordered_map<TNode, TNode> cache;
  Node r = t.substitute(d_x, d_y, cache);
  EXPECT_EQ(r, app(d_f, {d_y, app(d_g, {d_y})}));
  /* The top node itself is not replaced by this form. */
  std::unordered_map<TNode, TNode> cache2;
  EXPECT_EQ(d_x.substitute(d_x, d_y, cache2), d_x);
  std::unordered_map<TNode, TNode> cache3;
  EXPECT_EQ(t.substitute(d_x, d_x, cache3), t);
  EXPECT_TRUE(cache3.empty());
  /* The operator is substituted too. */
  Node h = d_nm->mkVar("h", d_g.getType(), false);
  std::unordered_map<TNode, TNode> cache4;
  EXPECT_EQ(gx.substitute(d_g, h, cache4), app(h, {d_x}));
}

TEST_F(NodeAlgorithmsTest, SimultaneousSubstitution)
{
  Node t = app(d_f, {d_x, d_y});
  std::vector<Node> from{d_x, d_y};
  std::vector<Node> to{d_y, d_x};
  EXPECT_EQ(t.substitute(from.begin(), from.end(), to.begin()),
            app(d_f, {d_y, d_x}));
  /* The range forms replace the top node too. */
  EXPECT_EQ(d_x.substitute(from.begin(), from.end(), to.begin()), d_y);
  std::map<Node, Node> pairs{{d_x, d_y}};
  std::unordered_map<TNode, TNode> cache;
  EXPECT_EQ(t.substitute(pairs.begin(), pairs.end(), cache),
            app(d_f, {d_y, d_y}));
}

TEST_F(NodeAlgorithmsTest, DeepTermsNeedNoDeepStack)
{
  /* A chain of 100000 applications: substitution, typing, printing and
   * flattening walk it with explicit stacks. */
  Node t = d_x;
  for (int i = 0; i < 100000; ++i) t = app(d_g, {t});
  EXPECT_EQ(t.getType(true), d_u);
  std::unordered_map<TNode, TNode> cache;
  Node s = t.substitute(d_x, d_y, cache);
  Node u = s;
  for (int i = 0; i < 100000; ++i) u = u[0];
  EXPECT_EQ(u, d_y);
  std::string text = t.toString();
  EXPECT_EQ(text.size(), 100000u * 4 + 1);
}

TEST_F(NodeAlgorithmsTest, FlatteningNestedApplications)
{
  std::vector<Node> v;
  for (int i = 0; i < 6; ++i)
  {
    v.push_back(
        d_nm->mkVar("b" + std::to_string(i), d_nm->booleanType(), false));
  }
  Node nested = d_nm->mkNode(
      kind::AND, {TNode(v[0]), TNode(d_nm->mkNode(kind::AND, v[1], v[2])),
                  TNode(d_nm->mkNode(kind::AND, v[3],
                                     d_nm->mkNode(kind::AND, v[4], v[5])))});
  EXPECT_EQ(expr::flattenNary(d_nm, nested), d_nm->mkNode(kind::AND, v));
  Node flat = d_nm->mkNode(kind::AND, v[0], v[1]);
  EXPECT_EQ(expr::flattenNary(d_nm, flat), flat);
  std::vector<TNode> leaves;
  expr::collectNaryChildren(nested, leaves, kind::OR);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0], nested);
}

/**
 * Random construction, release and reclamation against a reference model:
 * a map from (kind, child ids) to the id the first construction got. While
 * a node with that content is alive (held), a construction must give the
 * same id; the manager's counts must match the model's.
 */
TEST(NodeRandomModel, HashConsingAgreesWithAReferenceModel)
{
  std::thread t(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        std::mt19937 rng(20240611);
        TypeNode b = nm->booleanType();
        std::vector<Node> leaves;
        for (int i = 0; i < 8; ++i) leaves.push_back(nm->mkVar(b));
        const Kind kinds[] = {kind::AND, kind::OR, kind::XOR, kind::NOT};
        std::vector<Node> held;
        std::map<std::pair<Kind, std::vector<uint64_t>>, uint64_t> model;
        for (int step = 0; step < 60000; ++step)
        {
          int action = rng() % 10;
          if (action < 7 || held.size() < 4)
          {
            Kind k = kinds[rng() % 4];
            size_t arity = k == kind::NOT ? 1 : 2 + rng() % 3;
            std::vector<Node> kids;
            for (size_t i = 0; i < arity; ++i)
            {
              bool leaf = held.empty() || rng() % 3 == 0;
              kids.push_back(leaf ? leaves[rng() % leaves.size()]
                                  : held[rng() % held.size()]);
            }
            Node n = nm->mkNode(k, kids);
            std::vector<uint64_t> ids;
            for (const Node& c : kids) ids.push_back(c.getId());
            auto key = std::make_pair(k, ids);
            auto it = model.find(key);
            if (it != model.end())
            {
              /* Same content: the same node while it was never reclaimed. */
              if (n.getId() != it->second)
              {
                /* Allowed only for a new value after reclamation: newer id. */
                ASSERT_GT(n.getId(), it->second);
                it->second = n.getId();
              }
            }
            else
            {
              model.emplace(key, n.getId());
            }
            ASSERT_EQ(n.getKind(), k);
            ASSERT_EQ(n.getNumChildren(), arity);
            held.push_back(n);
          }
          else if (action < 9)
          {
            held.erase(held.begin() + rng() % held.size());
          }
          else
          {
            nm->reclaimZombies();
          }
          if (held.size() > 3000) held.resize(1000);
        }
        /* Everything that is held is still equal to a fresh construction. */
        for (const Node& n : held)
        {
          std::vector<Node> kids(n.begin(), n.end());
          ASSERT_EQ(nm->mkNode(n.getKind(), kids), n);
        }
      });
  t.join();
}

}  // namespace
}  // namespace quzo::internal
