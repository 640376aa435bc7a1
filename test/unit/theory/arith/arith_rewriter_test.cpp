/*
 * The arithmetic rewriter, family by family: each rule gives the shape and
 * status its table fixes (single steps), and the full rewrite reaches the
 * documented normal form. The sums, term order and atom builders are
 * tested on their own shapes as well.
 */
#include <gtest/gtest.h>

#include "theory/arith/arith_test_env.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/arith/rewriter/ordering.h"
#include "theory/arith/rewriter/product_sum.h"
#include "theory/arith/rewriter/rewrite_atom.h"
#include "theory/identity_rewriter.h"

namespace quzo::internal::theory::arith
{
namespace
{

using namespace rewriter;
using S = RewriteStatus;

class ArithRewriterTest : public ::testing::Test, public ArithTestEnv
{
 protected:
  RewriteResponse pre(TNode n) { return d_arith->preRewrite(n); }
  RewriteResponse post(TNode n) { return d_arith->postRewrite(n); }
  Node pi() { return d_nm->mkNullaryOperator(d_nm->realType(), kind::PI); }
  Node mul(int64_t c, TNode t) { return mk(kind::MULT, {ci(c), t}); }
  Node mulr(int64_t n, int64_t d, TNode t)
  {
    return mk(kind::MULT, {cr(n, d), t});
  }
  Node nl(std::initializer_list<TNode> cs)
  {
    return mk(kind::NONLINEAR_MULT, cs);
  }
  Node geq(TNode a, TNode b) { return mk(kind::GEQ, {a, b}); }
};

struct Step
{
  const char* name;
  Node in;
  S status;
  Node out;
};

void checkSteps(const std::vector<Step>& steps, ArithRewriter& rw, bool isPre)
{
  for (const Step& s : steps)
  {
    RewriteResponse r = isPre ? rw.preRewrite(s.in) : rw.postRewrite(s.in);
    EXPECT_EQ(r.d_status, s.status) << s.name << ": " << s.in;
    EXPECT_EQ(r.d_node, s.out) << s.name << ": " << s.in;
  }
}

TEST_F(ArithRewriterTest, OrderAndSums)
{
  Node f = d_nm->mkVar(
      "f", d_nm->mkFunctionType({d_nm->integerType()}, d_nm->integerType()),
      true);
  Node fx = mk(kind::APPLY_UF, {f, x});
  LeafOrder lo;
  TermComparator tc;
  EXPECT_TRUE(lo(u, x));      // reals first
  EXPECT_TRUE(lo(ci(3), u));  // constants first
  EXPECT_TRUE(lo(x, fx));     // variables first
  EXPECT_TRUE(lo(x, y));      // older first
  EXPECT_FALSE(lo(x, x));
  EXPECT_TRUE(tc(fx, nl({x, y})));             // leaves before products
  EXPECT_TRUE(tc(nl({z, z}), nl({x, x, x})));  // fewer factors first
  EXPECT_TRUE(tc(nl({x, y}), nl({x, z})));

  ProductSum s;
  addTerm(s, mk(kind::ADD, {x, ci(1)}));
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(s.begin()->first.isConst());
  EXPECT_EQ(sumToNode(d_nm, s), mk(kind::ADD, {ci(1), x}));
  addTerm(s, x, true);
  addTerm(s, ci(1), true);
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(sumToNode(d_nm, s), ci(0));

  Node xp1 = mk(kind::ADD, {x, ci(1)});
  Node xm1 = mk(kind::ADD, {x, ci(-1)});
  EXPECT_EQ(expandProduct(d_nm, {xp1, xm1}),
            mk(kind::ADD, {ci(-1), nl({x, x})}));
  EXPECT_EQ(expandProduct(d_nm, {ci(2), x, ci(3)}), mul(6, x));

  ProductSum fr;
  addTerm(fr, mulr(1, 2, x));
  addTerm(fr, y);
  EXPECT_TRUE(hasIntegerLeaves(fr));
  addTerm(fr, mk(kind::NEG, {u}));
  EXPECT_FALSE(hasIntegerLeaves(fr));

  EXPECT_EQ(scaleTerm(Rational(1), x), x);
  EXPECT_EQ(scaleTerm(Rational(2), u), mul(2, u));
  EXPECT_EQ(scaleTerm(Rational(Integer(1), Integer(2)), x), mulr(1, 2, x));
  EXPECT_EQ(scaleTerm(Rational(3), ci(1)), ci(3));
  EXPECT_EQ(scaleTerm(Rational(Integer(1), Integer(2)), ci(4)), ci(2));
  EXPECT_EQ(scaleFactors(d_nm, RealAlgebraicNumber(5), {}), ci(5));
  EXPECT_EQ(scaleFactors(d_nm, RealAlgebraicNumber(1), {x}), x);
  EXPECT_EQ(makeReal(ci(2)), cr(2));
  EXPECT_EQ(makeReal(x), mk(kind::TO_REAL, {x}));
  EXPECT_EQ(makeReal(u), u);
  EXPECT_EQ(stripToReal(mk(kind::TO_REAL, {x})), x);
}

TEST_F(ArithRewriterTest, AtomBuilders)
{
  auto sumOf = [&](std::initializer_list<std::pair<int64_t, Node>> ts)
  {
    ProductSum s;
    for (auto& [c, t] : ts) addMonomial(s, t, RealAlgebraicNumber(c));
    return s;
  };
  Node one = ci(1);
  // Integer equality: 2x + 4y - 6 = 0 becomes x = 3 + (-2)y.
  EXPECT_EQ(makeIntegerEquality(d_nm, sumOf({{2, x}, {4, y}, {-6, one}})),
            mk(kind::EQUAL, {x, mk(kind::ADD, {ci(3), mul(-2, y)})}));
  EXPECT_EQ(makeIntegerEquality(d_nm, sumOf({{2, x}, {-3, one}})), f());
  // The empty and the constant sums.
  EXPECT_EQ(makeIntegerEquality(d_nm, ProductSum()), t());
  EXPECT_EQ(makeRealEquality(d_nm, ProductSum()), t());
  EXPECT_EQ(makeIntegerEquality(d_nm, sumOf({{4, one}})), f());
  EXPECT_EQ(makeIntegerInequality(d_nm, ProductSum(), kind::GT), f());
  EXPECT_EQ(makeIntegerInequality(d_nm, ProductSum(), kind::GEQ), t());
  // Real builders.
  EXPECT_EQ(
      makeRealInequality(d_nm, sumOf({{2, u}, {4, v}, {-6, one}}), kind::GT),
      mk(kind::GT, {mk(kind::ADD, {u, mul(2, v)}), ci(3)}));
  EXPECT_EQ(makeRealInequality(d_nm, sumOf({{3, u}}), kind::GT),
            mk(kind::GT, {u, ci(0)}));
  EXPECT_EQ(makeRealInequality(d_nm, sumOf({{-2, u}, {-4, one}}), kind::GEQ),
            mk(kind::GEQ, {mul(-1, u), ci(2)}));
  EXPECT_EQ(makeRealEquality(d_nm, sumOf({{2, u}, {4, v}, {-6, one}})),
            mk(kind::EQUAL, {u, mk(kind::ADD, {ci(3), mul(-2, v)})}));

  auto [lhs, c] = splitRelation(d_nm, mk(kind::ADD, {x, cr(1, 2)}), y);
  EXPECT_EQ(lhs, mk(kind::ADD, {x, mul(-1, y)}));
  EXPECT_EQ(c, cr(-1, 2));
  auto [lhs2, c2] =
      splitRelation(d_nm, mk(kind::ADD, {mul(2, x), cr(1, 2)}), mul(2, y));
  EXPECT_EQ(lhs2, mk(kind::ADD, {x, mul(-1, y)}));
  EXPECT_EQ(c2, cr(-1, 4));
  auto [lhs3, c3] = splitConstant(d_nm, sumOf({{2, x}, {3, one}}));
  EXPECT_EQ(lhs3, x);
  EXPECT_EQ(c3, cr(3, 2));

  EXPECT_EQ(*evaluateIdentical(kind::LEQ, x, x), true);
  EXPECT_EQ(*evaluateIdentical(kind::LT, x, x), false);
  EXPECT_FALSE(evaluateIdentical(kind::LT, x, y).has_value());
  EXPECT_EQ(*evaluateConstants(kind::LT, cr(1, 2), cr(1, 3)), false);
  Node ran = d_nm->mkNode(
      d_nm->mkConst(RealAlgebraicNumber(Rational(Integer(1), Integer(3)))),
      std::vector<Node>{});
  EXPECT_EQ(*evaluateConstants(kind::GT, ran, cr(1, 4)), true);
  EXPECT_EQ(makeRelation(kind::GEQ, ci(1), ci(2), true), t());
}

TEST_F(ArithRewriterTest, AtomSteps)
{
  Node x3 = ci(3);
  checkSteps(
      {
          {"x<x", mk(kind::LT, {x, x}), S::DONE, f()},
          {"x>=x", mk(kind::GEQ, {x, x}), S::DONE, t()},
          {"1<2", mk(kind::LT, {ci(1), ci(2)}), S::DONE, t()},
          {"x<y", mk(kind::LT, {x, y}), S::DONE, geq(x, y).notNode()},
          {"x>y", mk(kind::GT, {x, y}), S::DONE,
           mk(kind::LEQ, {x, y}).notNode()},
          {"divisible 1", divisible(1, x), S::DONE, t()},
          {"is_int int", mk(kind::IS_INTEGER, {x}), S::DONE, t()},
          {"x<=3 stays", mk(kind::LEQ, {x, x3}), S::DONE,
           mk(kind::LEQ, {x, x3})},
      },
      *d_arith, true);
  checkSteps(
      {
          {"divisible 3 6", divisible(3, ci(6)), S::DONE, t()},
          {"divisible 4 6", divisible(4, ci(6)), S::DONE, f()},
          {"divisible 3 x", divisible(3, x), S::AGAIN_FULL,
           mk(kind::EQUAL, {mk(kind::INTS_MODULUS_TOTAL, {x, ci(3)}), ci(0)})},
          {"x<=3 int", mk(kind::LEQ, {x, x3}), S::DONE,
           geq(x, ci(4)).notNode()},
          {"u<3 real", mk(kind::LT, {u, x3}), S::DONE,
           mk(kind::GT, {mul(-1, u), ci(-3)})},
          {"to_real x = 0.5",
           mk(kind::EQUAL, {mk(kind::TO_REAL, {x}), cr(1, 2)}), S::DONE, f()},
          {"to_real sides",
           mk(kind::EQUAL, {mk(kind::TO_REAL, {x}), mk(kind::TO_REAL, {y})}),
           S::DONE, mk(kind::EQUAL, {x, y})},
      },
      *d_arith, false);
}

/** The tightening table: the full rewrite of each atom. */
TEST_F(ArithRewriterTest, TighteningTable)
{
  struct Case
  {
    Node in, out;
  };
  const Case cases[] = {
      {mk(kind::GT, {x, cr(5, 2)}), geq(x, ci(3))},
      {mk(kind::GT, {x, ci(2)}), geq(x, ci(3))},
      {geq(x, cr(5, 2)), geq(x, ci(3))},
      {geq(x, ci(2)), geq(x, ci(2))},
      {geq(mk(kind::NEG, {x}), ci(1)), geq(x, ci(0)).notNode()},
      {mk(kind::GT, {mk(kind::NEG, {x}), ci(1)}), geq(x, ci(-1)).notNode()},
      {mk(kind::LT, {x, ci(3)}), geq(x, ci(3)).notNode()},
      {geq(mk(kind::ADD, {mul(2, x), mul(4, y)}), ci(1)),
       geq(mk(kind::ADD, {x, mul(2, y)}), ci(1))},
      {mk(kind::EQUAL, {mul(2, x), ci(3)}), f()},
      {mk(kind::EQUAL, {mk(kind::ADD, {mul(2, x), mul(4, y)}), ci(6)}),
       mk(kind::EQUAL, {x, mk(kind::ADD, {ci(3), mul(-2, y)})})},
      // Reals: (> a b) pre-rewrites to (not (<= a b)), so it ends as the
      // negation of a GEQ with leading coefficient 1 or -1.
      {mk(kind::GT, {mk(kind::ADD, {mul(2, u), mul(4, v)}), ci(6)}),
       geq(mk(kind::ADD, {mul(-1, u), mul(-2, v)}), ci(-3)).notNode()},
      {mk(kind::GT, {mul(3, u), ci(0)}), geq(mul(-1, u), ci(0)).notNode()},
      {geq(mul(-2, u), ci(4)), geq(mul(-1, u), ci(2))},
      {mk(kind::EQUAL, {mk(kind::ADD, {mul(2, u), mul(4, v)}), ci(6)}),
       mk(kind::EQUAL, {u, mk(kind::ADD, {ci(3), mul(-2, v)})})},
      // Mixed: the real leaf leads.
      {mk(kind::EQUAL, {x, u}), mk(kind::EQUAL, {u, mk(kind::TO_REAL, {x})})},
      {mk(kind::LEQ, {x, x}), t()},
      {mk(kind::EQUAL, {mk(kind::ADD, {x, ci(1)}), mk(kind::ADD, {ci(1), x})}),
       t()},
      {mk(kind::IS_INTEGER, {cr(5, 2)}), f()},
      {mk(kind::IS_INTEGER, {cr(4)}), t()},
      {mk(kind::IS_INTEGER, {mk(kind::TO_REAL, {x})}), t()},
      // The modulus made for divisibility is rewritten as well.
      {divisible(5, mk(kind::INTS_MODULUS, {z, ci(-5)})),
       mk(kind::EQUAL, {mk(kind::INTS_MODULUS_TOTAL, {z, ci(5)}), ci(0)})},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(rewrite(c.in), c.out) << c.in;
  }
}

TEST_F(ArithRewriterTest, SumAndProductSteps)
{
  checkSteps(
      {
          {"flatten", mk(kind::ADD, {x, mk(kind::ADD, {y, z})}), S::DONE,
           mk(kind::ADD, {x, y, z})},
          {"sub", mk(kind::SUB, {x, y}), S::AGAIN_FULL,
           mk(kind::ADD, {x, mul(-1, y)})},
          {"sub same", mk(kind::SUB, {u, u}), S::DONE, cr(0)},
          {"neg const", mk(kind::NEG, {ci(5)}), S::DONE, ci(-5)},
          {"neg pre", mk(kind::NEG, {x}), S::DONE, mul(-1, x)},
          {"mult zero", mk(kind::MULT, {ci(2), x, ci(0), y}), S::DONE, ci(0)},
          {"mult zero real", mk(kind::MULT, {u, ci(0)}), S::DONE, cr(0)},
      },
      *d_arith, true);
  checkSteps(
      {
          {"neg post", mk(kind::NEG, {x}), S::AGAIN, mul(-1, x)},
          {"add consts", mk(kind::ADD, {ci(1), ci(2)}), S::DONE, ci(3)},
          {"add zero", mk(kind::ADD, {x, ci(0)}), S::DONE, x},
          {"add order", mk(kind::ADD, {z, x, y}), S::DONE,
           mk(kind::ADD, {x, y, z})},
          {"cancel", mk(kind::ADD, {x, mul(-1, x)}), S::DONE, ci(0)},
          {"cancel real", mk(kind::ADD, {u, mul(-1, u)}), S::DONE, cr(0)},
          {"to_real sum",
           mk(kind::ADD, {mk(kind::TO_REAL, {x}), mk(kind::TO_REAL, {y})}),
           S::DONE, mk(kind::TO_REAL, {mk(kind::ADD, {x, y})})},
          {"mult consts", mk(kind::MULT, {ci(2), ci(3), x}), S::DONE,
           mul(6, x)},
          {"mult one", mk(kind::MULT, {ci(1), x}), S::DONE, x},
          {"mult sort", mk(kind::MULT, {x, y, x}), S::DONE, nl({x, x, y})},
          {"distribute", mk(kind::MULT, {x, mk(kind::ADD, {y, ci(1)})}),
           S::DONE, mk(kind::ADD, {x, nl({x, y})})},
      },
      *d_arith, false);
}

TEST_F(ArithRewriterTest, DivisionSteps)
{
  Node divx2 = mk(kind::DIVISION, {u, cr(2)});
  checkSteps(
      {
          {"3/4", mk(kind::DIVISION, {ci(3), ci(4)}), S::DONE, cr(3, 4)},
          {"4/2", mk(kind::DIVISION, {ci(4), ci(2)}), S::DONE, cr(2)},
          {"u/2 pre", divx2, S::DONE, mk(kind::MULT, {u, cr(1, 2)})},
          {"u/0", mk(kind::DIVISION, {u, cr(0)}), S::DONE,
           mk(kind::DIVISION, {u, cr(0)})},
          {"div x 2", mk(kind::INTS_DIVISION, {x, ci(2)}), S::AGAIN_FULL,
           mk(kind::INTS_DIVISION_TOTAL, {x, ci(2)})},
          {"div x 0", mk(kind::INTS_DIVISION, {x, ci(0)}), S::DONE,
           mk(kind::INTS_DIVISION, {x, ci(0)})},
          {"mod x y", mk(kind::INTS_MODULUS, {x, y}), S::DONE,
           mk(kind::INTS_MODULUS, {x, y})},
          {"total pre", mk(kind::INTS_MODULUS_TOTAL, {x, ci(0)}), S::DONE,
           mk(kind::INTS_MODULUS_TOTAL, {x, ci(0)})},
          {"to_real / to_real",
           mk(kind::DIVISION, {mk(kind::TO_REAL, {x}), mk(kind::TO_REAL, {y})}),
           S::AGAIN_FULL, mk(kind::DIVISION, {x, y})},
      },
      *d_arith, true);
  Node mody3 = mk(kind::INTS_MODULUS_TOTAL, {y, ci(3)});
  checkSteps(
      {
          {"u/2 post", divx2, S::AGAIN_FULL, mk(kind::MULT, {u, cr(1, 2)})},
          {"total u/0", mk(kind::DIVISION_TOTAL, {u, cr(0)}), S::DONE, cr(0)},
          {"7 div 2", mk(kind::INTS_DIVISION_TOTAL, {ci(7), ci(2)}),
           S::AGAIN_FULL, ci(3)},
          {"-7 div 2", mk(kind::INTS_DIVISION_TOTAL, {ci(-7), ci(2)}),
           S::AGAIN_FULL, ci(-4)},
          {"-7 mod 2", mk(kind::INTS_MODULUS_TOTAL, {ci(-7), ci(2)}),
           S::AGAIN_FULL, ci(1)},
          {"7 div -2", mk(kind::INTS_DIVISION_TOTAL, {ci(7), ci(-2)}),
           S::AGAIN_FULL,
           mk(kind::NEG, {mk(kind::INTS_DIVISION_TOTAL, {ci(7), ci(2)})})},
          {"7 mod -2", mk(kind::INTS_MODULUS_TOTAL, {ci(7), ci(-2)}),
           S::AGAIN_FULL, mk(kind::INTS_MODULUS_TOTAL, {ci(7), ci(2)})},
          {"x mod 0", mk(kind::INTS_MODULUS_TOTAL, {x, ci(0)}), S::AGAIN_FULL,
           x},
          {"x div 0", mk(kind::INTS_DIVISION_TOTAL, {x, ci(0)}), S::AGAIN_FULL,
           ci(0)},
          {"x mod 1", mk(kind::INTS_MODULUS_TOTAL, {x, ci(1)}), S::AGAIN_FULL,
           ci(0)},
          {"x div 1", mk(kind::INTS_DIVISION_TOTAL, {x, ci(1)}), S::AGAIN_FULL,
           x},
          {"mod mod", mk(kind::INTS_MODULUS_TOTAL, {mody3, ci(3)}),
           S::AGAIN_FULL, mody3},
          {"mod of sum",
           mk(kind::INTS_MODULUS_TOTAL, {mk(kind::ADD, {mody3, z}), ci(3)}),
           S::AGAIN_FULL,
           mk(kind::INTS_MODULUS_TOTAL, {mk(kind::ADD, {y, z}), ci(3)})},
          {"mod of sum other",
           mk(kind::INTS_MODULUS_TOTAL,
              {mk(kind::ADD, {mk(kind::INTS_MODULUS_TOTAL, {y, ci(4)}), z}),
               ci(3)}),
           S::DONE,
           mk(kind::INTS_MODULUS_TOTAL,
              {mk(kind::ADD, {mk(kind::INTS_MODULUS_TOTAL, {y, ci(4)}), z}),
               ci(3)})},
          {"div of mod", mk(kind::INTS_DIVISION_TOTAL, {mody3, ci(3)}),
           S::AGAIN_FULL, ci(0)},
      },
      *d_arith, false);
  EXPECT_EQ(rewrite(divx2), mk(kind::MULT, {cr(1, 2), u}));
  EXPECT_EQ(rewrite(mk(kind::INTS_DIVISION_TOTAL, {ci(7), ci(-2)})), ci(-3));
  EXPECT_EQ(rewrite(mk(kind::INTS_DIVISION_TOTAL, {ci(-7), ci(-2)})), ci(4));
  EXPECT_EQ(rewrite(mk(kind::INTS_MODULUS_TOTAL, {ci(-7), ci(-2)})), ci(1));
}

TEST_F(ArithRewriterTest, ConversionAndAbsSteps)
{
  checkSteps(
      {
          {"to_real 3", mk(kind::TO_REAL, {ci(3)}), S::DONE, cr(3)},
          {"to_real real", mk(kind::TO_REAL, {u}), S::DONE, u},
          {"to_real x", mk(kind::TO_REAL, {x}), S::DONE,
           mk(kind::TO_REAL, {x})},
          {"to_int 2.5", mk(kind::TO_INTEGER, {cr(5, 2)}), S::AGAIN_FULL,
           ci(2)},
          {"to_int -2.5", mk(kind::TO_INTEGER, {cr(-5, 2)}), S::AGAIN_FULL,
           ci(-3)},
          {"to_int x", mk(kind::TO_INTEGER, {x}), S::AGAIN_FULL, x},
          {"to_int to_real", mk(kind::TO_INTEGER, {mk(kind::TO_REAL, {x})}),
           S::AGAIN_FULL, mk(kind::TO_INTEGER, {x})},
          {"is_int 2.5", mk(kind::IS_INTEGER, {cr(5, 2)}), S::AGAIN_FULL, f()},
          {"to_int pi", mk(kind::TO_INTEGER, {pi()}), S::AGAIN_FULL, ci(3)},
          {"is_int pi", mk(kind::IS_INTEGER, {pi()}), S::AGAIN_FULL, f()},
          {"to_int u", mk(kind::TO_INTEGER, {u}), S::DONE,
           mk(kind::TO_INTEGER, {u})},
          {"abs -3", mk(kind::ABS, {ci(-3)}), S::DONE, ci(3)},
          {"abs -3 real", mk(kind::ABS, {cr(-3)}), S::DONE, cr(3)},
          {"abs 0", mk(kind::ABS, {ci(0)}), S::DONE, ci(0)},
          {"abs x", mk(kind::ABS, {x}), S::DONE, mk(kind::ABS, {x})},
      },
      *d_arith, false);
}

TEST_F(ArithRewriterTest, ConversionsOfSumsLeaveTheIntegralPartOutside)
{
  // Two conversions that differ by an integral summand must meet in one
  // term: integrality hidden inside a sum is lost to the reductions.
  auto isInt = [&](Node a) { return mk(kind::IS_INTEGER, {a}); };
  auto toInt = [&](Node a) { return mk(kind::TO_INTEGER, {a}); };
  auto add = [&](std::vector<Node> cs) { return mk(kind::ADD, cs); };
  Node rx = mk(kind::TO_REAL, {x});
  struct Case
  {
    const char* name;
    Node in;
    Node out;
  };
  std::vector<Case> cases = {
      {"is_int u+1", isInt(add({u, cr(1)})), isInt(u)},
      {"is_int u+7/2", isInt(add({u, cr(7, 2)})), isInt(add({u, cr(1, 2)}))},
      {"is_int u-5/2", isInt(add({u, cr(-5, 2)})), isInt(add({u, cr(1, 2)}))},
      {"is_int u+3x+2", isInt(add({u, mul(3, rx), cr(2)})), isInt(u)},
      {"is_int 2u+x keeps 2u", isInt(add({mul(2, u), rx})),
       isInt(mul(2, u))},
      {"is_int u/2+x", isInt(add({mulr(1, 2, u), rx})),
       isInt(mulr(1, 2, u))},
      {"is_int x+1/2", isInt(add({rx, cr(1, 2)})), f()},
      {"is_int x/2 keeps it", isInt(mulr(1, 2, rx)), isInt(mulr(1, 2, rx))},
      {"is_int -u", isInt(mk(kind::NEG, {u})), isInt(u)},
      {"is_int abs(u+1)", isInt(mk(kind::ABS, {add({u, cr(1)})})), isInt(u)},
      {"is_int abs(x)", isInt(mk(kind::ABS, {rx})), t()},
      {"is_int 3u keeps it", isInt(mul(3, u)), isInt(mul(3, u))},
      {"to_int u+3x+5/2", toInt(add({u, mul(3, rx), cr(5, 2)})),
       add({ci(2), mul(3, x), toInt(add({u, cr(1, 2)}))})},
      {"to_int x+1/2", toInt(add({rx, cr(1, 2)})), x},
      {"to_int x-1/2", toInt(add({rx, cr(-1, 2)})), add({x, ci(-1)})},
      // to_int(-u) is not -to_int(u).
      {"to_int -u", toInt(mk(kind::NEG, {u})), toInt(mul(-1, u))},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(rewrite(c.in), rewrite(c.out)) << c.name;
  }
}

TEST_F(ArithRewriterTest, PowersAndBitOperations)
{
  Node pow3 = mk(kind::POW, {x, ci(3)});
  EXPECT_EQ(post(pow3).d_status, S::AGAIN_FULL);
  EXPECT_EQ(post(pow3).d_node, mk(kind::MULT, {x, x, x}));
  EXPECT_EQ(rewrite(pow3), nl({x, x, x}));
  EXPECT_EQ(rewrite(mk(kind::POW, {ci(2), ci(10)})), ci(1024));
  EXPECT_EQ(rewrite(mk(kind::POW, {x, ci(0)})), ci(1));
  EXPECT_EQ(rewrite(mk(kind::POW, {u, cr(0)})), cr(1));
  EXPECT_EQ(rewrite(mk(kind::POW, {x, ci(1)})), x);
  for (Node stays : {mk(kind::POW, {x, ci(-1)}), mk(kind::POW, {u, cr(1, 2)}),
                     mk(kind::POW, {x, y}), mk(kind::POW, {x, ci(67108864)})})
  {
    EXPECT_EQ(rewrite(stays), stays);
    EXPECT_TRUE(ArithRewriter::eliminatePow(d_nm, stays).isNull());
  }
  // A huge exponent is never expanded into a huge product; small constant
  // bases are still folded.
  Node huge = mk(kind::POW, {x, ci(60000000)});
  EXPECT_EQ(rewrite(huge), huge);
  Node big = mk(kind::POW, {ci(2), ci(5000)});
  EXPECT_EQ(rewrite(big),
            d_nm->mkConstInt(Rational(Integer(1).timesPow2(5000))));
  EXPECT_EQ(rewrite(mk(kind::POW, {ci(-1), ci(60000001)})), ci(-1));

  EXPECT_EQ(rewrite(mk(kind::POW2, {ci(-1)})), ci(0));
  EXPECT_EQ(rewrite(mk(kind::POW2, {ci(3)})), ci(8));
  Node p2x = mk(kind::POW2, {x});
  EXPECT_EQ(rewrite(p2x), p2x);
  for (int64_t v : {1, 8, 1024})
  {
    EXPECT_EQ(rewrite(mk(kind::INTS_ISPOW2, {ci(v)})), t()) << v;
  }
  for (int64_t v : {0, 6, -8})
  {
    EXPECT_EQ(rewrite(mk(kind::INTS_ISPOW2, {ci(v)})), f()) << v;
  }
  struct Log
  {
    int64_t in, out;
  };
  for (const Log& l : {Log{8, 3}, Log{9, 3}, Log{1, 0}, Log{0, 0}, Log{-5, 0}})
  {
    EXPECT_EQ(rewrite(mk(kind::INTS_LOG2, {ci(l.in)})), ci(l.out)) << l.in;
  }
  EXPECT_EQ(rewrite(iand(4, ci(12), ci(10))), ci(8));
  EXPECT_EQ(rewrite(iand(4, ci(-1), ci(10))), ci(10));
  EXPECT_EQ(rewrite(iand(4, x, x)), mk(kind::INTS_MODULUS_TOTAL, {x, ci(16)}));
  EXPECT_EQ(rewrite(iand(4, ci(0), y)), ci(0));
  EXPECT_EQ(rewrite(iand(4, ci(15), y)),
            mk(kind::INTS_MODULUS_TOTAL, {y, ci(16)}));
  Node swapped = iand(4, y, x);
  EXPECT_EQ(post(swapped).d_status, S::AGAIN);
  EXPECT_EQ(post(swapped).d_node, iand(4, x, y));
}

TEST_F(ArithRewriterTest, ExpertRewritesNeedTheOption)
{
  // Single steps: the rewrite caches of a thread are shared by all
  // environments, so full rewrites here would leave these terms cached.
  ArithRewriter off(d_nm, d_opElim.get(), false);
  for (Node n : {mk(kind::EXPONENTIAL, {cr(0)}), mk(kind::SINE, {cr(0)}),
                 iand(4, ci(12), ci(10)), mk(kind::POW2, {ci(3)}),
                 mk(kind::TO_INTEGER, {pi()}), mk(kind::IS_INTEGER, {pi()})})
  {
    RewriteResponse r = off.postRewrite(n);
    EXPECT_EQ(r.d_status, S::DONE) << n;
    EXPECT_EQ(r.d_node, n);
    EXPECT_NE(post(n).d_node, n) << n;
  }
}

TEST_F(ArithRewriterTest, TranscendentalRewrites)
{
  auto s = [&](Node a) { return mk(kind::SINE, {a}); };
  Node p = pi();
  EXPECT_EQ(rewrite(mk(kind::EXPONENTIAL, {cr(0)})), cr(1));
  Node e1 = mk(kind::EXPONENTIAL, {cr(1)});
  EXPECT_EQ(rewrite(e1), e1);
  EXPECT_EQ(rewrite(mk(kind::EXPONENTIAL, {mk(kind::ADD, {u, v})})),
            nl({mk(kind::EXPONENTIAL, {u}), mk(kind::EXPONENTIAL, {v})}));
  EXPECT_EQ(rewrite(s(cr(0))), cr(0));
  EXPECT_EQ(rewrite(s(cr(1))), s(cr(1)));
  EXPECT_EQ(rewrite(s(cr(-1))), mk(kind::MULT, {ci(-1), s(cr(1))}));
  EXPECT_EQ(rewrite(s(mulr(-2, 1, u))), mk(kind::MULT, {ci(-1), s(mul(2, u))}));
  struct Case
  {
    int64_t n, d;
    Node out;
  };
  for (const Case& c :
       {Case{1, 1, cr(0)}, Case{2, 1, cr(0)}, Case{3, 1, cr(0)},
        Case{3, 2, cr(-1)}, Case{1, 2, cr(1)}, Case{1, 6, cr(1, 2)},
        Case{5, 6, cr(1, 2)}, Case{-5, 6, cr(-1, 2)}})
  {
    EXPECT_EQ(rewrite(s(mulr(c.n, c.d, p))), c.out) << c.n << "/" << c.d;
  }
  for (Node stays : {s(mulr(1, 3, p)), s(mulr(1, 4, p)),
                     s(mk(kind::ADD, {mulr(1, 2, p), u})),
                     mk(kind::SQRT, {cr(4)}), mk(kind::ARCSINE, {cr(0)})})
  {
    EXPECT_EQ(rewrite(stays), rewrite(rewrite(stays)));
  }
  EXPECT_EQ(rewrite(s(mulr(1, 3, p))), s(mulr(1, 3, p)));
  EXPECT_EQ(rewrite(mk(kind::SQRT, {cr(4)})), mk(kind::SQRT, {cr(4)}));
  EXPECT_EQ(rewrite(s(mk(kind::ADD, {p, u}))), mk(kind::MULT, {ci(-1), s(u)}));
  EXPECT_EQ(rewrite(mk(kind::COSINE, {cr(0)})), cr(1));
  EXPECT_EQ(rewrite(mk(kind::TANGENT, {u})),
            mk(kind::DIVISION, {s(u), rewrite(mk(kind::COSINE, {u}))}));
  EXPECT_EQ(rewrite(p), p);
}

TEST_F(ArithRewriterTest, RealAlgebraicNumbersBecomeConstants)
{
  auto ran = [&](Rational q)
  {
    return d_nm->mkNode(d_nm->mkConst(RealAlgebraicNumber(q)),
                        std::vector<Node>{});
  };
  EXPECT_EQ(pre(ran(Rational(2))).d_node, ci(2));
  EXPECT_EQ(post(ran(Rational(Integer(1), Integer(2)))).d_node, cr(1, 2));
  EXPECT_EQ(rewrite(mk(kind::ADD, {u, ran(Rational(2))})),
            mk(kind::ADD, {ci(2), u}));
}

TEST_F(ArithRewriterTest, RuleDirectedRewrites)
{
  using R = ProofRewriteRule;
  ArithRewriter& rw = *d_arith;
  EXPECT_EQ(rw.rewriteViaRule(R::MACRO_ARITH_INT_EQ_CONFLICT,
                              mk(kind::EQUAL, {mul(2, x), ci(1)})),
            f());
  EXPECT_TRUE(rw.rewriteViaRule(R::MACRO_ARITH_INT_EQ_CONFLICT,
                                mk(kind::EQUAL, {mul(2, x), ci(2)}))
                  .isNull());
  EXPECT_TRUE(
      rw.rewriteViaRule(R::MACRO_ARITH_INT_EQ_CONFLICT, mk(kind::EQUAL, {x, x}))
          .isNull());
  EXPECT_TRUE(rw.rewriteViaRule(R::MACRO_ARITH_INT_EQ_CONFLICT,
                                mk(kind::EQUAL, {mul(2, u), cr(1)}))
                  .isNull());
  EXPECT_EQ(
      rw.rewriteViaRule(R::MACRO_ARITH_INT_GEQ_TIGHTEN, geq(mul(2, x), ci(1))),
      geq(x, ci(1)));
  EXPECT_EQ(
      rw.rewriteViaRule(R::MACRO_ARITH_INT_GEQ_TIGHTEN, geq(mul(-2, x), ci(1))),
      geq(x, ci(0)).notNode());
  EXPECT_TRUE(rw.rewriteViaRule(R::MACRO_ARITH_INT_GEQ_TIGHTEN, geq(x, ci(1)))
                  .isNull());
  EXPECT_EQ(rw.rewriteViaRule(R::ARITH_POW_ELIM, mk(kind::POW, {x, ci(2)})),
            mk(kind::MULT, {x, x}));
  EXPECT_TRUE(
      rw.rewriteViaRule(R::ARITH_POW_ELIM, mk(kind::POW, {x, y})).isNull());
  EXPECT_TRUE(
      rw.rewriteViaRule(R::ARITH_STRING_PRED_ENTAIL, geq(x, ci(0))).isNull());
  // Registration: one PRE_DSL rule, three DSL_SUBCALL rules (also PRE_DSL).
  EXPECT_EQ(rw.findRule(mk(kind::POW, {x, ci(2)}), mk(kind::MULT, {x, x}),
                        TheoryRewriteCtx::PRE_DSL),
            R::ARITH_POW_ELIM);
  EXPECT_EQ(rw.findRule(geq(mul(2, x), ci(1)), geq(x, ci(1)),
                        TheoryRewriteCtx::DSL_SUBCALL),
            R::MACRO_ARITH_INT_GEQ_TIGHTEN);
}

TEST_F(ArithRewriterTest, DefinitionExpansion)
{
  EXPECT_TRUE(d_arith->expandDefinition(mk(kind::ADD, {x, y})).isNull());
  Node d = mk(kind::DIVISION, {u, cr(2)});
  EXPECT_EQ(d_arith->expandDefinition(d), mk(kind::DIVISION_TOTAL, {u, cr(2)}));
  Node m = mk(kind::INTS_MODULUS, {x, y});
  Node e = d_arith->expandDefinition(m);
  ASSERT_EQ(e.getKind(), kind::ITE);
  EXPECT_EQ(e[2], mk(kind::INTS_MODULUS_TOTAL, {x, y}));
  // Total operators are not partial: nothing to expand.
  EXPECT_TRUE(
      d_arith->expandDefinition(mk(kind::INTS_MODULUS_TOTAL, {x, y})).isNull());
}

TEST_F(ArithRewriterTest, InequalityOverBitVectorToNat)
{
  // The bit-vector theory is not built; its terms are left as they are.
  IdentityRewriter bvIdentity;
  d_env.getRewriter()->registerTheoryRewriter(THEORY_BV, &bvIdentity);
  Node b = d_nm->mkVar("b", d_nm->mkBitVectorType(4), true);
  Node nat = mk(kind::BITVECTOR_TO_NAT, {b});
  Node atom = geq(nat, ci(3));
  Node r = d_arith->rewriteIneqToBv(atom);
  ASSERT_EQ(r.getKind(), kind::ITE);
  Node bound = mk(kind::NEG, {ci(-3)});
  EXPECT_EQ(r[0], geq(bound, ci(16)));
  EXPECT_EQ(r[1], f());
  EXPECT_EQ(r[2][1], t());
  EXPECT_EQ(r[2][2].getKind(), kind::BITVECTOR_UGE);
  Node r2 = d_arith->rewriteIneqToBv(geq(ci(3), nat));
  EXPECT_EQ(r2[0], geq(ci(3), ci(16)));
  EXPECT_EQ(r2[1], t());
  EXPECT_EQ(r2[2][2].getKind(), kind::BITVECTOR_ULE);
  // Out of range bounds fold away.
  EXPECT_EQ(rewrite(d_arith->rewriteIneqToBv(geq(nat, ci(20)))), f());
  EXPECT_EQ(rewrite(d_arith->rewriteIneqToBv(geq(nat, ci(-1)))), t());
  Node b2 = d_nm->mkVar("b2", d_nm->mkBitVectorType(4), true);
  for (Node same :
       {geq(mul(2, nat), ci(3)),
        geq(mk(kind::ADD, {nat, mk(kind::BITVECTOR_TO_NAT, {b2})}), ci(3)),
        geq(mk(kind::ADD, {nat, z}), ci(3)),
        geq(mk(kind::TO_REAL, {nat}), cr(1, 2)), geq(x, ci(3))})
  {
    EXPECT_EQ(d_arith->rewriteIneqToBv(same), same);
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith
