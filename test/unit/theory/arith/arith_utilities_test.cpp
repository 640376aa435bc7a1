/*
 * Arithmetic term utilities: constants by type, the relation-kind tables
 * (checked against their meaning by brute force over small integers),
 * integer neighbours, proof negation, type alignment, decimal approximation
 * (checked against its error bound on random values) and the integer /
 * bit-vector reductions (checked by the evaluator on every value of small
 * widths).
 */
#include <gtest/gtest.h>

#include <random>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/arith/arith_utilities.h"
#include "util/bitvector.h"

namespace quzo::internal::theory::arith
{
namespace
{

class ArithUtilitiesTest : public ::testing::Test
{
 protected:
  ArithUtilitiesTest()
      : d_nm(NodeManager::currentNodeManager()), d_env(d_nm, nullptr)
  {
    d_env.finishInit(nullptr);
    d_x = d_nm->mkVar("x", d_nm->integerType(), true);
    d_y = d_nm->mkVar("y", d_nm->realType(), true);
  }
  Rational q(int64_t n, int64_t d = 1)
  {
    return Rational(Integer(n), Integer(d));
  }
  Node mk(Kind k, std::initializer_list<TNode> cs)
  {
    return d_nm->mkNode(k, cs);
  }

  NodeManager* d_nm;
  Env d_env;
  Node d_x, d_y;
};

TEST_F(ArithUtilitiesTest, ConstantsAndTypes)
{
  EXPECT_EQ(mkZero(d_nm->realType()), d_nm->mkConstReal(Rational(0)));
  EXPECT_EQ(mkZero(d_nm->integerType()), d_nm->mkConstInt(Rational(0)));
  EXPECT_EQ(mkOne(d_nm->integerType(), true), d_nm->mkConstInt(Rational(-1)));
  EXPECT_TRUE(isZero(d_nm->mkConstReal(Rational(0))));
  EXPECT_FALSE(isZero(mk(kind::SUB, {d_x, d_x})));
  EXPECT_TRUE(isTranscendentalKind(kind::PI));
  EXPECT_TRUE(isTranscendentalKind(kind::SQRT));
  EXPECT_FALSE(isTranscendentalKind(kind::POW2));
  EXPECT_FALSE(isTranscendentalKind(kind::UNDEFINED_KIND));

  EXPECT_EQ(mkEquality(d_x, d_y),
            mk(kind::EQUAL,
               {mk(kind::SUB, {d_x, d_y}), d_nm->mkConstReal(Rational(0))}));
  Node x2 = d_nm->mkVar("x2", d_nm->integerType(), true);
  EXPECT_EQ(mkEquality(d_x, x2), mk(kind::EQUAL, {d_x, x2}));
  EXPECT_EQ(mkSameType(d_y, d_x),
            std::make_pair(d_y, mk(kind::TO_REAL, {d_x})));
  EXPECT_EQ(mkSameType(d_x, d_y),
            std::make_pair(mk(kind::TO_REAL, {d_x}), d_y));
  EXPECT_EQ(multiplyConstants(d_nm->mkConstInt(Rational(2)),
                              d_nm->mkConstInt(Rational(3))),
            d_nm->mkConstInt(Rational(6)));
  EXPECT_EQ(multiplyConstants(d_nm->mkConstInt(Rational(2)),
                              d_nm->mkConstReal(q(3, 2))),
            d_nm->mkConstReal(Rational(3)));
  EXPECT_EQ(castToReal(d_nm, d_nm->mkConstInt(Rational(2))),
            d_nm->mkConstReal(Rational(2)));
  EXPECT_EQ(castToReal(d_nm, d_x), mk(kind::TO_REAL, {d_x}));
  EXPECT_EQ(
      mkInRange(d_nm->mkConstInt(Rational(0)), d_x,
                d_nm->mkConstInt(Rational(5))),
      mk(kind::AND, {mk(kind::GEQ, {d_x, d_nm->mkConstInt(Rational(0))}),
                     mk(kind::LEQ, {d_x, d_nm->mkConstInt(Rational(5))})}));
}

/** The tables against the meaning of the relations on small integers. */
TEST_F(ArithUtilitiesTest, RelationTablesAgreeWithTheirMeaning)
{
  const Kind rels[] = {kind::EQUAL, kind::LT, kind::LEQ, kind::GT, kind::GEQ};
  auto holds = [](Kind k, int a, int b)
  { return evaluateConstantPredicate(k, Rational(a), Rational(b)); };
  for (Kind k1 : rels)
  {
    for (Kind k2 : rels)
    {
      // conjoin: the strongest relation R with a R b implied by both.
      Kind c = conjoinRelationKinds(k1, k2);
      EXPECT_EQ(c, conjoinRelationKinds(k2, k1));
      bool anyBoth = false;
      for (int a = -2; a <= 2; ++a)
      {
        for (int b = -2; b <= 2; ++b)
        {
          if (!holds(k1, a, b) || !holds(k2, a, b)) continue;
          anyBoth = true;
          if (c != kind::UNDEFINED_KIND)
          {
            EXPECT_TRUE(holds(c, a, b));
          }
        }
      }
      if (c == kind::UNDEFINED_KIND)
      {
        EXPECT_FALSE(anyBoth) << k1 << " " << k2;
      }
      // chain: a k1 b and b k2 c imply a R c.
      Kind ch = chainRelationKinds(k1, k2);
      EXPECT_EQ(ch, chainRelationKinds(k2, k1));
      for (int a = -2; a <= 2; ++a)
      {
        for (int b = -2; b <= 2; ++b)
        {
          for (int d = -2; d <= 2; ++d)
          {
            if (ch != kind::UNDEFINED_KIND && holds(k1, a, b) &&
                holds(k2, b, d))
            {
              EXPECT_TRUE(holds(ch, a, d)) << k1 << " " << k2;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(conjoinRelationKinds(kind::LEQ, kind::GEQ), kind::EQUAL);
  EXPECT_EQ(conjoinRelationKinds(kind::GEQ, kind::GT), kind::GT);
  EXPECT_EQ(chainRelationKinds(kind::EQUAL, kind::LT), kind::LT);
  EXPECT_EQ(chainRelationKinds(kind::LEQ, kind::GEQ), kind::UNDEFINED_KIND);
  EXPECT_EQ(conjoinRelationKinds(kind::AND, kind::AND), kind::AND);
  EXPECT_EQ(reverseRelationKind(kind::LT), kind::GT);
  EXPECT_EQ(reverseRelationKind(kind::DISTINCT), kind::DISTINCT);
}

TEST_F(ArithUtilitiesTest, IntegerNeighboursAndProofNegation)
{
  EXPECT_EQ(smallestIntAbove(q(3)), q(4));
  EXPECT_EQ(smallestIntAbove(q(-5, 2)), q(-2));
  EXPECT_EQ(largestIntBelow(q(3)), q(2));
  EXPECT_EQ(largestIntBelow(q(-5, 2)), q(-3));
  Node a = d_x;
  Node b = d_nm->mkConstInt(Rational(1));
  EXPECT_EQ(negateProofLiteral(mk(kind::GEQ, {a, b}).notNode()),
            mk(kind::GEQ, {a, b}));
  EXPECT_EQ(negateProofLiteral(mk(kind::LT, {a, b})), mk(kind::GEQ, {a, b}));
  EXPECT_EQ(negateProofLiteral(mk(kind::LEQ, {a, b})), mk(kind::GT, {a, b}));
  EXPECT_EQ(negateProofLiteral(mk(kind::EQUAL, {a, b})),
            mk(kind::EQUAL, {a, b}).notNode());
}

TEST_F(ArithUtilitiesTest, ApproximateConstant)
{
  Node c = d_nm->mkConstReal(q(123, 10));
  EXPECT_EQ(approximateConstant(c, true, 1), d_nm->mkConstReal(Rational(10)));
  EXPECT_EQ(approximateConstant(c, false, 1), d_nm->mkConstReal(Rational(20)));
  EXPECT_EQ(approximateConstant(d_nm->mkConstReal(q(-123, 10)), true, 1),
            d_nm->mkConstReal(Rational(-10)));
  Node third = d_nm->mkConstReal(q(1, 3));
  EXPECT_EQ(approximateConstant(third, true, 2), third);
  Node seven = d_nm->mkConstInt(Rational(7));
  EXPECT_EQ(approximateConstant(seven, false, 3), seven);
  EXPECT_TRUE(approximateConstant(d_x, true, 3).isNull());
  EXPECT_THROW(approximateConstant(third, true, 10), Exception);

  // On random values: on the asked side, within 10^(e - p).
  std::mt19937 rng(3);
  std::uniform_int_distribution<int64_t> num(-99999, 99999);
  std::uniform_int_distribution<int64_t> den(1000, 99999);
  for (int i = 0; i < 300; ++i)
  {
    Rational v(Integer(num(rng)), Integer(den(rng)));
    uint32_t p = static_cast<uint32_t>(i % 5);
    bool tz = i % 2 == 0;
    Node r = approximateConstant(d_nm->mkConstReal(v), tz, p);
    ASSERT_FALSE(r.isNull());
    Rational a = r.getConst<Rational>();
    Rational s = v.abs();
    Rational unit(1);
    for (uint32_t j = 0; j < p; ++j) unit /= Rational(10);
    while (s >= Rational(1))
    {
      s /= Rational(10);
      unit *= Rational(10);
    }
    EXPECT_LE((a - v).abs(), unit) << v << " p=" << p;
    if (tz)
    {
      EXPECT_LE(a.abs(), v.abs()) << v << " p=" << p;
    }
    else
    {
      EXPECT_GE(a.abs(), v.abs()) << v << " p=" << p;
    }
  }
}

/** Every value of widths 1 to 4 through both reductions, by the evaluator. */
TEST_F(ArithUtilitiesTest, BitVectorReductionsEvaluateCorrectly)
{
  for (uint32_t w = 1; w <= 4; ++w)
  {
    Node i = d_nm->mkVar("i", d_nm->integerType(), true);
    Node int2bv = d_nm->mkNode(d_nm->mkConst(IntToBitVector(w)), {i});
    Node red = reduceIntToBitVector(d_nm, int2bv);
    EXPECT_EQ(red.getKind() == kind::BITVECTOR_CONCAT, w > 1);
    for (int64_t v = -20; v <= 20; ++v)
    {
      Node val =
          d_env.evaluate(red, {i}, {d_nm->mkConstInt(Rational(v))}, false);
      ASSERT_FALSE(val.isNull());
      EXPECT_EQ(val.getConst<BitVector>(), BitVector(w, Integer(v))) << v;
    }
    Node b = d_nm->mkVar("b", d_nm->mkBitVectorType(w), true);
    Node red2 = reduceBitVectorToNat(d_nm, mk(kind::BITVECTOR_TO_NAT, {b}));
    EXPECT_EQ(red2.getKind() == kind::ADD, w > 1);
    for (uint32_t v = 0; v < (1u << w); ++v)
    {
      Node val =
          d_env.evaluate(red2, {b}, {d_nm->mkConst(BitVector(w, v))}, false);
      ASSERT_FALSE(val.isNull());
      EXPECT_EQ(val.getConst<Rational>(), Rational(v));
    }
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith
