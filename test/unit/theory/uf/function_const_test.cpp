/*
 * Function values: lambda form from array form and back, the nested array
 * types, and the shapes of lambda bodies that have no array form.
 */
#include "theory/uf/function_const.h"

#include <gtest/gtest.h>

#include "expr/array_store_all.h"
#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "util/rational.h"

namespace quzo::internal::test
{

using namespace theory::uf;

namespace
{

class FunctionConstTest : public ::testing::Test
{
 protected:
  FunctionConstTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_int = d_nm->integerType();
    d_x = d_nm->mkBoundVar("x", d_int);
    d_y = d_nm->mkBoundVar("y", d_int);
    d_b = d_nm->mkBoundVar("b", d_nm->booleanType());
  }
  Node num(int64_t v) { return d_nm->mkConstInt(Rational(v)); }
  Node lambda(std::vector<Node> vars, Node body)
  {
    return d_nm->mkNode(kind::LAMBDA, d_nm->mkNode(kind::BOUND_VAR_LIST, vars),
                        body);
  }
  Node ite(Node c, Node t, Node e) { return d_nm->mkNode(kind::ITE, c, t, e); }
  Node constArray(TypeNode t, Node v)
  {
    return d_nm->mkConst(ArrayStoreAll(t, v));
  }
  Node store(Node a, Node i, Node v)
  {
    return d_nm->mkNode(kind::STORE, a, i, v);
  }
  TypeNode arrayOf(TypeNode i, TypeNode e) { return d_nm->mkArrayType(i, e); }

  NodeManager* d_nm;
  TypeNode d_int;
  Node d_x, d_y, d_b;
};

TEST_F(FunctionConstTest, LambdaFromStoredArray)
{
  TypeNode ii = arrayOf(d_int, d_int);
  Node a =
      store(store(constArray(ii, num(0)), num(1), num(10)), num(2), num(20));
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, d_x);
  Node lam = FunctionConst::lambdaFromArray(a, bvl);
  // The outermost store is tested first.
  EXPECT_EQ(lam, lambda({d_x}, ite(d_x.eqNode(num(2)), num(20),
                                   ite(d_x.eqNode(num(1)), num(10), num(0)))));
  Node var = d_nm->mkVar("arr", ii, false);
  EXPECT_TRUE(FunctionConst::lambdaFromArray(var, bvl).isNull());
  // A function constant converts once, always to the same lambda.
  TypeNode ft = d_nm->mkFunctionType(d_int, d_int);
  Node fc = d_nm->mkConst(FunctionArrayConst(ft, constArray(ii, num(7))));
  Node l1 = FunctionConst::toLambda(fc);
  ASSERT_FALSE(l1.isNull());
  EXPECT_EQ(l1[1], num(7));
  EXPECT_EQ(FunctionConst::toLambda(fc), l1);
  EXPECT_EQ(FunctionConst::arrayForm(fc), constArray(ii, num(7)));
  EXPECT_EQ(FunctionConst::toLambda(l1), l1);
  EXPECT_TRUE(FunctionConst::toLambda(d_x).isNull());
}

TEST_F(FunctionConstTest, ArrayFormsOfLambdas)
{
  TypeNode ii = arrayOf(d_int, d_int);
  TypeNode ib = arrayOf(d_int, d_nm->booleanType());
  Node inner = store(constArray(ii, num(3)), num(1), num(2));
  Node t = d_nm->mkConst(true);
  Node f = d_nm->mkConst(false);
  struct Case
  {
    Node d_lambda;
    Node d_expected;
  };
  const Case cases[] = {
      {lambda({d_x}, ite(d_x.eqNode(num(1)), num(10),
                         ite(d_x.eqNode(num(2)), num(20), num(0)))),
       store(store(constArray(ii, num(0)), num(2), num(20)), num(1), num(10))},
      // The variable may stand on either side.
      {lambda({d_x}, ite(num(1).eqNode(d_x), num(10), num(0))),
       store(constArray(ii, num(0)), num(1), num(10))},
      {lambda({d_x}, d_x.eqNode(num(3))), store(constArray(ib, f), num(3), t)},
      {lambda({d_x}, d_x.eqNode(num(3)).notNode()),
       store(constArray(ib, t), num(3), f)},
      {lambda({d_x},
              d_nm->mkNode(kind::OR, d_x.eqNode(num(1)), d_x.eqNode(num(2)))),
       store(store(constArray(ib, f), num(2), t), num(1), t)},
      {lambda({d_b}, d_b),
       store(constArray(arrayOf(d_nm->booleanType(), d_nm->booleanType()), f),
             t, t)},
      {lambda({d_x},
              d_nm->mkNode(kind::AND, d_x.eqNode(num(1)), d_x.eqNode(num(2)))),
       Node::null()},
      {lambda({d_x}, d_x), Node::null()},
      {lambda({d_x}, ite(d_nm->mkNode(kind::GT, d_x, num(0)), num(1), num(0))),
       Node::null()},
      {lambda({d_x}, ite(d_x.eqNode(num(1)).notNode(), num(0), num(1))),
       Node::null()},
      {lambda({d_x, d_y}, ite(d_x.eqNode(d_y), num(1), num(0))), Node::null()},
      // Not a test of the first variable: everything is the default, an
      // inner array that is a value once store chains are (the arrays
      // theory decides which chains are values).
      {lambda({d_x, d_y}, ite(d_y.eqNode(num(1)), num(2), num(3))),
       inner.isConst() ? constArray(arrayOf(d_int, ii), inner) : Node::null()},
      {lambda({d_x, d_y}, ite(d_x.eqNode(num(1)), num(7), num(3))),
       store(constArray(arrayOf(d_int, ii), constArray(ii, num(3))), num(1),
             constArray(ii, num(7)))},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(FunctionConst::arrayForm(c.d_lambda), c.d_expected) << c.d_lambda;
  }
  // The conversion back gives an equivalent lambda over the same shape.
  Node back = FunctionConst::lambdaFromArray(
      store(constArray(ii, num(0)), num(1), num(10)),
      d_nm->mkNode(kind::BOUND_VAR_LIST, d_x));
  EXPECT_EQ(back, lambda({d_x}, ite(d_x.eqNode(num(1)), num(10), num(0))));
}

TEST_F(FunctionConstTest, NestedArrayTypes)
{
  TypeNode ft =
      d_nm->mkFunctionType({d_int, d_nm->booleanType()}, d_nm->realType());
  TypeNode at = FunctionConst::arrayTypeOf(ft);
  EXPECT_EQ(at, arrayOf(d_int, arrayOf(d_nm->booleanType(), d_nm->realType())));
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, d_x, d_b);
  EXPECT_EQ(FunctionConst::functionTypeOf(at, bvl), ft);
}

}  // namespace
}  // namespace quzo::internal::test
