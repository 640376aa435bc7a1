/* Hash-consing through the node builder, handles and node printing. */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "options/io_utils.h"

namespace quzo::internal
{
namespace
{

class NodeBuilderTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_bool = d_nm->booleanType();
    d_a = d_nm->mkVar("a", d_bool, false);
    d_b = d_nm->mkVar("b", d_bool, false);
    d_c = d_nm->mkVar("c", d_bool, false);
  }
  NodeManager* d_nm;
  TypeNode d_bool;
  Node d_a, d_b, d_c;
};

TEST_F(NodeBuilderTest, SameContentIsOneNodeAndLeavesChildCountsAlone)
{
  Node n1 = d_nm->mkNode(kind::AND, d_a, d_b);
  uint32_t rcA = d_a.getNodeValue()->getRefCount();
  uint32_t rcB = d_b.getNodeValue()->getRefCount();
  uint64_t next = d_nm->nextId();
  Node n2 = d_nm->mkNode(kind::AND, d_a, d_b);
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(n1.getId(), n2.getId());
  EXPECT_EQ(d_nm->nextId(), next);
  EXPECT_EQ(d_a.getNodeValue()->getRefCount(), rcA);
  EXPECT_EQ(d_b.getNodeValue()->getRefCount(), rcB);
  EXPECT_NE(n1, d_nm->mkNode(kind::AND, d_b, d_a));
  EXPECT_NE(n1, d_nm->mkNode(kind::OR, d_a, d_b));
}

TEST_F(NodeBuilderTest, VariablesAreNewOnEveryBuild)
{
  NodeBuilder nb1(d_nm, kind::VARIABLE);
  NodeBuilder nb2(d_nm, kind::VARIABLE);
  Node v1 = nb1.constructNode();
  Node v2 = nb2.constructNode();
  EXPECT_NE(v1, v2);
  EXPECT_LT(v1, v2);
  EXPECT_EQ(std::hash<Node>()(v1), v1.getId());
}

