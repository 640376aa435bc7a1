/* The term context of theory leaves. */
#include "theory/theory_leaf_term_context.h"

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "expr/term_context_node.h"
#include "util/rational.h"

namespace quzo::internal::theory
{
namespace
{

TEST(TheoryLeafTermContextTest, LeavesOfArithmetic)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode i = nm->integerType();
  Node x = nm->mkVar("x", i, false);
  Node y = nm->mkVar("y", i, false);
  Node f = nm->mkVar("f", nm->mkFunctionType(i, i), false);
  Node fy = nm->mkNode(kind::APPLY_UF, {f, y});
  Node sum = nm->mkNode(kind::ADD, x, fy);
  Node atom = nm->mkNode(kind::LEQ, sum, nm->mkConstInt(Rational(3)));

  TheoryLeafTermContext ctx(THEORY_ARITH);
  TermContextNode root(atom, &ctx);
  EXPECT_EQ(root.getContextValue(), 0u);
  TermContextNode s = root.getChild(0);
  EXPECT_EQ(s.getContextValue(), 0u);
  // The children of the sum keep 0: the sum belongs to arithmetic.
  EXPECT_EQ(s.getChild(0).getContextValue(), 0u);
  TermContextNode app = s.getChild(1);
  EXPECT_EQ(app.getContextValue(), 0u);
  // Below the application of an uninterpreted function: a leaf.
  EXPECT_EQ(app.getChild(0).getContextValue(), 1u);
  // Once 1, always 1.
  EXPECT_EQ(ctx.getChildValue(sum, 1, 0), 1u);

  TheoryLeafTermContext uf(THEORY_UF);
  TermContextNode u(atom, &uf);
  EXPECT_EQ(u.getChild(0).getContextValue(), 1u);
}

}  // namespace
}  // namespace quzo::internal::theory
