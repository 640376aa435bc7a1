/*
 * The UF rewriter: equalities, beta reduction with capture avoidance,
 * curried applications, lambda normalisation, the integer/bit-vector
 * conversions, the conversions between application forms, and the named
 * rules.
 */
#include "theory/uf/theory_uf_rewriter.h"

#include <gtest/gtest.h>

#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "expr/uninterpreted_sort_value.h"
#include "util/bitvector.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal::test
{

using namespace theory;
using namespace theory::uf;

namespace
{

class TheoryUfRewriterTest : public ::testing::Test
{
 protected:
  TheoryUfRewriterTest()
      : d_nm(NodeManager::currentNodeManager()), d_rewriter(d_nm)
  {
    d_int = d_nm->integerType();
    d_u = d_nm->mkSort("U");
    d_x = d_nm->mkBoundVar("x", d_int);
    d_y = d_nm->mkBoundVar("y", d_int);
    d_a = d_nm->mkVar("a", d_int, false);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({d_int, d_int}, d_int), false);
  }

  Node num(int64_t v) { return d_nm->mkConstInt(Rational(v)); }
  Node bvl(std::vector<Node> vars)
  {
    return d_nm->mkNode(kind::BOUND_VAR_LIST, vars);
  }
  Node lambda(std::vector<Node> vars, Node body)
  {
    return d_nm->mkNode(kind::LAMBDA, bvl(vars), body);
  }
  Node apply(Node op, std::vector<Node> args)
  {
    args.insert(args.begin(), op);
    return d_nm->mkNode(kind::APPLY_UF, args);
  }
  Node bv(uint32_t width, int64_t value)
  {
    return d_nm->mkConst(BitVector(width, Integer(value)));
  }
  Node int2bv(uint32_t width, Node t)
  {
    return d_nm->mkNode(d_nm->mkConst(IntToBitVector(width)), {TNode(t)});
  }
  Node bv2nat(Node t) { return d_nm->mkNode(kind::BITVECTOR_TO_NAT, t); }

  NodeManager* d_nm;
  TheoryUfRewriter d_rewriter;
  TypeNode d_int, d_u;
  Node d_x, d_y, d_a, d_f;
};

TEST_F(TheoryUfRewriterTest, Equalities)
{
  Node t = d_nm->mkConst(true);
  Node f = d_nm->mkConst(false);
  Node b = d_nm->mkVar("b", d_int, false);
  Node aa = d_a.eqNode(d_a);
  EXPECT_EQ(d_rewriter.preRewrite(aa).d_node, t);
  EXPECT_EQ(d_rewriter.postRewrite(aa).d_node, t);
  Node v1 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(1)));
  Node v2 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(2)));
  EXPECT_EQ(d_rewriter.preRewrite(v1.eqNode(v2)).d_node, f);
  EXPECT_EQ(d_rewriter.postRewrite(v2.eqNode(v1)).d_node, f);
  // The side made first goes left, and the result stays.
  RewriteResponse r = d_rewriter.postRewrite(b.eqNode(d_a));
  EXPECT_EQ(r.d_status, RewriteStatus::DONE);
  EXPECT_EQ(r.d_node, d_a.eqNode(b));
  EXPECT_EQ(d_rewriter.postRewrite(r.d_node).d_node, r.d_node);
  EXPECT_EQ(d_rewriter.preRewrite(b.eqNode(d_a)).d_node, b.eqNode(d_a));
}

TEST_F(TheoryUfRewriterTest, BetaReductionIsSimultaneous)
{
  Node plus = lambda({d_x, d_y}, d_nm->mkNode(kind::ADD, d_x, d_y));
  RewriteResponse r = d_rewriter.postRewrite(apply(plus, {num(1), num(2)}));
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  EXPECT_EQ(r.d_node, d_nm->mkNode(kind::ADD, num(1), num(2)));
  r = d_rewriter.postRewrite(apply(plus, {d_y, d_x}));
  EXPECT_EQ(r.d_node, d_nm->mkNode(kind::ADD, d_y, d_x));
  // A symbol head stays.
  Node fa = apply(d_f, {d_a, d_a});
  r = d_rewriter.postRewrite(fa);
  EXPECT_EQ(r.d_status, RewriteStatus::DONE);
  EXPECT_EQ(r.d_node, fa);
}

