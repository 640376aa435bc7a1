/*
 * The pieces around the arithmetic rewriter: substitution inside the
 * arithmetic skeleton and its term context, the zero test under a
 * substitution, the preprocessing front with its per-atom cache under user
 * push and pop, equality rewriting, and the stand-in of the non-linear
 * extension (a non-linear term makes the model unsound, never "sat").
 */
#include <gtest/gtest.h>

#include "theory/arith/arith_preprocess.h"
#include "theory/arith/arith_subs.h"
#include "theory/arith/arith_test_env.h"
#include "theory/arith/nl/nonlinear_extension.h"
#include "theory/arith/pp_rewrite_eq.h"
#include "theory/engine_test_helper.h"

namespace quzo::internal::theory::arith
{
namespace
{

class ArithFrontTest : public ::testing::Test, public ArithTestEnv
{
 protected:
  Node sine(Node a) { return mk(kind::SINE, {a}); }
};

TEST_F(ArithFrontTest, SubstitutionStaysInTheArithmeticSkeleton)
{
  Node f = d_nm->mkVar(
      "f", d_nm->mkFunctionType({d_nm->integerType()}, d_nm->integerType()),
      true);
  Node p = d_nm->mkVar("p", d_nm->booleanType(), true);
  ArithSubs s;
  EXPECT_EQ(s.applyToArithTerm(mk(kind::ADD, {x, y})), mk(kind::ADD, {x, y}));
  s.addArithEntry(u, cr(2));
  s.addArithEntry(x, ci(2));
  s.addArithEntry(x, ci(5));  // the first entry wins
  EXPECT_EQ(s.applyToArithTerm(mk(kind::ADD, {u, sine(u)})),
            mk(kind::ADD, {cr(2), sine(u)}));
  Node fx = mk(kind::APPLY_UF, {f, x});
  EXPECT_EQ(s.applyToArithTerm(fx), fx);
  EXPECT_EQ(s.applyToArithTerm(mk(kind::AND, {mk(kind::GT, {x, ci(0)}), p})),
            mk(kind::AND, {mk(kind::GT, {ci(2), ci(0)}), p}));
  EXPECT_EQ(s.applyToArithTerm(mk(kind::ADD, {x, ci(1)})),
            mk(kind::ADD, {ci(2), ci(1)}));
  EXPECT_EQ(s.applyToArithTerm(mk(kind::NONLINEAR_MULT, {x, y})),
            mk(kind::NONLINEAR_MULT, {ci(2), y}));

  // Replacements are not substituted again; whole terms are replaced
  // before their children are looked at.
  ArithSubs s2;
  s2.addArithEntry(y, mk(kind::ADD, {z, ci(1)}));
  s2.addArithEntry(z, ci(3));
  EXPECT_EQ(s2.applyToArithTerm(y), mk(kind::ADD, {z, ci(1)}));
  Node xz = mk(kind::NONLINEAR_MULT, {x, z});
  ArithSubs s3;
  s3.addArithEntry(xz, y);
  s3.addArithEntry(z, ci(0));
  EXPECT_EQ(s3.applyToArithTerm(mk(kind::ADD, {xz, z})),
            mk(kind::ADD, {y, ci(0)}));

  // A deep term is handled without deep recursion.
  Node deep = x;
  for (int i = 0; i < 100000; ++i) deep = mk(kind::NEG, {deep});
  Node sub = s.applyToArithTerm(deep);
  Node cur = sub;
  while (cur.getKind() == kind::NEG) cur = cur[0];
  EXPECT_EQ(cur, ci(2));
}

TEST_F(ArithFrontTest, TermContextMarksTheReachablePositions)
{
  ArithSubsTermContext ctx;
  Node t = mk(kind::ADD, {u, sine(mk(kind::MULT, {cr(2), v}))});
  EXPECT_EQ(ctx.getInitialValue(), 0u);
  EXPECT_EQ(ctx.getChildValue(t, 0, 0), 0u);
  EXPECT_EQ(ctx.getChildValue(mk(kind::AND, {d_nm->mkConst(true)}), 0, 0), 0u);
  Node sn = t[1];
  EXPECT_EQ(ctx.getChildValue(sn, 0, 0), 1u);
  EXPECT_EQ(ctx.getChildValue(sn[0], 1, 0), 1u);
  Node f = d_nm->mkVar(
      "g", d_nm->mkFunctionType({d_nm->integerType()}, d_nm->integerType()),
      true);
  EXPECT_EQ(ctx.getChildValue(mk(kind::APPLY_UF, {f, x}), 0, 0), 1u);
  EXPECT_EQ(ctx.getOperatorValue(t, 1), 1u);
}

TEST_F(ArithFrontTest, ZeroUnderSubstitution)
{
  ArithSubs none;
  EXPECT_EQ(isZeroUnderSubstitution(d_env, mk(kind::SUB, {ci(3), ci(3)}), none),
            std::optional<bool>(true));
  ArithSubs s;
  s.addArithEntry(x, ci(2));
  s.addArithEntry(y, ci(2));
  Node diff = mk(kind::SUB, {x, y});
  EXPECT_EQ(isZeroUnderSubstitution(d_env, diff, s), std::optional<bool>(true));
  ArithSubs s3;
  s3.addArithEntry(x, ci(2));
  s3.addArithEntry(y, ci(3));
  EXPECT_EQ(isZeroUnderSubstitution(d_env, diff, s3),
            std::optional<bool>(false));
  ArithSubs partial;
  partial.addArithEntry(x, ci(2));
  EXPECT_FALSE(isZeroUnderSubstitution(d_env, diff, partial).has_value());
  ArithSubs su;
  su.addArithEntry(u, cr(0));
  EXPECT_FALSE(isZeroUnderSubstitution(d_env, mk(kind::SUB, {sine(u), v}), su)
                   .has_value());
}

TEST_F(ArithFrontTest, EqualityRewriting)
{
  PreprocessRewriteEq off(d_env);
  Node eq = mk(kind::EQUAL, {ci(3), x});
  EXPECT_TRUE(off.rewriteEquality(eq).isNull());
  Options opts;
  opts.write_arith().arithRewriteEqualities = true;
  ArithTestEnv on(&opts);
  PreprocessRewriteEq pre(on.d_env);
  TrustNode tn = pre.rewriteEquality(eq);
  ASSERT_FALSE(tn.isNull());
  EXPECT_EQ(tn.getGenerator(), nullptr);
  EXPECT_EQ(tn.getNode(), mk(kind::AND, {mk(kind::LEQ, {ci(3), x}),
                                         mk(kind::GEQ, {ci(3), x})}));
}

/** The preprocessing front and the non-linear stand-in on an engine whose
 * arithmetic theory is scripted (its inference manager sends to a fake
 * propositional side). */
class ArithEngineFrontTest : public ::testing::Test
{
 protected:
  ArithEngineFrontTest() : d_h("ALL", {THEORY_ARITH}) { d_h.finishInit(); }
  Env& env() { return d_h.env(); }
  TheoryInferenceManager& im() { return *d_h.th(THEORY_ARITH).d_im; }
  Node mk(Kind k, std::initializer_list<TNode> cs)
  {
    return d_h.d_nm->mkNode(k, cs);
  }

  test::EngineHarness d_h;
};

TEST_F(ArithEngineFrontTest, ReduceAtomSendsLemmasOncePerUserLevel)
{
  NodeManager* nm = d_h.d_nm;
  OperatorElim oe(env());
  ArithPreprocess pp(env(), im(), oe);
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node plain = mk(kind::GEQ, {x, nm->mkConstInt(Rational(0))});
  EXPECT_FALSE(pp.reduceAtom(plain));
  EXPECT_TRUE(d_h.d_pe.d_lemmas.empty());
  EXPECT_FALSE(pp.isReducedAtom(plain));

  Node withDiv =
      mk(kind::GEQ,
         {mk(kind::INTS_DIVISION_TOTAL, {x, nm->mkConstInt(Rational(3))}),
          nm->mkConstInt(Rational(0))});
  // Elimination applies to the top operator only: the atom is not reduced.
  EXPECT_FALSE(pp.reduceAtom(withDiv));
  Node toInt = mk(kind::TO_INTEGER, {nm->mkVar("r", nm->realType(), true)});
  env().getUserContext()->push();
  EXPECT_TRUE(pp.reduceAtom(toInt));
  ASSERT_EQ(d_h.d_pe.d_lemmas.size(), 2u);
  EXPECT_EQ(d_h.d_pe.d_lemmas[0].second,
            InferenceId::ARITH_PP_ELIM_OPERATORS_LEMMA);
  EXPECT_EQ(d_h.d_pe.d_lemmas[1].second, InferenceId::ARITH_PP_ELIM_OPERATORS);
  EXPECT_TRUE(pp.isReducedAtom(toInt));
  // From the cache: nothing sent again.
  EXPECT_TRUE(pp.reduceAtom(toInt));
  EXPECT_EQ(d_h.d_pe.d_lemmas.size(), 2u);
  env().getUserContext()->pop();
  EXPECT_FALSE(pp.isReducedAtom(toInt));
  EXPECT_TRUE(pp.reduceAtom(toInt));
}

TEST_F(ArithEngineFrontTest, NonlinearTermsMakeTheModelUnsound)
{
  NodeManager* nm = d_h.d_nm;
  nl::NonlinearExtension ext(env(), im());
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node y = nm->mkVar("y", nm->integerType(), true);
  std::map<Node, Node> model;
  std::set<Node> terms;
  ext.preRegisterTerm(mk(kind::ADD, {x, y}));
  ext.checkAtFullEffort(model, terms);
  EXPECT_FALSE(d_h.te().isModelUnsound());

  env().getContext()->push();
  ext.preRegisterTerm(mk(kind::NONLINEAR_MULT, {x, y}));
  EXPECT_TRUE(ext.hasNonlinearTerms());
  ext.checkAtFullEffort(model, terms);
  EXPECT_TRUE(d_h.te().isModelUnsound());
  EXPECT_EQ(d_h.te().getModelUnsoundId(), IncompleteId::ARITH_NL);
  env().getContext()->pop();
  EXPECT_FALSE(ext.hasNonlinearTerms());
  // Transcendental kinds other than the six are noted as well.
  ext.preRegisterTerm(mk(kind::COSINE, {nm->mkVar("r", nm->realType(), true)}));
  EXPECT_TRUE(ext.hasNonlinearTerms());
}

}  // namespace
}  // namespace quzo::internal::theory::arith