TEST_F(NodeBuilderTest, MoreThanTenChildrenMoveToTheHeap)
{
  std::vector<Node> kids;
  for (int i = 0; i < 41; ++i)
  {
    kids.push_back(d_nm->mkVar("k" + std::to_string(i), d_bool, false));
  }
  for (size_t n : {10, 11, 20, 21, 41})
  {
    std::vector<Node> sub(kids.begin(), kids.begin() + n);
    Node x = d_nm->mkNode(kind::AND, sub);
    Node y = d_nm->mkNode(kind::AND, sub);
    EXPECT_EQ(x, y);
    ASSERT_EQ(x.getNumChildren(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(x[i], kids[i]);
  }
}

TEST_F(NodeBuilderTest, KindAfterChildrenCollapses)
{
  NodeBuilder nb(d_nm);
  nb << d_a << d_b << kind::AND << d_c << kind::OR;
  Node n = nb;
  EXPECT_EQ(n, d_nm->mkNode(kind::OR, d_nm->mkNode(kind::AND, d_a, d_b), d_c));

  NodeBuilder first(d_nm);
  first << kind::AND << d_a << d_b;
  EXPECT_EQ(Node(first), d_nm->mkNode(kind::AND, d_a, d_b));

  NodeBuilder infix(d_nm);
  infix << d_a << d_b << kind::AND;
  EXPECT_EQ(Node(infix), d_nm->mkNode(kind::AND, d_a, d_b));
}

TEST_F(NodeBuilderTest, BuiltinOperatorSetsTheKind)
{
  NodeBuilder nb(d_nm);
  nb << d_nm->operatorOf(kind::OR) << d_a << d_b;
  EXPECT_EQ(Node(nb), d_nm->mkNode(kind::OR, d_a, d_b));
  EXPECT_EQ(d_nm->mkNode(d_nm->operatorOf(kind::NOT), d_a),
            d_nm->mkNode(kind::NOT, d_a));
}

TEST_F(NodeBuilderTest, CollapseIntoAndClear)
{
  NodeBuilder nb(d_nm, kind::AND);
  nb << d_a << d_b;
  nb.collapseInto(kind::AND);
  EXPECT_EQ(nb.getNumChildren(), 2u);
  nb.collapseInto(kind::NOT);
  Node n = nb.constructNode();
  EXPECT_EQ(n, d_nm->mkNode(kind::NOT, d_nm->mkNode(kind::AND, d_a, d_b)));
  EXPECT_TRUE(nb.isConsumed());
  nb.clear(kind::OR);
  nb << d_a << d_c;
  EXPECT_EQ(Node(nb), d_nm->mkNode(kind::OR, d_a, d_c));
}

TEST_F(NodeBuilderTest, CopyTakesItsOwnCounts)
{
  Node built = d_nm->mkNode(kind::AND, d_a, d_b);
  uint32_t rc = d_a.getNodeValue()->getRefCount();
  {
    NodeBuilder nb(d_nm, kind::AND);
    nb << d_a << d_b;
    NodeBuilder copy(nb);
    EXPECT_EQ(d_a.getNodeValue()->getRefCount(), rc + 2);
    EXPECT_EQ(Node(copy), Node(nb));
  }
  EXPECT_EQ(d_a.getNodeValue()->getRefCount(), rc);
}

TEST_F(NodeBuilderTest, HandlesCompareCountAndAssign)
{
  Node n = d_nm->mkNode(kind::AND, d_a, d_b);
  uint32_t rc = n.getNodeValue()->getRefCount();
  Node m = n;
  m = n;
  m = TNode(n);
  EXPECT_EQ(n.getNodeValue()->getRefCount(), rc + 1);
  Node empty;
  EXPECT_TRUE(empty.isNull());
  EXPECT_EQ(empty, Node::null());
  EXPECT_EQ(empty.getKind(), kind::NULL_KIND);
  EXPECT_EQ(empty.getId(), 0u);
  EXPECT_EQ(n.getOperator(), d_nm->operatorOf(kind::AND));
  EXPECT_EQ(n.getOperator().getKind(), kind::BUILTIN);
  TNode t = n;
  EXPECT_EQ(n.getNodeValue()->getRefCount(), rc + 1);
  EXPECT_EQ(t, n);
}

TEST_F(NodeBuilderTest, ParameterizedNodesDoNotCountTheOperator)
{
  TypeNode u = d_nm->mkSort("U");
  Node f = d_nm->mkVar("f", d_nm->mkFunctionType(u, u), false);
  Node x = d_nm->mkVar("x", u, false);
  Node fx = d_nm->mkNode(kind::APPLY_UF, f, x);
  EXPECT_EQ(fx.getNumChildren(), 1u);
  EXPECT_EQ(fx[0], x);
  EXPECT_EQ(fx.getOperator(), f);
  EXPECT_EQ(*fx.begin(), x);
  EXPECT_EQ(d_nm->mkNode(TNode(f), x), fx);
}

TEST_F(NodeBuilderTest, PrintAstOfAConjunctionIsFourLines)
{
  Node n = d_nm->mkNode(kind::AND, d_a, d_b);
  std::stringstream ss;
  options::ioutils::applyOutputLanguage(ss, Language::LANG_AST);
  n.printAst(ss, 0);
  std::stringstream expected;
  expected << "(AND\n (VARIABLE " << d_a.getId() << ")\n (VARIABLE "
           << d_b.getId() << ")\n)";
  EXPECT_EQ(ss.str(), expected.str());
  std::stringstream leaf;
  options::ioutils::applyOutputLanguage(leaf, Language::LANG_AST);
  d_a.printAst(leaf, 2);
  EXPECT_EQ(leaf.str(), "  (VARIABLE " + std::to_string(d_a.getId()) + ")");
}

TEST_F(NodeBuilderTest, PrintingHoldsAValueAtCountZero)
{
  NodeBuilder nb(d_nm, kind::XOR);
  nb << d_a << d_c;
  expr::NodeValue* nv = nb.constructValue();
  EXPECT_EQ(nv->getRefCount(), 0u);
  size_t zombies = d_nm->zombieCount();
  std::string s = nv->toString();
  EXPECT_EQ(s, "(xor a c)");
  EXPECT_EQ(nv->getRefCount(), 0u);
  EXPECT_EQ(d_nm->zombieCount(), zombies);
  Node keep(nv);
}

TEST_F(NodeBuilderTest, TypeCheckingExceptionText)
{
  Node n = d_nm->mkNode(kind::NOT, d_a);
  TypeCheckingExceptionPrivate e(n, "msg");
  std::stringstream ss;
  e.toStream(ss);
  EXPECT_EQ(ss.str(),
            "Error during type checking: msg\n(not a)\n"
            "The ill-typed expression: (not a)");
  EXPECT_STREQ(e.what(), "msg");
  Node copy = e.getNode();
  EXPECT_EQ(copy, n);
  UnknownTypeException u(n);
  EXPECT_EQ(std::string(u.what()).size(), 137u);
}

}  // namespace
}  // namespace quzo::internal