TEST_F(TheoryUfRewriterTest, CurriedApplicationOfLambdas)
{
  Node id = lambda({d_x}, d_x);
  RewriteResponse r =
      d_rewriter.postRewrite(d_nm->mkNode(kind::HO_APPLY, id, d_a));
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  EXPECT_EQ(r.d_node, d_a);
  Node two = lambda({d_x, d_y}, apply(d_f, {d_x, d_y}));
  r = d_rewriter.postRewrite(d_nm->mkNode(kind::HO_APPLY, two, d_a));
  EXPECT_EQ(r.d_node, lambda({d_y}, apply(d_f, {d_a, d_y})));
  // A symbol head stays.
  Node ho = d_nm->mkNode(kind::HO_APPLY, d_f, d_a);
  EXPECT_EQ(d_rewriter.postRewrite(ho).d_node, ho);
}

TEST_F(TheoryUfRewriterTest, CaptureAvoidanceRenamesBeforeSubstituting)
{
  // (lambda x. exists y. x = y) applied to y + 1, y free in the argument.
  Node body = d_nm->mkNode(kind::EXISTS, bvl({d_y}), d_x.eqNode(d_y));
  Node lam = lambda({d_x}, body);
  Node arg = d_nm->mkNode(kind::ADD, d_y, num(1));
  Node app = apply(lam, {arg});
  RewriteResponse r = d_rewriter.postRewrite(app);
  EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL);
  ASSERT_EQ(r.d_node.getKind(), kind::APPLY_UF);
  Node renamed = r.d_node.getOperator();
  TNode inner = renamed[1][0][0];
  EXPECT_NE(inner, d_y);
  EXPECT_EQ(renamed[0], lam[0]);
  // The next step substitutes without capturing y.
  Node reduced = d_rewriter.postRewrite(r.d_node).d_node;
  EXPECT_EQ(reduced,
            d_nm->mkNode(kind::EXISTS, bvl({inner}), arg.eqNode(inner)));
  // The named rules: plain beta reduction captures, capture avoidance
  // renames.
  EXPECT_EQ(d_rewriter.rewriteViaRule(ProofRewriteRule::BETA_REDUCE, app),
            d_nm->mkNode(kind::EXISTS, bvl({d_y}), arg.eqNode(d_y)));
  EXPECT_EQ(d_rewriter.rewriteViaRule(
                ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID, app),
            r.d_node);
  // Nothing to rename: null.
  EXPECT_TRUE(d_rewriter
                  .rewriteViaRule(ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID,
                                  apply(lam, {d_a}))
                  .isNull());
}

TEST_F(TheoryUfRewriterTest, LambdaNormalisation)
{
  // Eta reduction needs the variables in order.
  Node eta = lambda({d_x, d_y}, apply(d_f, {d_x, d_y}));
  EXPECT_EQ(d_rewriter.postRewrite(eta).d_node, d_f);
  Node swapped = lambda({d_x, d_y}, apply(d_f, {d_y, d_x}));
  RewriteResponse r = d_rewriter.postRewrite(swapped);
  EXPECT_EQ(r.d_status, RewriteStatus::DONE);
  EXPECT_EQ(r.d_node, swapped);
  EXPECT_EQ(d_rewriter.rewriteViaRule(ProofRewriteRule::LAMBDA_ELIM, eta), d_f);
  EXPECT_TRUE(
      d_rewriter.rewriteViaRule(ProofRewriteRule::LAMBDA_ELIM, d_f).isNull());
  // A constant function becomes a function constant, which beta-reduces.
  Node five = lambda({d_x}, num(5));
  Node c = d_rewriter.postRewrite(five).d_node;
  ASSERT_EQ(c.getKind(), kind::FUNCTION_ARRAY_CONST);
  EXPECT_EQ(c.getConst<FunctionArrayConst>().getType(), five.getType());
  EXPECT_EQ(
      d_rewriter.rewriteViaRule(ProofRewriteRule::BETA_REDUCE, apply(c, {d_a})),
      num(5));
  EXPECT_TRUE(
      d_rewriter
          .rewriteViaRule(ProofRewriteRule::BETA_REDUCE, apply(d_f, {d_a, d_a}))
          .isNull());
  // Shadowing inside the lambda is renamed first.
  Node shadow =
      lambda({d_x}, d_nm->mkNode(kind::FORALL, bvl({d_x}), d_x.eqNode(d_a)));
  EXPECT_NE(d_rewriter.postRewrite(shadow).d_node, shadow);
}

