/* Term tries, the subset trie and the depth-first walk over subterms. */
#include <gtest/gtest.h>

#include <vector>

#include "expr/node_manager.h"
#include "expr/node_traversal.h"
#include "expr/node_trie.h"
#include "expr/subset_trie.h"

namespace quzo::internal
{
namespace
{

class NodeTrieTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_u = d_nm->mkSort("U");
    d_a = d_nm->mkVar("a", d_u, false);
    d_b = d_nm->mkVar("b", d_u, false);
    d_c = d_nm->mkVar("c", d_u, false);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({d_u, d_u}, d_u), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(d_u, d_u), false);
    d_ga = d_nm->mkNode(kind::APPLY_UF, {d_g, d_a});
    d_fagA = d_nm->mkNode(kind::APPLY_UF, {d_f, d_a, d_ga});
  }

  std::vector<Node> walk(
      VisitOrder order,
      std::function<bool(TNode)> skip = [](TNode) { return false; })
  {
    std::vector<Node> out;
    for (TNode t : NodeDfsRange(d_fagA, order, skip))
    {
      out.push_back(t);
    }
    return out;
  }

  NodeManager* d_nm;
  TypeNode d_u;
  Node d_a, d_b, d_c, d_f, d_g, d_ga, d_fagA;
};

TEST_F(NodeTrieTest, AddOrGetTermReturnsFirstTermUnderEqualKeys)
{
  Node fb = d_nm->mkNode(kind::APPLY_UF, {d_g, d_b});
  Node fc = d_nm->mkNode(kind::APPLY_UF, {d_g, d_c});
  TNodeTrie weak;
  NodeTrie strong;
  EXPECT_EQ(weak.addOrGetTerm(d_ga, std::vector<TNode>{d_a}), d_ga);
  EXPECT_EQ(weak.addOrGetTerm(fb, std::vector<TNode>{d_a}), d_ga);
  EXPECT_EQ(weak.addOrGetTerm(fc, std::vector<TNode>{d_c}), fc);
  EXPECT_EQ(weak.existsTerm(std::vector<TNode>{d_a}), d_ga);
  EXPECT_TRUE(weak.existsTerm(std::vector<TNode>{d_b}).isNull());

  // Two-level keys: only the whole sequence decides.
  EXPECT_EQ(strong.addOrGetTerm(d_fagA, std::vector<Node>{d_a, d_b}), d_fagA);
  EXPECT_EQ(strong.addOrGetTerm(fb, std::vector<Node>{d_a, d_c}), fb);
  EXPECT_EQ(strong.addOrGetTerm(fc, std::vector<Node>{d_a, d_b}), d_fagA);
  strong.clear();
  EXPECT_TRUE(strong.empty());
  EXPECT_EQ(strong.addOrGetTerm(fc, std::vector<Node>{d_a, d_b}), fc);
}

TEST_F(NodeTrieTest, LongKeySequencesAreFreedWithoutRecursion)
{
  std::vector<Node> keys(200000, d_a);
  NodeTrie trie;
  EXPECT_EQ(trie.addOrGetTerm(d_b, keys), d_b);
  EXPECT_EQ(trie.addOrGetTerm(d_c, keys), d_b);
  SubsetTrie subsets;
  EXPECT_TRUE(subsets.add(d_b, keys));
  EXPECT_TRUE(subsets.hasSubset({d_a}));
}

TEST_F(NodeTrieTest, SubsetTrieMatchesByMembership)
{
  SubsetTrie trie;
  EXPECT_FALSE(trie.hasSubset({d_a, d_b, d_c}));
  EXPECT_TRUE(trie.add(d_f, {d_a, d_b}));
  EXPECT_TRUE(trie.hasSubset({d_b, d_a, d_c}));
  EXPECT_FALSE(trie.hasSubset({d_a, d_c}));
  EXPECT_FALSE(trie.hasSubset({}));
  EXPECT_FALSE(trie.add(d_g, {d_a, d_b}));
  // A second sequence with a shared prefix.
  EXPECT_TRUE(trie.add(d_g, {d_a, d_c}));
  EXPECT_TRUE(trie.hasSubset({d_c, d_a}));
  // The empty sequence makes every query true.
  EXPECT_TRUE(trie.add(d_ga, {}));
  EXPECT_TRUE(trie.hasSubset({}));
}

TEST_F(NodeTrieTest, DepthFirstWalkEmitsEachSubtermOnce)
{
  EXPECT_EQ(walk(VisitOrder::PREORDER), (std::vector<Node>{d_fagA, d_a, d_ga}));
  EXPECT_EQ(walk(VisitOrder::POSTORDER),
            (std::vector<Node>{d_a, d_ga, d_fagA}));
  // A shared subterm below two parents: g(a) and a are emitted once each.
  Node h = d_nm->mkNode(kind::APPLY_UF, {d_f, d_ga, d_ga});
  std::vector<Node> post;
  for (TNode t : NodeDfsRange(h, VisitOrder::POSTORDER))
  {
    post.push_back(t);
  }
  EXPECT_EQ(post, (std::vector<Node>{d_a, d_ga, h}));
}

TEST_F(NodeTrieTest, SkipPredicatePrunes)
{
  auto skipGa = [this](TNode t) { return t == d_ga; };
  EXPECT_EQ(walk(VisitOrder::PREORDER, skipGa),
            (std::vector<Node>{d_fagA, d_a}));
  EXPECT_EQ(walk(VisitOrder::POSTORDER, skipGa),
            (std::vector<Node>{d_a, d_fagA}));
  // A skipped root gives an empty walk.
  NodeDfsRange none(d_fagA, VisitOrder::PREORDER, [](TNode) { return true; });
  NodeDfsIterator b = none.begin();
  NodeDfsIterator e = none.end();
  EXPECT_TRUE(b == e);
}

TEST_F(NodeTrieTest, IteratorsCopyAndReachTheEnd)
{
  NodeDfsRange range(d_fagA, VisitOrder::PREORDER);
  NodeDfsIterator it = range.begin();
  NodeDfsIterator end = range.end();
  EXPECT_EQ(*it, d_fagA);
  NodeDfsIterator copy = it;
  ++it;
  EXPECT_EQ(*it, d_a);
  // The copy continues on its own.
  EXPECT_EQ(*copy, d_fagA);
  ++copy;
  ++copy;
  EXPECT_EQ(*copy, d_ga);
  ++it;
  EXPECT_FALSE(it == end);
  ++it;
  EXPECT_TRUE(it == end);
  EXPECT_TRUE(copy != end);
}

TEST_F(NodeTrieTest, DeepTermsAreWalkedWithoutRecursion)
{
  Node t = d_a;
  for (int i = 0; i < 100000; ++i)
  {
    t = d_nm->mkNode(kind::APPLY_UF, {d_g, t});
  }
  size_t count = 0;
  for (TNode s : NodeDfsRange(t, VisitOrder::POSTORDER))
  {
    (void)s;
    ++count;
  }
  EXPECT_EQ(count, 100001u);
}

}  // namespace
}  // namespace quzo::internal
