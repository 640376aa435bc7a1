/*
 * The linear normal form: shapes and orders of variables, variable lists,
 * monomials and polynomials; polynomial arithmetic; comparisons built by
 * mkComparison with their tightening; the bound views. A randomised test
 * checks every built comparison for its normal form, idempotence and, by
 * the evaluator at random points, equivalence with the relation it came
 * from and agreement of its bound views with it.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/arith/linear/normal_form.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

class NormalFormTest : public ::testing::Test
{
 protected:
  NormalFormTest()
      : d_nm(NodeManager::currentNodeManager()), d_env(d_nm, nullptr)
  {
    d_env.finishInit(nullptr);
    TypeNode i = d_nm->integerType();
    TypeNode r = d_nm->realType();
    // Created in this order, so x < y < z among the integers and u < v
    // among the reals; reals precede integers.
    d_x = d_nm->mkVar("x", i, true);
    d_y = d_nm->mkVar("y", i, true);
    d_z = d_nm->mkVar("z", i, true);
    d_u = d_nm->mkVar("u", r, true);
    d_v = d_nm->mkVar("v", r, true);
  }

  Rational q(int64_t n, int64_t d = 1)
  {
    return Rational(Integer(n), Integer(d));
  }
  /** The polynomial Σ c_i·v_i (+ c0); a null variable is the constant. */
  Polynomial poly(std::vector<std::pair<Rational, Node>> terms)
  {
    Polynomial p = Polynomial::zero();
    for (auto& [c, v] : terms)
    {
      VarList vl = v.isNull() ? VarList() : VarList(v);
      p = p + Polynomial(Monomial::make(Constant::fromRational(c), vl));
    }
    return p;
  }
  Polynomial var(Node v) { return Polynomial(Monomial(VarList(v))); }
  Polynomial cst(const Rational& c)
  {
    return Polynomial(Monomial(Constant::fromRational(c)));
  }
  Node mk(Kind k, std::initializer_list<TNode> cs)
  {
    return d_nm->mkNode(k, cs);
  }
  Node ci(int64_t n) { return d_nm->mkConstInt(Rational(n)); }

  NodeManager* d_nm;
  Env d_env;
  Node d_x, d_y, d_z, d_u, d_v;
};

TEST_F(NormalFormTest, VariableOrderAndShapes)
{
  Node f = d_nm->mkVar(
      "f", d_nm->mkFunctionType({d_nm->integerType()}, d_nm->integerType()),
      true);
  Node fx = mk(kind::APPLY_UF, {f, d_x});
  EXPECT_EQ(Variable::compareVariables(d_u, d_x), -1);  // reals first
  EXPECT_EQ(Variable::compareVariables(d_x, fx), -1);   // variables first
  EXPECT_EQ(Variable::compareVariables(d_y, d_x), 1);   // older first
  EXPECT_EQ(Variable::compareVariables(d_x, d_x), 0);

  EXPECT_TRUE(Variable::isNormalVariable(fx));
  EXPECT_TRUE(
      Variable::isNormalVariable(mk(kind::INTS_DIVISION, {d_x, ci(2)})));
  EXPECT_FALSE(Variable::isNormalVariable(
      mk(kind::INTS_DIVISION, {mk(kind::ADD, {d_x, d_x}), ci(2)})));
  EXPECT_FALSE(Variable::isNormalVariable(mk(kind::TO_REAL, {d_x})));
  EXPECT_FALSE(Variable::isNormalVariable(mk(kind::MULT, {ci(2), d_x})));
  EXPECT_FALSE(Variable::isNormalVariable(ci(3)));
  EXPECT_TRUE(Variable::isNormalVariable(
      mk(kind::SINE, {mk(kind::ADD, {d_nm->mkConstReal(Rational(1)),
                                     d_nm->mkConstReal(Rational(1))})})));

  Node xxy = mk(kind::NONLINEAR_MULT, {d_x, d_x, d_y});
  EXPECT_TRUE(VarList::isNormalVarList(xxy));
  EXPECT_FALSE(VarList::isNormalVarList(mk(kind::NONLINEAR_MULT, {d_y, d_x})));
  EXPECT_FALSE(VarList::isNormalVarList(
      mk(kind::NONLINEAR_MULT, {d_x, mk(kind::ADD, {d_x, ci(1)})})));

  VarList x(d_x), y(d_y), z(d_z);
  EXPECT_LT(x.cmp(y), 0);
  EXPECT_LT(x.cmp(x * x), 0);
  EXPECT_LT((x * y).cmp(x * z), 0);
  EXPECT_LT(VarList().cmp(x), 0);
  EXPECT_EQ((y * x).getNode(), mk(kind::NONLINEAR_MULT, {d_x, d_y}));

  Monomial m1 = Monomial::fromNode(mk(kind::MULT, {ci(1), d_x}));
  EXPECT_EQ(m1.getNode(), d_x);
  Node mxy = mk(kind::MULT, {ci(3), d_x, d_y});
  Monomial m3 = Monomial::fromNode(mxy);
  EXPECT_TRUE(m3.getCoefficient().isOne());
  EXPECT_EQ(m3.getVarList().getNode(), mxy);
  EXPECT_FALSE(Polynomial::isNormalPolynomial(mk(kind::ADD, {d_x, ci(1)})));
  EXPECT_TRUE(Polynomial::isNormalPolynomial(mk(kind::ADD, {ci(1), d_x})));
}

