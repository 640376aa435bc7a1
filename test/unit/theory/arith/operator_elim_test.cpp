/*
 * Operator elimination: the shape of each rule, which rules apply with
 * partial operators only, the refusal of non-linear eliminations in linear
 * logics, transcendental terms under "arith-exp", the reduction axiom, and
 * the validity of every lemma (and rewrite) by z3 once each skolem stands
 * for the term it purifies.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/z3_oracle.h"
#include "expr/skolem_manager.h"
#include "support/exception.h"
#include "theory/arith/arith_test_env.h"

namespace quzo::internal::theory::arith
{
namespace
{

class OperatorElimTest : public ::testing::Test, public ArithTestEnv
{
 protected:
  OperatorElimTest() : ArithTestEnv(nullptr, "QF_NIRA") {}

  Node reduce(Node n, std::vector<std::pair<Node, Node>>& lems,
              bool partial = false)
  {
    bool nl = false;
    return OperatorElim::reduceOperator(d_nm, n, lems, partial, nl);
  }
  Node purify(Node t) { return SkolemManager::mkPurifySkolem(t); }
};

TEST_F(OperatorElimTest, RuleShapes)
{
  std::vector<std::pair<Node, Node>> lems;
  bool nl = false;
  // Division by a non-zero constant: the total form, no lemma, flag kept.
  Node d2 = mk(kind::DIVISION, {u, cr(2)});
  EXPECT_EQ(OperatorElim::reduceOperator(d_nm, d2, lems, false, nl),
            mk(kind::DIVISION_TOTAL, {u, cr(2)}));
  EXPECT_TRUE(lems.empty());
  EXPECT_FALSE(nl);
  // By zero: an ITE over the division-by-zero function; non-linear.
  Node d0 = OperatorElim::reduceOperator(d_nm, mk(kind::DIVISION, {u, cr(0)}),
                                         lems, false, nl);
  ASSERT_EQ(d0.getKind(), kind::ITE);
  EXPECT_EQ(d0[0], mk(kind::EQUAL, {cr(0), cr(0)}));
  EXPECT_EQ(d0[2], mk(kind::DIVISION_TOTAL, {u, cr(0)}));
  EXPECT_TRUE(nl);
  // An integer argument of the real division-by-zero function is cast.
  Node dy = reduce(mk(kind::DIVISION, {x, y}), lems);
  ASSERT_EQ(dy[1].getKind(), kind::APPLY_UF);
  EXPECT_EQ(dy[1][0], mk(kind::TO_REAL, {x}));

  // Integer division by a constant: a purified quotient and its bounds.
  lems.clear();
  Node div3 = mk(kind::INTS_DIVISION_TOTAL, {x, ci(3)});
  Node v = purify(div3);
  EXPECT_EQ(reduce(div3, lems), v);
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(lems[0].second, v);
  EXPECT_EQ(lems[0].first,
            mk(kind::AND,
               {mk(kind::LEQ, {mk(kind::MULT, {ci(3), v}), x}),
                mk(kind::LT,
                   {x, mk(kind::MULT, {ci(3), mk(kind::ADD, {v, ci(1)})})})}));
  lems.clear();
  Node divm3 = mk(kind::INTS_DIVISION_TOTAL, {x, ci(-3)});
  reduce(divm3, lems);
  EXPECT_EQ(lems[0].first[1][1][1][1], ci(-1));
  // Modulus and division share the skolem and the lemma.
  lems.clear();
  Node modxy = mk(kind::INTS_MODULUS_TOTAL, {x, y});
  Node vxy = purify(mk(kind::INTS_DIVISION_TOTAL, {x, y}));
  EXPECT_EQ(reduce(modxy, lems), mk(kind::SUB, {x, mk(kind::MULT, {y, vxy})}));
  std::vector<std::pair<Node, Node>> lems2;
  EXPECT_EQ(reduce(mk(kind::INTS_DIVISION_TOTAL, {x, y}), lems2), vxy);
  EXPECT_EQ(lems, lems2);

  // ABS, TO_INTEGER, IS_INTEGER.
  lems.clear();
  EXPECT_EQ(reduce(mk(kind::ABS, {x}), lems),
            mk(kind::ITE, {mk(kind::LT, {x, ci(0)}), mk(kind::NEG, {x}), x}));
  Node w = purify(mk(kind::TO_INTEGER, {u}));
  EXPECT_EQ(reduce(mk(kind::TO_INTEGER, {u}), lems), w);
  EXPECT_EQ(reduce(mk(kind::IS_INTEGER, {u}), lems),
            mk(kind::EQUAL, {mk(kind::SUB, {u, w}), cr(0)}));
  ASSERT_EQ(lems.size(), 2u);
  EXPECT_EQ(lems[0], lems[1]);

  // Inverse trigonometric functions: half-open ranges and domains.
  lems.clear();
  nl = false;
  Node as = OperatorElim::reduceOperator(d_nm, mk(kind::ARCSINE, {u}), lems,
                                         false, nl);
  EXPECT_TRUE(nl);
  ASSERT_EQ(as.getKind(), kind::APPLY_UF);
  ASSERT_EQ(lems.size(), 1u);
  // The lemma's skolem is the function, not its application.
  EXPECT_EQ(lems[0].second, as.getOperator());
  EXPECT_EQ(lems[0].first.getKind(), kind::IMPLIES);
  Node range = lems[0].first[1][0];
  EXPECT_EQ(range[0].getKind(), kind::LT);
  EXPECT_EQ(range[1].getKind(), kind::LEQ);
  lems.clear();
  reduce(mk(kind::ARCTANGENT, {u}), lems);
  EXPECT_EQ(lems[0].first.getKind(), kind::AND);  // no domain
  lems.clear();
  reduce(mk(kind::ARCSECANT, {u}), lems);
  EXPECT_EQ(lems[0].first[0].getKind(), kind::NOT);
  lems.clear();
  reduce(mk(kind::ARCCOSINE, {u}), lems);
  Node range2 = lems[0].first[1][0];
  EXPECT_EQ(range2[0].getKind(), kind::LEQ);
  EXPECT_EQ(range2[1].getKind(), kind::LT);

  // Kinds without a rule stay, flag untouched.
  lems.clear();
  nl = false;
  for (Node same : {mk(kind::ADD, {x, y}), mk(kind::DIVISION_TOTAL, {u, cr(0)}),
                    mk(kind::SINE, {u}), mk(kind::TO_REAL, {x})})
  {
    EXPECT_EQ(OperatorElim::reduceOperator(d_nm, same, lems, false, nl), same);
  }
  EXPECT_TRUE(lems.empty());
  EXPECT_FALSE(nl);
}

TEST_F(OperatorElimTest, PartialOperatorsOnly)
{
  std::vector<std::pair<Node, Node>> lems;
  for (Node same :
       {mk(kind::DIVISION_TOTAL, {u, v}), mk(kind::INTS_DIVISION_TOTAL, {x, y}),
        mk(kind::INTS_MODULUS_TOTAL, {x, y}), mk(kind::SQRT, {u}),
        mk(kind::ARCSINE, {u}), mk(kind::TO_INTEGER, {u}),
        mk(kind::IS_INTEGER, {u})})
  {
    EXPECT_EQ(reduce(same, lems, true), same);
  }
  for (Node changed :
       {mk(kind::DIVISION, {u, v}), mk(kind::INTS_DIVISION, {x, y}),
        mk(kind::INTS_MODULUS, {x, y}), mk(kind::ABS, {x})})
  {
    EXPECT_NE(reduce(changed, lems, true), changed);
  }
  EXPECT_TRUE(lems.empty());
}

TEST_F(OperatorElimTest, ReduceRefusesNonLinearInLinearLogics)
{
  ArithTestEnv lin(nullptr, "QF_LIRA");
  OperatorElim& oe = *lin.d_opElim;
  std::vector<SkolemLemma> lems;
  Node div = lin.mk(kind::DIVISION, {lin.u, lin.v});
  try
  {
    oe.reduce(div, lems, false);
    FAIL() << "no exception";
  }
  catch (const LogicException& e)
  {
    std::stringstream ss;
    ss << "A non-linear fact was asserted to arithmetic in a linear logic.\n"
       << "The fact in question: " << div << "\n";
    EXPECT_EQ(e.getMessage(), ss.str());
  }
  EXPECT_TRUE(lems.empty());
  // Before the option test: refused whatever "arith-exp" says.
  EXPECT_THROW(oe.reduce(lin.mk(kind::SQRT, {lin.u}), lems, false),
               LogicException);
  // Linear eliminations go through.
  TrustNode tn =
      oe.reduce(lin.mk(kind::DIVISION, {lin.u, lin.cr(2)}), lems, false);
  ASSERT_FALSE(tn.isNull());
  EXPECT_EQ(tn.getGenerator(), &oe);
  EXPECT_EQ(tn.getNode(), lin.mk(kind::DIVISION_TOTAL, {lin.u, lin.cr(2)}));
  tn = oe.reduce(lin.mk(kind::INTS_MODULUS_TOTAL, {lin.x, lin.ci(3)}), lems,
                 false);
  ASSERT_EQ(lems.size(), 1u);
  // Without proofs, lemmas carry no generator.
  EXPECT_EQ(lems[0].d_lemma.getGenerator(), nullptr);
  EXPECT_EQ(oe.identify(), "arith::OperatorElim");
  EXPECT_TRUE(
      oe.reduce(lin.mk(kind::ADD, {lin.x, lin.y}), lems, false).isNull());
  EXPECT_TRUE(
      oe.reduce(lin.mk(kind::INTS_DIVISION_TOTAL, {lin.x, lin.y}), lems, true)
          .isNull());
}

TEST_F(OperatorElimTest, TranscendentalTermsNeedArithExp)
{
  Options opts;
  opts.write_arith().arithExp = false;
  ArithTestEnv off(&opts);
  std::vector<SkolemLemma> lems;
  EXPECT_TRUE(off.d_opElim->reduce(off.mk(kind::ARCSINE, {off.u}), lems, false)
                  .isNull());
  EXPECT_TRUE(lems.empty());
  TrustNode tn = d_opElim->reduce(mk(kind::ARCSINE, {u}), lems, false);
  ASSERT_FALSE(tn.isNull());
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(tn.getNode().getKind(), kind::APPLY_UF);
  EXPECT_EQ(lems[0].d_skolem, tn.getNode().getOperator());
}

TEST_F(OperatorElimTest, ReductionAxiom)
{
  EXPECT_TRUE(
      OperatorElim::reductionAxiom(d_nm, mk(kind::ADD, {x, y})).isNull());
  Node d2 = mk(kind::DIVISION, {u, cr(2)});
  EXPECT_EQ(OperatorElim::reductionAxiom(d_nm, d2),
            mk(kind::EQUAL, {d2, mk(kind::DIVISION_TOTAL, {u, cr(2)})}));
  Node ti = mk(kind::TO_INTEGER, {u});
  Node ax = OperatorElim::reductionAxiom(d_nm, ti);
  ASSERT_EQ(ax.getKind(), kind::AND);
  EXPECT_EQ(ax[0], mk(kind::EQUAL, {ti, purify(ti)}));
}

/** Each lemma, and each rewrite, with every purification skolem replaced
 * by the term it stands for, is valid. */
