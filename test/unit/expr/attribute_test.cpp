/* The attribute store: boolean words, valued tables, deletion. */
#include <gtest/gtest.h>

#include <thread>

#include "expr/attribute.h"
#include "expr/node_manager.h"

namespace quzo::internal
{
namespace
{

struct Flag1Tag
{
};
struct Flag2Tag
{
};
struct Count1Tag
{
};
struct Count2Tag
{
};
struct Count3Tag
{
};
struct NodeValTag
{
};
using Flag1 = expr::Attribute<Flag1Tag, bool>;
using Flag2 = expr::Attribute<Flag2Tag, bool>;
using Count1 = expr::Attribute<Count1Tag, uint64_t>;
using Count2 = expr::Attribute<Count2Tag, uint64_t>;
using Count3 = expr::Attribute<Count3Tag, uint64_t>;
using NodeVal = expr::Attribute<NodeValTag, Node>;

class AttributeTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_x = d_nm->mkVar("ax", d_nm->booleanType(), false);
    d_am = d_nm->getAttributeManager();
  }
  NodeManager* d_nm;
  Node d_x;
  expr::attr::AttributeManager* d_am;
};

TEST_F(AttributeTest, IdsAreDistinctPerValueType)
{
  EXPECT_NE(Flag1::getId(), Flag2::getId());
  EXPECT_NE(Count1::getId(), Count2::getId());
  EXPECT_LE(Flag2::getId(), 63u);
  /* A kind has one id, the same on every thread. */
  uint64_t id = Count3::getId();
  std::thread t([id] { EXPECT_EQ(Count3::getId(), id); });
  t.join();
}

TEST_F(AttributeTest, BooleanBitsAreIndependent)
{
  Node y = d_nm->mkNode(kind::NOT, d_x);
  EXPECT_FALSE(NodeManager::getAttribute(y, Flag1()));
  NodeManager::setAttribute(y, Flag2(), false);
  EXPECT_FALSE(NodeManager::getAttribute(y, Flag2()));
  NodeManager::setAttribute(y, Flag1(), true);
  NodeManager::setAttribute(y, Flag2(), true);
  NodeManager::setAttribute(y, Flag1(), false);
  EXPECT_FALSE(NodeManager::getAttribute(y, Flag1()));
  EXPECT_TRUE(NodeManager::getAttribute(y, Flag2()));
}

TEST_F(AttributeTest, ValuedAttributesReplaceAndStaySorted)
{
  Node y = d_nm->mkNode(kind::XOR, d_x, d_x);
  EXPECT_FALSE(NodeManager::hasAttribute(y, Count1()));
  EXPECT_EQ(NodeManager::getAttribute(y, Count1()), 0u);
  NodeManager::setAttribute(y, Count3(), 3);
  NodeManager::setAttribute(y, Count1(), 1);
  NodeManager::setAttribute(y, Count2(), 2);
  NodeManager::setAttribute(y, Count1(), 10);
  EXPECT_EQ(NodeManager::getAttribute(y, Count1()), 10u);
  EXPECT_EQ(NodeManager::getAttribute(y, Count2()), 2u);
  EXPECT_EQ(NodeManager::getAttribute(y, Count3()), 3u);
  NodeManager::setAttribute(y, NameAttr(), "");
  EXPECT_TRUE(NodeManager::hasAttribute(y, NameAttr()));
}

TEST_F(AttributeTest, NodeValuesKeepTheirNodesAlive)
{
  Node holder = d_nm->mkNode(kind::IMPLIES, d_x, d_x);
  uint64_t id;
  {
    Node value = d_nm->mkNode(kind::OR, d_x, d_nm->mkNode(kind::NOT, d_x));
    id = value.getId();
    NodeManager::setAttribute(holder, NodeVal(), value);
  }
  d_nm->reclaimZombies();
  EXPECT_EQ(NodeManager::getAttribute(holder, NodeVal()).getId(), id);
}

TEST_F(AttributeTest, ReclaimingANodeDropsItsAttributes)
{
  std::thread t(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        expr::attr::AttributeManager* am = nm->getAttributeManager();
        Node x = nm->mkVar("x", nm->booleanType(), false);
        size_t before = am->numNodes<uint64_t>();
        {
          Node n = nm->mkNode(kind::NOT, x);
          NodeManager::setAttribute(n, Count1(), 7);
          NodeManager::setAttribute(n, Flag1(), true);
          EXPECT_EQ(am->numNodes<uint64_t>(), before + 1);
        }
        nm->reclaimZombies();
        EXPECT_EQ(am->numNodes<uint64_t>(), before);
        Node again = nm->mkNode(kind::NOT, x);
        EXPECT_FALSE(NodeManager::hasAttribute(again, Count1()));
        EXPECT_FALSE(NodeManager::getAttribute(again, Flag1()));
      });
  t.join();
}

TEST_F(AttributeTest, DeletionByKindAndTheRebuildThreshold)
{
  std::thread t(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        expr::attr::AttributeManager* am = nm->getAttributeManager();
        TypeNode b = nm->booleanType();
        std::vector<Node> nodes;
        for (int i = 0; i < 16; ++i) nodes.push_back(nm->mkVar(b));
        /* 15 pairs of Count2 and one of Count1: 16 pairs on 16 nodes. */
        for (int i = 0; i < 15; ++i)
          NodeManager::setAttribute(nodes[i], Count2(), i);
        NodeManager::setAttribute(nodes[15], Count1(), 99);
        size_t capacity = am->capacity<uint64_t>();
        /* Deleting Count2 leaves 1 pair, below 16 / 8: the table is rebuilt. */
        nm->deleteAttributes({Count2::getRecord()});
        EXPECT_EQ(am->numPairs<uint64_t>(), 1u);
        EXPECT_LT(am->capacity<uint64_t>(), capacity);
        EXPECT_FALSE(NodeManager::hasAttribute(nodes[3], Count2()));
        EXPECT_EQ(NodeManager::getAttribute(nodes[15], Count1()), 99u);
        /* 16 pairs less 14 leaves 2, not below 2: not rebuilt. */
        for (int i = 0; i < 15; ++i)
          NodeManager::setAttribute(nodes[i], Count3(), i);
        capacity = am->capacity<uint64_t>();
        for (int i = 0; i < 14; ++i)
          NodeManager::setAttribute(nodes[i], Count2(), i);
        NodeManager::setAttribute(nodes[0], Count1(), 1);
        /* Now 15 Count3, 14 Count2, 2 Count1: 31 pairs; delete Count2 and
         * Count3 leaves 2, below 31 / 8 = 3: rebuilt. */
        nm->deleteAttributes({Count2::getRecord(), Count3::getRecord()});
        EXPECT_EQ(am->numPairs<uint64_t>(), 2u);
        EXPECT_LE(am->capacity<uint64_t>(), capacity);
        NodeManager::setAttribute(nodes[0], Count3(), 5);
        nm->deleteAttributes({});
        /* A small table is never rebuilt. */
        size_t cap2 = am->capacity<uint64_t>();
        nm->deleteAttributes({Count1::getRecord(), Count3::getRecord()});
        EXPECT_EQ(am->numPairs<uint64_t>(), 0u);
        EXPECT_EQ(am->capacity<uint64_t>(), cap2);
      });
  t.join();
}

TEST_F(AttributeTest, DeletingTheLastReferenceMakesAZombieLater)
{
  std::thread t(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        Node x = nm->mkVar("x", nm->booleanType(), false);
        Node holder = nm->mkNode(kind::NOT, x);
        {
          Node v = nm->mkNode(kind::AND, x, holder);
          NodeManager::setAttribute(holder, NodeVal(), v);
        }
        size_t zombies = nm->zombieCount();
        nm->deleteAttributes({NodeVal::getRecord()});
        EXPECT_EQ(nm->zombieCount(), zombies + 1);
      });
  t.join();
}

TEST_F(AttributeTest, TypesLiveInTheNodeAndShareOneIndexPerType)
{
  TypeNode u = d_nm->mkSort("TU");
  TypeNode v = d_nm->mkSort("TV");
  size_t before = d_am->numIndexedTypes();
  Node a = d_nm->mkVar("ta", u, false);
  Node b = d_nm->mkVar("tb", u, false);
  Node c = d_nm->mkVar("tc", v, false);
  EXPECT_EQ(a.getType(), u);
  EXPECT_EQ(b.getType(), u);
  EXPECT_EQ(c.getType(), v);
  EXPECT_EQ(d_am->numIndexedTypes(), before + 2);
  /* A later write replaces the type, a null write removes it, and the
   * other nodes of the old type keep theirs. */
  NodeManager::setAttribute(a, expr::TypeAttr(), v);
  EXPECT_EQ(NodeManager::getAttribute(a, expr::TypeAttr()), v);
  NodeManager::setAttribute(a, expr::TypeAttr(), TypeNode());
  EXPECT_FALSE(NodeManager::hasAttribute(a, expr::TypeAttr()));
  EXPECT_EQ(b.getType(), u);
  /* Computed types go the same way. */
  Node eq = d_nm->mkNode(kind::EQUAL, b, b);
  EXPECT_EQ(eq.getType(), d_nm->booleanType());
  EXPECT_TRUE(NodeManager::hasAttribute(eq, expr::TypeAttr()));
}

TEST(AttributeTeardown, ValuesOutlivingTheirManagerReadNoType)
{
  /* Teardown releases the indexed types; a node that outlives it must read
   * "no type" rather than a released one. */
  Node survivor;
  std::thread t(
      [&survivor]
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        Node x = nm->mkVar("sx", nm->mkSort("SU"), false);
        survivor = nm->mkNode(kind::EQUAL, x, x);
        EXPECT_TRUE(survivor.getType().isBoolean());
      });
  t.join();
  EXPECT_FALSE(NodeManager::hasAttribute(survivor, expr::TypeAttr()));
  EXPECT_FALSE(NodeManager::hasAttribute(survivor[0], expr::TypeAttr()));
  survivor = Node();
}

TEST(AttributeDeathTest, BooleanKindsCannotBeDeletedByKind)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  EXPECT_DEATH(nm->deleteAttributes({Flag1::getRecord(), Count1::getRecord()}),
               "delete attributes is unimplemented for bools");
}

}  // namespace
}  // namespace quzo::internal