TEST_F(TheoryUfRewriterTest, IntegerBitVectorConversions)
{
  struct Case
  {
    Node d_input;
    Node d_expected;
  };
  Node t = d_nm->mkVar("t", d_int, false);
  Node y4 = d_nm->mkVar("y4", d_nm->mkBitVectorType(4), false);
  Node y8 = d_nm->mkVar("y8", d_nm->mkBitVectorType(8), false);
  Node y16 = d_nm->mkVar("y16", d_nm->mkBitVectorType(16), false);
  Node extract = d_nm->mkConst(BitVectorExtract(7, 0));
  const Case cases[] = {
      {bv2nat(bv(3, 5)), num(5)},
      {bv2nat(int2bv(4, t)),
       d_nm->mkNode(kind::INTS_MODULUS_TOTAL, t, num(16))},
      {int2bv(3, num(10)), bv(3, 2)},
      {int2bv(3, num(-1)), bv(3, 7)},
      {int2bv(8, bv2nat(y4)),
       d_nm->mkNode(kind::BITVECTOR_CONCAT, bv(4, 0), y4)},
      {int2bv(8, bv2nat(y8)), y8},
      {int2bv(8, bv2nat(y16)), d_nm->mkNode(extract, {TNode(y16)})},
  };
  for (const Case& c : cases)
  {
    RewriteResponse r = d_rewriter.postRewrite(c.d_input);
    EXPECT_EQ(r.d_status, RewriteStatus::AGAIN_FULL) << c.d_input;
    EXPECT_EQ(r.d_node, c.d_expected) << c.d_input;
  }
  Node plain = bv2nat(y4);
  EXPECT_EQ(d_rewriter.postRewrite(plain).d_status, RewriteStatus::DONE);
  EXPECT_EQ(d_rewriter.postRewrite(plain).d_node, plain);
  EXPECT_TRUE(d_rewriter.rewriteViaRule(ProofRewriteRule::BV_TO_NAT_ELIM, d_a)
                  .isNull());
}

TEST_F(TheoryUfRewriterTest, ApplicationForms)
{
  Node fab = apply(d_f, {d_a, d_x});
  Node curried = TheoryUfRewriter::getHoApplyForApplyUf(fab);
  EXPECT_EQ(curried, d_nm->mkNode(kind::HO_APPLY,
                                  d_nm->mkNode(kind::HO_APPLY, d_f, d_a), d_x));
  std::vector<TNode> args;
  EXPECT_EQ(TheoryUfRewriter::collectHoApplyArguments(curried, args, true),
            d_f);
  EXPECT_EQ(args, (std::vector<TNode>{d_f, d_a, d_x}));
  args.clear();
  TheoryUfRewriter::collectHoApplyArguments(curried, args, false);
  EXPECT_EQ(args, (std::vector<TNode>{d_a, d_x}));
  args.clear();
  EXPECT_EQ(TheoryUfRewriter::collectHoApplyArguments(d_f, args, false), d_f);
  EXPECT_TRUE(args.empty());
  EXPECT_EQ(TheoryUfRewriter::convertHoApplyToApplyUf(curried), fab);
  Node lamHead = d_nm->mkNode(kind::HO_APPLY,
                              lambda({d_x, d_y}, apply(d_f, {d_y, d_x})), d_a);
  EXPECT_TRUE(TheoryUfRewriter::convertHoApplyToApplyUf(lamHead).isNull());
  EXPECT_TRUE(TheoryUfRewriter::canHeadApplyUf(d_x));
  EXPECT_FALSE(TheoryUfRewriter::canHeadApplyUf(fab));
}

}  // namespace
}  // namespace quzo::internal::test