TEST_F(NormalFormTest, MonomialVectorsAndPolynomialQueries)
{
  std::vector<Monomial> ms = {
      Monomial::make(Constant::fromRational(q(2)), VarList(d_x)),
      Monomial::make(Constant::fromRational(q(-2)), VarList(d_x)),
      Monomial::make(Constant::fromRational(q(3)), VarList(d_y))};
  Monomial::mergeEqualVarLists(ms);
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(ms[0].getNode(), mk(kind::MULT, {ci(3), d_y}));
  ms.pop_back();
  EXPECT_TRUE(Polynomial::make(ms).isZero());

  Polynomial p = poly({{q(3), Node()}, {q(2), d_x}});
  EXPECT_EQ(p.firstNonConstantMonomial().getNode(),
            mk(kind::MULT, {ci(2), d_x}));
  EXPECT_EQ(cst(q(3)).firstNonConstantMonomial().getNode(), ci(3));
  Polynomial m = poly({{q(2), d_x}, {q(-2), d_y}, {q(3), d_z}});
  EXPECT_EQ(m.minAbsMonomial().getNode(), mk(kind::MULT, {ci(2), d_x}));
  EXPECT_EQ(m.coefficientOf(VarList(d_y)).getValue(), q(-2));
  EXPECT_TRUE(m.coefficientOf(VarList(d_u)).isZero());
}

TEST_F(NormalFormTest, PolynomialArithmetic)
{
  Polynomial x = var(d_x), y = var(d_y);
  EXPECT_EQ((x + y) + (-x), y);
  EXPECT_TRUE(((x + y) + (-x)).isSingleton());
  EXPECT_TRUE((x + (-x)).isZero());
  Polynomial twoPlusX = cst(q(2)) + x;
  EXPECT_EQ((twoPlusX - twoPlusX).getNode(), ci(0));
  Polynomial x2y = x + y * q(2);
  EXPECT_TRUE((x2y * q(0)).isZero());
  EXPECT_EQ(x2y * q(1), x2y);
  // (3 + x) · 2y = 6y + 2xy
  Polynomial prod = (cst(q(3)) + x) * (y * q(2));
  EXPECT_EQ(prod.getNode(),
            mk(kind::ADD, {mk(kind::MULT, {ci(6), d_y}),
                           mk(kind::MULT,
                              {ci(2), mk(kind::NONLINEAR_MULT, {d_x, d_y})})}));
  // (x + 1)(x - 1) = -1 + x·x
  Polynomial sq = (x + cst(q(1))) * (x - cst(q(1)));
  EXPECT_EQ(sq.getNode(),
            mk(kind::ADD, {ci(-1), mk(kind::NONLINEAR_MULT, {d_x, d_x})}));
  // sumOf above and below the pairwise limit.
  EXPECT_EQ(Polynomial::sumOf({x, x, x, x, x}), x * q(5));
  EXPECT_EQ(Polynomial::sumOf({x, -x, y, -y, var(d_z)}), var(d_z));
  EXPECT_EQ(Polynomial::sumOf({x, y, x}), x * q(2) + y);

  EXPECT_EQ(poly({{q(4), d_x}, {q(6), d_y}}).numeratorGcd(), Integer(2));
  EXPECT_EQ((x * q(3)).numeratorGcd(), Integer(3));
  EXPECT_EQ(poly({{q(1, 2), d_x}, {q(1, 3), d_y}}).denominatorLcm(),
            Integer(6));
  Node split = poly({{q(7), d_x}, {q(-3), d_y}}).splitByModulus(Integer(5));
  EXPECT_EQ(Polynomial(split[0]), x - y);
  EXPECT_EQ(Polynomial(split[1]), x * q(2) + y * q(2));
  Node split2 = (x * q(10)).splitByModulus(Integer(5));
  EXPECT_EQ(Polynomial(split2[0]), x * q(2));
  EXPECT_TRUE(Polynomial(split2[1]).isZero());
  EXPECT_EQ(poly({{q(4), d_x}, {q(6), d_y}}).exactDivide(Integer(2)),
            poly({{q(2), d_x}, {q(3), d_y}}));
}

TEST_F(NormalFormTest, MkComparisonTable)
{
  Polynomial x = var(d_x), y = var(d_y), u = var(d_u), v = var(d_v);
  auto geq = [&](const Polynomial& p, int64_t n) {
    return mk(kind::GEQ, {p.getNode(), ci(n)});
  };
  struct Case
  {
    Kind k;
    Polynomial l, r;
    Node expected;
  };
  Node t = d_nm->mkConst(true), f = d_nm->mkConst(false);
  const Case cases[] = {
      // Integers: scaled, tightened, negated with a positive lead.
      {kind::GEQ, poly({{q(2), d_x}, {q(4), d_y}}), cst(q(3)),
       geq(x + y * q(2), 2)},
      {kind::GT, x, cst(q(3)), geq(x, 4)},
      {kind::LT, x, cst(q(3)), geq(x, 3).notNode()},
      {kind::LEQ, x, cst(q(7, 2)), geq(x, 4).notNode()},
      {kind::GT, -x, cst(q(2)), geq(x, -2).notNode()},
      // Reals: leading coefficient ±1, always GT or GEQ.
      {kind::GT, poly({{q(2), d_u}, {q(6), d_v}}), cst(q(4)),
       mk(kind::GT, {(u + v * q(3)).getNode(), ci(2)})},
      {kind::GEQ, u * q(-2), cst(q(4)), mk(kind::GEQ, {(-u).getNode(), ci(2)})},
      {kind::LT, u, v, mk(kind::GT, {(v - u).getNode(), ci(0)})},
      // Equalities.
      {kind::EQUAL, x, y, mk(kind::EQUAL, {d_x, d_y})},
      {kind::EQUAL, y, x, mk(kind::EQUAL, {d_x, d_y})},
      {kind::DISTINCT, x, x, f},
      {kind::EQUAL, cst(q(3)), cst(q(3)), t},
      {kind::DISTINCT, cst(q(3)), cst(q(4)), t},
      {kind::EQUAL, x * q(2), cst(q(1)), f},
      {kind::DISTINCT, x * q(2), cst(q(1)), t},
      {kind::EQUAL, poly({{q(2), d_x}, {q(4), d_y}}), cst(q(6)),
       mk(kind::EQUAL, {d_x, (cst(q(3)) + y * q(-2)).getNode()})},
      {kind::EQUAL, x * q(3), y * q(2),
       mk(kind::EQUAL, {(y * q(2)).getNode(), (x * q(3)).getNode()})},
      {kind::EQUAL, u * q(2), poly({{q(4), d_v}, {q(2), Node()}}),
       mk(kind::EQUAL, {d_u, (cst(q(1)) + v * q(2)).getNode()})},
  };
  for (const Case& c : cases)
  {
    Comparison cmp = Comparison::mkComparison(d_nm, c.k, c.l, c.r);
    EXPECT_EQ(cmp.getNode(), c.expected)
        << c.l.getNode() << " " << c.k << " " << c.r.getNode();
    EXPECT_TRUE(cmp.isNormalComparison()) << cmp.getNode();
  }
}

TEST_F(NormalFormTest, ViewsTable)
{
  Polynomial x = var(d_x), y = var(d_y), u = var(d_u), v = var(d_v);
  Comparison c1(mk(kind::GEQ, {(-u).getNode(), ci(2)}));
  EXPECT_EQ(c1.normalizedVariablePart(), u);
  EXPECT_EQ(c1.normalizedDeltaRational(), DeltaRational(q(-2)));
  Comparison c2(mk(kind::GT, {(u + v * q(3)).getNode(), ci(2)}));
  EXPECT_EQ(c2.normalizedVariablePart(), u + v * q(3));
  EXPECT_EQ(c2.normalizedDeltaRational(), DeltaRational(q(2), q(1)));
  Comparison c3(mk(kind::GEQ, {d_x, ci(4)}).notNode());
  EXPECT_EQ(c3.relationKind(), kind::LT);
  EXPECT_EQ(c3.normalizedVariablePart(), x);
  EXPECT_EQ(c3.normalizedDeltaRational(), DeltaRational(q(4), q(-1)));
  Comparison c4(mk(kind::EQUAL, {d_x, (cst(q(3)) + y * q(-2)).getNode()}));
  EXPECT_EQ(c4.normalizedVariablePart(), x + y * q(2));
  EXPECT_EQ(c4.normalizedDeltaRational(), DeltaRational(q(3)));
  EXPECT_EQ(c4.toSumPair().getPolynomial(), x + y * q(2));
  EXPECT_EQ(c4.toSumPair().getConstant().getValue(), q(-3));
  Comparison c5(mk(kind::EQUAL, {(y * q(2)).getNode(), (x * q(3)).getNode()}));
  EXPECT_EQ(c5.normalizedVariablePart(), x * q(3) - y * q(2));
  EXPECT_EQ(c5.normalizedDeltaRational(), DeltaRational());
  EXPECT_EQ(c5.toSumPair().getPolynomial(), y * q(2) - x * q(3));

  // Not normal.
  EXPECT_FALSE(Comparison(mk(kind::GT, {d_x, ci(3)})).isNormalComparison());
  EXPECT_FALSE(
      Comparison(mk(kind::GEQ, {(x * q(2) + y * q(2)).getNode(), ci(3)}))
          .isNormalComparison());
  EXPECT_FALSE(Comparison(mk(kind::GEQ, {(cst(q(1)) + x).getNode(), ci(3)}))
                   .isNormalComparison());
  EXPECT_FALSE(Comparison(mk(kind::EQUAL, {(x + var(d_z)).getNode(), d_y}))
                   .isNormalComparison());
  Node b = d_nm->mkVar("b", d_nm->booleanType(), true);
  EXPECT_FALSE(
      Comparison(mk(kind::EQUAL, {b, b.notNode()})).isNormalComparison());
  EXPECT_TRUE(
      Comparison(mk(kind::GT, {(u + v * q(3)).getNode(), ci(2)}).notNode())
          .isNormalComparison());
  EXPECT_TRUE(Comparison(d_nm->mkConst(true)).isNormalComparison());

  // decomposeRelation on not(-2u + 4v > 6) over the reals.
  Comparison c6(
      mk(kind::GT, {(u * q(-2) + v * q(4)).getNode(), ci(6)}).notNode());
  auto [s, k, c] = c6.decomposeRelation(true);
  EXPECT_EQ(s, u - v * q(2));
  EXPECT_EQ(k, kind::GEQ);
  EXPECT_EQ(c.getValue(), q(-3));
  auto [s0, k0, c0] = c6.decomposeRelation(false);
  EXPECT_EQ(s0, cst(q(-6)) + u * q(-2) + v * q(4));
  EXPECT_EQ(k0, kind::LEQ);
  EXPECT_TRUE(c0.isZero());

  SumPair sp = SumPair::fromPolynomial(cst(q(5)) + x);
  EXPECT_EQ(sp.getPolynomial(), x);
  EXPECT_EQ(sp.getConstant().getValue(), q(5));
  EXPECT_TRUE(SumPair::fromPolynomial(cst(q(5))).getPolynomial().isZero());
  Node pair =
      SumPair(poly({{q(7), d_x}, {q(-3), d_y}}), Constant::fromRational(q(8)))
          .splitByModulus(Integer(5));
  EXPECT_EQ(SumPair(pair[0]).getPolynomial(), x - y);
  EXPECT_EQ(SumPair(pair[0]).getConstant().getValue(), q(1));
  EXPECT_EQ(SumPair(pair[1]).getPolynomial(), x * q(2) + y * q(2));
  EXPECT_EQ(SumPair(pair[1]).getConstant().getValue(), q(3));
}

/**
 * Random comparisons: normal, idempotent, equivalent to their relation at
 * random points, with bound views that agree with them there.
 */
TEST_F(NormalFormTest, RandomComparisonsAgreeWithTheirRelation)
{
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coef(-6, 6);
  std::uniform_int_distribution<int> den(1, 3);
  std::vector<Node> ints = {d_x, d_y, d_z};
  std::vector<Node> reals = {d_u, d_v};
  std::vector<Node> all = {d_x, d_y, d_z, d_u, d_v};
  const Kind kinds[] = {kind::EQUAL, kind::DISTINCT, kind::LT,
                        kind::LEQ,   kind::GT,       kind::GEQ};

  auto randomPoly = [&](bool withReals)
  {
    std::vector<std::pair<Rational, Node>> ts;
    int n = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int i = 0; i < n; ++i)
    {
      Rational c = q(coef(rng), den(rng));
      const std::vector<Node>& pool = withReals ? all : ints;
      int pick = std::uniform_int_distribution<int>(
          -1, static_cast<int>(pool.size()) - 1)(rng);
      ts.emplace_back(c, pick < 0 ? Node() : pool[pick]);
    }
    return poly(ts);
  };
  auto evalPoly = [&](const Polynomial& p, const std::vector<Node>& vals)
  {
    Node r = d_env.evaluate(p.getNode(), all, vals, false);
    EXPECT_FALSE(r.isNull()) << p.getNode();
    return r.getConst<Rational>();
  };

  int checked = 0;
  for (int round = 0; round < 400; ++round)
  {
    bool withReals = round % 2 == 0;
    Polynomial l = randomPoly(withReals);
    Polynomial r = randomPoly(withReals);
    ASSERT_TRUE(Polynomial::isNormalPolynomial(l.getNode())) << l.getNode();
    Kind k = kinds[round % 6];
    Comparison c = Comparison::mkComparison(d_nm, k, l, r);
    Node cn = c.getNode();
    ASSERT_TRUE(c.isNormalComparison()) << cn;
    if (c.isBooleanConstant()) continue;
    ASSERT_TRUE(Polynomial::isNormalPolynomial(c.getLeft().getNode())) << cn;
    ASSERT_TRUE(Polynomial::isNormalPolynomial(c.getRight().getNode())) << cn;
    EXPECT_EQ(Comparison::mkComparison(d_nm, c.relationKind(), c.getLeft(),
                                       c.getRight())
                  .getNode(),
              cn)
        << "not idempotent";
    Polynomial vp = c.normalizedVariablePart();
    DeltaRational b = c.normalizedDeltaRational();
    auto [s, sk, sc] = c.decomposeRelation(true);
    bool lower = c.relationKind() == kind::GEQ || c.relationKind() == kind::GT;
    if (!c.getLeft().headCoefficientPositive()) lower = !lower;
    for (int pt = 0; pt < 12; ++pt)
    {
      std::vector<Node> vals;
      for (const Node& a : all)
      {
        Rational val =
            a.getType().isInteger() ? q(coef(rng)) : q(coef(rng), den(rng));
        vals.push_back(d_nm->mkConstRealOrInt(a.getType(), val));
      }
      Rational lv = evalPoly(l, vals), rv = evalPoly(r, vals);
      bool expected = false;
      switch (k)
      {
        case kind::EQUAL:
          expected = lv == rv;
          break;
        case kind::DISTINCT:
          expected = lv != rv;
          break;
        case kind::LT:
          expected = lv < rv;
          break;
        case kind::LEQ:
          expected = lv <= rv;
          break;
        case kind::GT:
          expected = lv > rv;
          break;
        default:
          expected = lv >= rv;
          break;
      }
      Node got = d_env.evaluate(cn, all, vals, false);
      ASSERT_FALSE(got.isNull()) << cn;
      EXPECT_EQ(got.getConst<bool>(), expected) << cn;
      // The bound view: vp against (c, k) with an infinitesimal δ.
      Rational pv = evalPoly(vp, vals);
      DeltaRational at(pv);
      bool viewHolds;
      switch (c.relationKind())
      {
        case kind::EQUAL:
          viewHolds = at == b;
          break;
        case kind::DISTINCT:
          viewHolds = at != b;
          break;
        default:
          viewHolds = lower ? at >= b : at <= b;
          break;
      }
      EXPECT_EQ(viewHolds, expected)
          << cn << " view " << vp.getNode() << " " << b;
      // The split decomposition s sk c.
      Rational sv = evalPoly(s, vals);
      const Rational& cv = sc.getValue();
      bool splitHolds;
      switch (sk)
      {
        case kind::EQUAL:
          splitHolds = sv == cv;
          break;
        case kind::DISTINCT:
          splitHolds = sv != cv;
          break;
        case kind::LT:
          splitHolds = sv < cv;
          break;
        case kind::LEQ:
          splitHolds = sv <= cv;
          break;
        case kind::GT:
          splitHolds = sv > cv;
          break;
        default:
          splitHolds = sv >= cv;
          break;
      }
      EXPECT_EQ(splitHolds, expected) << cn << " split";
      ++checked;
    }
  }
  EXPECT_GT(checked, 2000);
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
