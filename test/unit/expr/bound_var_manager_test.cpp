/* Canonical bound variables and shadowed-variable elimination. */
#include "expr/bound_var_manager.h"

#include <gtest/gtest.h>

#include "expr/elim_shadow_node_converter.h"
#include "expr/node_manager.h"

namespace quzo::internal
{
namespace
{

class BoundVarManagerTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_bvm = d_nm->getBoundVarManager();
    d_int = d_nm->integerType();
    d_a = d_nm->mkVar("a", d_int, true);
    d_b = d_nm->mkVar("b", d_int, true);
    d_P = d_nm->mkVar("P", d_nm->mkPredicateType({d_int, d_int}), true);
    d_Q = d_nm->mkVar("Q", d_nm->mkPredicateType({d_int}), true);
    d_x = NodeManager::mkBoundVar("x", d_int);
    d_y = NodeManager::mkBoundVar("y", d_int);
  }
  Node app(Node f, std::vector<Node> args)
  {
    std::vector<Node> children{f};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm->mkNode(kind::APPLY_UF, children);
  }
  Node binder(Kind k, std::vector<Node> vars, const Node& body)
  {
    return d_nm->mkNode(k, {d_nm->mkNode(kind::BOUND_VAR_LIST, vars), body});
  }

  NodeManager* d_nm;
  BoundVarManager* d_bvm;
  TypeNode d_int;
  Node d_a, d_b, d_P, d_Q, d_x, d_y;
};

TEST_F(BoundVarManagerTest, OneVariablePerKey)
{
  Node v = d_bvm->mkBoundVar(BoundVarId::ELIM_SHADOW, d_a, d_int);
  EXPECT_EQ(v.getKind(), kind::BOUND_VARIABLE);
  EXPECT_EQ(v.getType(), d_int);
  EXPECT_EQ(d_bvm->mkBoundVar(BoundVarId::ELIM_SHADOW, d_a, d_int), v);
  EXPECT_NE(d_bvm->mkBoundVar(BoundVarId::QUANTIFIERS_SPLIT, d_a, d_int), v);
  EXPECT_NE(d_bvm->mkBoundVar(BoundVarId::ELIM_SHADOW, d_b, d_int), v);
  EXPECT_NE(d_bvm->mkBoundVar(BoundVarId::ELIM_SHADOW, d_a, d_nm->realType()),
            v);

  Node ab = BoundVarManager::getCacheValue(d_a, d_b);
  EXPECT_EQ(ab, BoundVarManager::getCacheValue(d_a, d_b));
  EXPECT_NE(ab, BoundVarManager::getCacheValue(d_b, d_a));
  EXPECT_NE(BoundVarManager::getCacheValue(d_a, d_b, 0),
            BoundVarManager::getCacheValue(d_a, d_b, 1));
  EXPECT_EQ(BoundVarManager::getCacheValue(d_a, 7),
            BoundVarManager::getCacheValue(d_a, 7));

  Node n1 = d_bvm->mkBoundVarNamed(BoundVarId::STRINGS_UTILS, ab, "u", d_int);
  Node n2 = d_bvm->mkBoundVarNamed(BoundVarId::STRINGS_UTILS, ab, "w", d_int);
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(n1.getName(), "w");
}

TEST_F(BoundVarManagerTest, RepeatedVariablesOfOneBinder)
{
  Node body = app(d_P, {d_x, d_y});
  Node q = binder(kind::FORALL, {d_x, d_y, d_x}, body);
  Node r = ElimShadowNodeConverter::renameShadowedVariables(q);
  Node x2 = ElimShadowNodeConverter::getReplacementVariable(q, q, 2);
  EXPECT_EQ(r, binder(kind::FORALL, {d_x, d_y, x2}, body));
  EXPECT_NE(x2, d_x);
  /* Canonical: the same input gives the identical term. */
  EXPECT_EQ(ElimShadowNodeConverter::renameShadowedVariables(q), r);
  /* Nothing to rename: the same term. */
  Node plain = binder(kind::FORALL, {d_x}, app(d_Q, {d_x}));
  EXPECT_EQ(ElimShadowNodeConverter::renameShadowedVariables(plain), plain);
}

TEST_F(BoundVarManagerTest, NestedBindersThatShadow)
{
  Node inner = binder(kind::EXISTS, {d_x}, app(d_P, {d_x, d_y}));
  Node q = binder(kind::FORALL, {d_x},
                  d_nm->mkNode(kind::AND, app(d_Q, {d_x}), inner));
  Node r = ElimShadowNodeConverter::renameShadowedVariables(q);
  Node x1 = ElimShadowNodeConverter::getReplacementVariable(q, inner, 0);
  Node innerRenamed = binder(kind::EXISTS, {x1}, app(d_P, {x1, d_y}));
  EXPECT_EQ(r, binder(kind::FORALL, {d_x},
                      d_nm->mkNode(kind::AND, app(d_Q, {d_x}), innerRenamed)));
  /* Binders that rebind only variables outside the outer list stay, even
   * when they rebind each other's variables. */
  Node other =
      binder(kind::FORALL, {d_y}, binder(kind::EXISTS, {d_y}, app(d_Q, {d_y})));
  Node q2 = binder(kind::FORALL, {d_x},
                   d_nm->mkNode(kind::AND, app(d_Q, {d_x}), other));
  EXPECT_EQ(ElimShadowNodeConverter::renameShadowedVariables(q2), q2);

  /* The second form: the outer variables are a given set. */
  ElimShadowNodeConverter c(d_nm, d_a, {d_y});
  EXPECT_EQ(c.postConvert(d_a), d_a);
  Node lam = binder(kind::LAMBDA, {d_y}, app(d_Q, {d_y}));
  Node y0 = ElimShadowNodeConverter::getReplacementVariable(d_a, lam, 0);
  EXPECT_EQ(c.convert(lam), binder(kind::LAMBDA, {y0}, app(d_Q, {y0})));
}

}  // namespace
}  // namespace quzo::internal