TEST_F(OperatorElimTest, LemmasAreValidByZ3)
{
  std::vector<Node> terms = {
      mk(kind::INTS_DIVISION_TOTAL, {x, ci(3)}),
      mk(kind::INTS_DIVISION_TOTAL, {x, ci(-4)}),
      mk(kind::INTS_MODULUS_TOTAL, {x, ci(5)}),
      mk(kind::INTS_MODULUS_TOTAL, {x, ci(-2)}),
      mk(kind::INTS_DIVISION_TOTAL, {x, y}),
      mk(kind::INTS_MODULUS_TOTAL, {mk(kind::ADD, {x, ci(7)}), y}),
      mk(kind::DIVISION_TOTAL, {u, v}),
      mk(kind::DIVISION_TOTAL, {mk(kind::TO_REAL, {x}), v}),
      mk(kind::TO_INTEGER, {u}),
      mk(kind::TO_INTEGER, {mk(kind::ADD, {u, cr(1, 3)})}),
      mk(kind::IS_INTEGER, {u}),
      mk(kind::ABS, {x}),
      mk(kind::ABS, {u}),
  };
  internal::test::Z3Oracle z3;
  std::string decls =
      "(declare-const x Int)(declare-const y Int)(declare-const u Real)"
      "(declare-const v Real)\n";
  for (const Node& t : terms)
  {
    std::vector<std::pair<Node, Node>> lems;
    Node r = reduce(t, lems);
    ASSERT_NE(r, t);
    // The skolems and what they stand for.
    std::vector<Node> ks, defs;
    for (const auto& [lem, k] : lems)
    {
      ks.push_back(k);
      Node orig = k.getSkolemIndices()[0];
      defs.push_back(orig);
    }
    auto unskolem = [&](Node n)
    { return n.substitute(ks.begin(), ks.end(), defs.begin()); };
    for (const auto& [lem, k] : lems)
    {
      z3.add(decls + "(assert (not " + toSmt(unskolem(lem)) + "))(check-sat)");
    }
    z3.add(decls + "(assert (not (= " + toSmt(t) + " " + toSmt(unskolem(r)) +
           ")))(check-sat)");
  }
  if (!internal::test::z3Available()) GTEST_SKIP() << "z3 is not installed";
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (size_t i = 0; i < z3.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "unsat") << "query " << i;
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith
