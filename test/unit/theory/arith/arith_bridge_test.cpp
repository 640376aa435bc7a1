/*
 * The arithmetic inference manager (lemma filter, waiting lemmas,
 * propagated literals), branch and bound (the lemma shapes for 7/2, -7/2,
 * 13/4 and 5 with and without "arith-brab", the preferred phase), the
 * equality solver in its two modes, and the congruence manager on a real
 * equality engine: facts sent to the engine, the cases of a derived
 * literal, conflicts (one-literal explanations included) and the conflict
 * flag per SAT level, explanations.
 */
#include <gtest/gtest.h>

#include <set>

#include "theory/arith/arith_bridge_fixture.h"

namespace quzo::internal::theory::arith
{
namespace
{

using linear::ConstraintP;

/** The conjuncts of an explanation, in no order (the engine's order of
 * explanation is its own). */
std::set<Node> conjuncts(TNode n)
{
  if (n.getKind() != kind::AND) return {n};
  return std::set<Node>(n.begin(), n.end());
}

/** Both terms are in the engine, in one class. */
bool equal(ArithBridge& b, TNode s, TNode t)
{
  return b.d_ee->hasTerm(s) && b.d_ee->hasTerm(t) && b.d_ee->areEqual(s, t);
}
/** Both terms are in the engine, known to differ. */
bool disequal(ArithBridge& b, TNode s, TNode t, bool ensureProof)
{
  return b.d_ee->hasTerm(s) && b.d_ee->hasTerm(t) &&
         b.d_ee->areDisequal(s, t, ensureProof);
}

/* The inference manager. */

class ArithInferenceManagerTest : public ::testing::Test
{
 protected:
  std::vector<Node> sentLemmas(ArithBridge& b)
  {
    std::vector<Node> out;
    for (const auto& [lem, id] : b.d_h.d_pe.d_lemmas) out.push_back(lem);
    return out;
  }
};

TEST_F(ArithInferenceManagerTest, ASentLemmaIsNotQueuedAgain)
{
  ArithBridge b;
  Node lem = b.mk(kind::OR, {b.mk(kind::GEQ, {b.x, b.ci(3)}),
                             b.mk(kind::GEQ, {b.y, b.ci(1)})});
  b.d_im->addPendingLemma(lem, InferenceId::ARITH_UNATE, nullptr, false,
                          LemmaFlag::NONE);
  EXPECT_EQ(b.d_im->numPendingLemmas(), 1u);
  b.d_im->doPendingLemmas();
  EXPECT_EQ(sentLemmas(b), std::vector<Node>{lem});
  // The same lemma, also in another form with the same rewrite.
  Node swapped = b.mk(kind::OR, {lem[0], b.mk(kind::LEQ, {b.ci(1), b.y})});
  ASSERT_EQ(b.rewrite(swapped), b.rewrite(lem));
  b.d_im->addPendingLemma(lem, InferenceId::ARITH_UNATE, nullptr, false,
                          LemmaFlag::NONE);
  b.d_im->addPendingLemma(swapped, InferenceId::ARITH_UNATE, nullptr, true,
                          LemmaFlag::NONE);
  EXPECT_EQ(b.d_im->numPendingLemmas(), 0u);
  EXPECT_EQ(b.d_im->numWaitingLemmas(), 0u);
  EXPECT_TRUE(b.d_im->hasUsed());  // it sent one
}

TEST_F(ArithInferenceManagerTest, AnEntailedFalseLemmaTakesOverItsQueue)
{
  for (bool waiting : {false, true})
  {
    ArithBridge b([](Options& o) { o.write_arith().nlExtEntConf = true; });
    std::vector<Node> lemmas;
    for (int i = 0; i < 4; ++i)
    {
      lemmas.push_back(b.mk(kind::GEQ, {b.x, b.ci(i)}));
    }
    for (int i = 0; i < 3; ++i)
    {
      b.d_im->addPendingLemma(lemmas[i], InferenceId::ARITH_UNATE, nullptr,
                              waiting, LemmaFlag::NONE);
    }
    b.d_im->addPendingLemma(lemmas[0], InferenceId::ARITH_UNATE, nullptr,
                            !waiting, LemmaFlag::NONE);
    // The negation of the fourth lemma is entailed.
    Node negation = b.rewrite(b.mk(kind::NOT, {lemmas[3]}));
    b.d_h.th(THEORY_ARITH).d_entailed[negation] = b.d_nm->mkConst(true);
    b.d_im->addPendingLemma(lemmas[3], InferenceId::ARITH_UNATE, nullptr,
                            waiting, LemmaFlag::NONE);
    if (!waiting)
    {
      EXPECT_EQ(b.d_im->numPendingLemmas(), 1u);
      EXPECT_EQ(b.d_im->numWaitingLemmas(), 1u);
      EXPECT_TRUE(b.d_state->isInConflict());
    }
    else
    {
      EXPECT_EQ(b.d_im->numWaitingLemmas(), 1u);
      EXPECT_EQ(b.d_im->numPendingLemmas(), 1u);
      EXPECT_FALSE(b.d_state->isInConflict());
    }
  }
  // Without "nl-ext-ent-conf" the lemma is only queued.
  ArithBridge off;
  Node l = off.mk(kind::GEQ, {off.x, off.ci(7)});
  off.d_h.th(THEORY_ARITH).d_entailed[off.rewrite(off.mk(kind::NOT, {l}))] =
      off.d_nm->mkConst(true);
  off.d_im->addPendingLemma(off.mk(kind::GEQ, {off.x, off.ci(1)}),
                            InferenceId::ARITH_UNATE, nullptr, false,
                            LemmaFlag::NONE);
  off.d_im->addPendingLemma(l, InferenceId::ARITH_UNATE, nullptr, false,
                            LemmaFlag::NONE);
  EXPECT_EQ(off.d_im->numPendingLemmas(), 2u);
  EXPECT_FALSE(off.d_state->isInConflict());
}

TEST_F(ArithInferenceManagerTest, FlushedWaitingLemmasFollowThePendingOnes)
{
  ArithBridge b;
  Node a = b.mk(kind::GEQ, {b.x, b.ci(1)});
  Node c = b.mk(kind::GEQ, {b.x, b.ci(2)});
  Node d = b.mk(kind::GEQ, {b.x, b.ci(3)});
  b.d_im->addPendingLemma(a, InferenceId::ARITH_UNATE, nullptr, false,
                          LemmaFlag::NONE);
  b.d_im->addPendingLemma(c, InferenceId::ARITH_UNATE, nullptr, true,
                          LemmaFlag::NONE);
  b.d_im->addPendingLemma(
      theory::SimpleTheoryLemma(InferenceId::ARITH_UNATE, d, LemmaFlag::NONE,
                                nullptr),
      true);
  EXPECT_TRUE(b.d_im->hasWaitingLemma());
  b.d_im->flushWaitingLemmas();
  EXPECT_FALSE(b.d_im->hasWaitingLemma());
  EXPECT_EQ(b.d_im->numWaitingLemmas(), 0u);
  b.d_im->doPendingLemmas();
  EXPECT_EQ(sentLemmas(b), (std::vector<Node>{a, c, d}));

  b.d_im->addPendingLemma(b.mk(kind::GEQ, {b.x, b.ci(9)}),
                          InferenceId::ARITH_UNATE, nullptr, true,
                          LemmaFlag::NONE);
  b.d_im->clearWaitingLemmas();
  EXPECT_FALSE(b.d_im->hasWaitingLemma());
}

TEST_F(ArithInferenceManagerTest, PropagatedLiteralsFollowTheSatContext)
{
  for (bool eqSolver : {true, false})
  {
    ArithBridge b([&](Options& o) { o.write_arith().arithEqSolver = eqSolver; });
    Node lit = b.mk(kind::GEQ, {b.x, b.ci(2)});
    b.sat()->push();
    b.d_im->propagateLit(lit);
    EXPECT_EQ(b.d_im->hasPropagated(lit), eqSolver);
    b.sat()->pop();
    EXPECT_FALSE(b.d_im->hasPropagated(lit));
  }
}

/* Branch and bound. */

struct BranchCase
{
  int64_t num, den;
  bool brab;
  /** The floor (plain split) or the nearest integer. */
  int64_t n;
};

class BranchAndBoundTest : public ::testing::TestWithParam<BranchCase>
{
};

TEST_P(BranchAndBoundTest, LemmaShapes)
{
  const BranchCase& c = GetParam();
  ArithBridge b([&](Options& o) { o.write_arith().arithBrab = c.brab; });
  Rational v(Integer(c.num), Integer(c.den));
  std::vector<TrustNode> lemmas = b.d_bab->branchIntegerVariable(b.x, v);
  ASSERT_EQ(lemmas.size(), 1u);
  EXPECT_EQ(lemmas[0].getGenerator(), nullptr);
  Node lemma = lemmas[0].getProven();
  if (!c.brab)
  {
    Node ub = b.rewrite(b.mk(kind::LEQ, {b.x, b.ci(c.n)}));
    EXPECT_EQ(lemma, b.mk(kind::OR, {ub, b.mk(kind::NOT, {ub})}));
    EXPECT_TRUE(b.d_h.d_pe.d_phases.empty());
    return;
  }
  Node eq = b.rewrite(b.mk(kind::EQUAL, {b.x, b.ci(c.n)}));
  Node lower = b.rewrite(b.mk(kind::LEQ, {b.x, b.ci(c.n - 1)}));
  Node upper = b.rewrite(b.mk(kind::GEQ, {b.x, b.ci(c.n + 1)}));
  EXPECT_EQ(lemma, b.mk(kind::OR, {eq, b.mk(kind::OR, {lower, upper})}));
  // The literal of x = n exists and is preferred true.
  EXPECT_TRUE(b.d_h.d_pe.d_literals.count(eq));
  ASSERT_EQ(b.d_h.d_pe.d_phases.size(), 1u);
  EXPECT_EQ(b.d_h.d_pe.d_phases[0], std::make_pair(eq, true));
}

INSTANTIATE_TEST_SUITE_P(
    Values, BranchAndBoundTest,
    ::testing::Values(BranchCase{7, 2, false, 3}, BranchCase{-7, 2, false, -4},
                      BranchCase{13, 4, false, 3}, BranchCase{5, 1, false, 5},
                      BranchCase{7, 2, true, 4}, BranchCase{-7, 2, true, -3},
                      BranchCase{13, 4, true, 3}, BranchCase{5, 1, true, 5}));

TEST(BranchAndBoundRewriteTest, TheRewrittenEqualityIsTheLiteral)
{
  ArithBridge b([](Options& o) { o.write_arith().arithRewriteEqualities = true; });
  std::vector<TrustNode> lemmas =
      b.d_bab->branchIntegerVariable(b.x, Rational(Integer(13), Integer(4)));
  Node split = b.mk(kind::AND, {b.mk(kind::LEQ, {b.x, b.ci(3)}),
                                b.mk(kind::GEQ, {b.x, b.ci(3)})});
  EXPECT_EQ(lemmas[0].getProven()[0], split);
  ASSERT_EQ(b.d_h.d_pe.d_phases.size(), 1u);
  EXPECT_EQ(b.d_h.d_pe.d_phases[0].first, split);
}

/* The equality solver. */

TEST(EqualitySolverTest, FactsAndPropagationWithoutACongruenceManager)
{
  ArithBridge b([](Options& o) { o.write_arith().arithEqSolver = true; });
  EqEngineSetup setup;
  EXPECT_TRUE(b.d_es->needsEqualityEngine(setup));
  EXPECT_EQ(setup.d_name, "arith::ee");
  b.d_es->attachCongruenceManager(nullptr);
  Node uv = b.mk(kind::EQUAL, {b.u, b.v});
  Node bound = b.mk(kind::GEQ, {b.u, b.cr(3)});
  EXPECT_FALSE(b.d_es->preNotifyFact(uv, true, uv, false, false));
  EXPECT_FALSE(b.d_es->preNotifyFact(uv, false, uv, false, false));
  EXPECT_TRUE(b.d_es->preNotifyFact(bound, true, bound, false, false));

  // The engine records propagations of SAT literals.
  b.d_h.d_pe.d_literals.insert(uv);
  b.sat()->push();
  b.d_ee->watchPredicate(uv);
  Node uw = b.mk(kind::EQUAL, {b.u, b.w});
  Node wv = b.mk(kind::EQUAL, {b.w, b.v});
  b.d_ee->assertEquality(uw, true, uw);
  b.d_ee->assertEquality(wv, true, wv);
  std::vector<TNode> props;
  b.d_h.te().getPropagatedLiterals(props);
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(props[0], uv);
  EXPECT_TRUE(b.d_im->hasPropagated(uv));
  // A second report is not handed to the inference manager again.
  setup.d_notify->notifyTriggerPredicate(uv, true);
  props.clear();
  b.d_h.te().getPropagatedLiterals(props);
  EXPECT_TRUE(props.empty());
  TrustNode exp = b.d_es->explain(uv);
  ASSERT_FALSE(exp.isNull());
  EXPECT_EQ(conjuncts(exp.getNode()), (std::set<Node>{uw, wv}));
  EXPECT_TRUE(b.d_es->explain(bound).isNull());
  b.sat()->pop();
  EXPECT_TRUE(b.d_es->explain(uv).isNull());

  // A predicate that becomes false is propagated negated.
  b.sat()->push();
  b.d_ee->watchPredicate(uv);
  Node nuv = b.mk(kind::NOT, {uv});
  b.d_ee->assertEquality(uv, false, nuv);
  EXPECT_TRUE(b.d_im->hasPropagated(nuv));
  setup.d_notify->notifyTriggerTermEquality(THEORY_ARITH, b.u, b.v, false);
  b.sat()->pop();
}

TEST(EqualitySolverTest, WithACongruenceManager)
{
  ArithBridge b;
  b.d_es->attachCongruenceManager(b.d_acm.get());
  b.sat()->push();
  // In the engine, but not derived through the manager: not explained here.
  Node uw = b.mk(kind::EQUAL, {b.u, b.w});
  b.d_ee->assertEquality(uw, true, uw);
  EXPECT_TRUE(b.d_es->explain(uw).isNull());
  // Two distinct constants merged: the manager's false-literal conflict.
  Node u1 = b.mk(kind::EQUAL, {b.u, b.cr(1)});
  Node w2 = b.mk(kind::EQUAL, {b.w, b.cr(2)});
  b.d_ee->assertEquality(u1, true, u1);
  b.d_ee->assertEquality(w2, true, w2);
  ASSERT_EQ(b.d_core->d_solver.d_blackBox.size(), 1u);
  Node conf = b.d_core->d_solver.d_blackBox[0];
  EXPECT_EQ(conf.getKind(), kind::AND);
  std::set<Node> conjuncts(conf.begin(), conf.end());
  EXPECT_EQ(conjuncts, (std::set<Node>{uw, u1, w2}));
  EXPECT_TRUE(b.d_acm->inConflict());
  b.sat()->pop();
  EXPECT_FALSE(b.d_acm->inConflict());
}

/* The congruence manager. */

class CongruenceManagerTest : public ::testing::Test
{
 protected:
  CongruenceManagerTest() { b.d_es->attachCongruenceManager(b.d_acm.get()); }
  linear::ArithCongruenceManager& acm() { return *b.d_acm; }
  linear::LinearCore& core() { return *b.d_core; }
  /** The constraint of a literal, set up after rewriting. */
  ConstraintP lit(Node n) { return core().setupRewritten(n); }
  size_t queued()
  {
    size_t n = 0;
    b.sat()->push();
    while (acm().hasPendingPropagation())
    {
      acm().nextPropagation();
      ++n;
    }
    b.sat()->pop();
    return n;
  }

  ArithBridge b;
};

TEST_F(CongruenceManagerTest, WatchedEqualitiesHaveOneType)
{
  linear::ArithVar s = core().varOf(b.w);
  acm().watchVariable(s, b.x, b.u);
  EXPECT_TRUE(acm().isWatchedVariable(s));
  EXPECT_FALSE(acm().isWatchedVariable(s + 1));
  EXPECT_FALSE(acm().isWatchedVariable(1000));
  EXPECT_EQ(b.stat("theory::arith::congruence::watchedVariables"), 1);

  // The watched equality is asserted when s is 0: (= (to_real x) u).
  ConstraintP eq0 = core().d_db.getConstraint(s, linear::Equality,
                                              DeltaRational());
  Node wit = b.mk(kind::EQUAL, {b.w, b.cr(0)});
  b.sat()->push();
  eq0->setAssumption();
  eq0->setLiteral(wit);
  eq0->setAssertedToTheTheory(wit);
  acm().watchedVariableIsZero(eq0);
  Node tx = b.mk(kind::TO_REAL, {b.x});
  EXPECT_TRUE(equal(b, tx, b.u));
  EXPECT_EQ(b.d_ee->mkExplainLit(b.mk(kind::EQUAL, {tx, b.u})), wit);
  b.sat()->pop();

  linear::ArithVar s2 = core().varOf(b.v);
  acm().watchVariable(s2, b.u, b.y);
  linear::ArithVar s3 = core().varOf(b.mk(kind::SUB, {b.u, b.v}));
  acm().watchVariable(s3, b.u, b.v);
  ConstraintP z2 = core().d_db.getConstraint(s2, linear::Equality,
                                             DeltaRational());
  ConstraintP z3 = core().d_db.getConstraint(s3, linear::Equality,
                                             DeltaRational());
  b.sat()->push();
  z2->setEqualityEngineProof();
  z3->setEqualityEngineProof();
  z2->setLiteral(b.mk(kind::EQUAL, {b.v, b.cr(0)}));
  z3->setLiteral(b.mk(kind::EQUAL, {b.mk(kind::SUB, {b.u, b.v}), b.cr(0)}));
  acm().watchedVariableIsZero(z2);
  acm().watchedVariableIsZero(z3);
  EXPECT_TRUE(equal(b, b.u, b.mk(kind::TO_REAL, {b.y})));
  EXPECT_TRUE(equal(b, b.u, b.v));
  b.sat()->pop();
}

TEST_F(CongruenceManagerTest, FactsSentToTheEngine)
{
  // A difference watched: zero by two bounds, non-zero by a strict bound.
  Node geq = b.rewrite(b.mk(kind::GEQ, {b.u, b.v}));
  Node leq = b.rewrite(b.mk(kind::LEQ, {b.u, b.v}));
  ConstraintP lb = lit(geq);
  ConstraintP ub = lit(leq);
  ASSERT_EQ(lb->getVariable(), ub->getVariable());
  linear::ArithVar s = lb->getVariable();
  acm().watchVariable(s, b.u, b.v);
  b.sat()->push();
  core().assume(lb);
  core().assume(ub);
  acm().watchedVariableIsZero(lb, ub);
  EXPECT_TRUE(equal(b, b.u, b.v));
  EXPECT_EQ(b.d_ee->mkExplainLit(b.mk(kind::EQUAL, {b.u, b.v})),
            b.mk(kind::AND, {geq, leq}));
  b.sat()->pop();
  EXPECT_FALSE(equal(b, b.u, b.v));

  b.sat()->push();
  ConstraintP gt = lit(b.mk(kind::GT, {b.u, b.v}));
  core().assume(gt);
  acm().watchedVariableIsNotZero(gt);
  EXPECT_TRUE(disequal(b, b.u, b.v, false));
  EXPECT_EQ(b.stat("theory::arith::congruence::watchedVariableIsNotZero"), 1);
  b.sat()->pop();

  // A variable equal to a constant, of its own type; one literal gives a
  // one-literal reason.
  b.sat()->push();
  ConstraintP x3 = lit(b.mk(kind::EQUAL, {b.x, b.ci(3)}));
  core().assume(x3);
  acm().equalsConstant(x3);
  EXPECT_TRUE(equal(b, b.x, b.ci(3)));
  EXPECT_EQ(b.d_ee->mkExplainLit(b.mk(kind::EQUAL, {b.x, b.ci(3)})),
            x3->getLiteral());
  ConstraintP u2 = lit(b.mk(kind::GEQ, {b.u, b.cr(5, 2)}));
  ConstraintP u2up = lit(b.mk(kind::LEQ, {b.u, b.cr(5, 2)}));
  core().assume(u2);
  core().assume(u2up);
  acm().equalsConstant(u2, u2up);
  EXPECT_TRUE(equal(b, b.u, b.cr(5, 2)));
  EXPECT_EQ(b.stat("theory::arith::congruence::equalsConstantCalls"), 2);
  b.sat()->pop();
}

TEST_F(CongruenceManagerTest, CasesOfADerivedLiteral)
{
  Node uv = b.mk(kind::EQUAL, {b.u, b.v});
  Node vu = b.mk(kind::EQUAL, {b.v, b.u});
  ASSERT_EQ(b.rewrite(vu), uv);
  ConstraintP c = lit(uv);
  Node wit = b.mk(kind::EQUAL, {b.mk(kind::SUB, {b.u, b.v}), b.cr(0)});
  auto props = [&]() {
    return b.stat("theory::arith::congruence::propagations");
  };
  auto pushed = [&]() {
    return b.stat("theory::arith::congruence::propagateConstraints");
  };

  // No proof, another form, not asserted: both forms queued, the constraint
  // proved by the engine and handed on for propagation.
  b.sat()->push();
  c->setCanBePropagated();
  int64_t p0 = props(), q0 = pushed();
  EXPECT_TRUE(acm().propagateLiteral(vu));
  EXPECT_TRUE(c->hasEqualityEngineProof());
  EXPECT_TRUE(acm().canExplain(vu));
  EXPECT_TRUE(acm().canExplain(uv));
  EXPECT_EQ(props(), p0 + 1);
  EXPECT_EQ(pushed(), q0 + 1);
  ASSERT_TRUE(core().d_db.hasMorePropagations());
  EXPECT_EQ(core().d_db.nextPropagation(), c);
  // Proved already, another form: queued only.
  Node vu2 = b.mk(kind::EQUAL, {b.v, b.u});
  EXPECT_TRUE(acm().propagateLiteral(vu2));
  EXPECT_EQ(props(), p0 + 2);
  // Proved already, the same form: nothing.
  EXPECT_TRUE(acm().propagateLiteral(uv));
  EXPECT_EQ(props(), p0 + 2);
  b.sat()->pop();
  EXPECT_FALSE(acm().canExplain(vu));
  EXPECT_FALSE(c->hasProof());

  // No proof, another form, asserted: the witness is explainable, nothing
  // is handed on.
  b.sat()->push();
  c->setCanBePropagated();
  c->setAssertedToTheTheory(wit);
  q0 = pushed();
  EXPECT_TRUE(acm().propagateLiteral(vu));
  EXPECT_TRUE(acm().canExplain(wit));
  EXPECT_TRUE(acm().canExplain(uv));
  EXPECT_EQ(pushed(), q0);
  EXPECT_TRUE(c->hasEqualityEngineProof());
  b.sat()->pop();

  // No proof, the same form, not asserted: queued, proved, not handed on.
  b.sat()->push();
  c->setCanBePropagated();
  EXPECT_TRUE(acm().propagateLiteral(uv));
  EXPECT_TRUE(c->hasEqualityEngineProof());
  EXPECT_FALSE(acm().canExplain(vu));
  EXPECT_FALSE(core().d_db.hasMorePropagations());
  EXPECT_EQ(queued(), 1u);
  b.sat()->pop();

  // No proof, the same form, asserted.
  b.sat()->push();
  c->setAssertedToTheTheory(wit);
  EXPECT_TRUE(acm().propagateLiteral(uv));
  EXPECT_TRUE(acm().canExplain(wit));
  b.sat()->pop();

  // A literal true by rewriting is queued and nothing else.
  b.sat()->push();
  int64_t p1 = props();
  EXPECT_TRUE(acm().propagateLiteral(b.mk(kind::EQUAL, {b.u, b.u})));
  EXPECT_EQ(props(), p1 + 1);
  EXPECT_EQ(queued(), 1u);
  b.sat()->pop();

  // A literal without a constraint is set up first.
  int calls = b.d_setup->d_calls;
  Node fresh = b.mk(kind::EQUAL, {b.u, b.w});
  b.sat()->push();
  EXPECT_TRUE(acm().propagateLiteral(fresh));
  EXPECT_EQ(b.d_setup->d_calls, calls + 1);
  EXPECT_NE(core().d_db.lookup(b.rewrite(fresh)), nullptr);
  b.sat()->pop();
}

TEST_F(CongruenceManagerTest, ConflictsAndTheFlagPerLevel)
{
  Node uv = b.mk(kind::EQUAL, {b.u, b.v});
  Node uw = b.mk(kind::EQUAL, {b.u, b.w});
  Node wv = b.mk(kind::EQUAL, {b.w, b.v});
  ConstraintP c = lit(uv);
  b.d_ee->watchPredicate(uv);
  std::vector<Node>& conflicts = b.d_core->d_solver.d_blackBox;

  // The negation is proved: the engine's explanation and the negation's.
  b.sat()->push();
  core().assume(c->getNegation());
  b.d_ee->assertEquality(uw, true, uw);
  b.d_ee->assertEquality(wv, true, wv);
  ASSERT_EQ(conflicts.size(), 1u);
  EXPECT_EQ(conflicts[0].getNumChildren(), 3u);
  EXPECT_EQ(conjuncts(conflicts[0]),
            (std::set<Node>{uw, wv, c->getNegation()->getLiteral()}));
  EXPECT_TRUE(acm().inConflict());
  // Further literals of the level are ignored.
  size_t before = queued();
  EXPECT_TRUE(acm().propagateLiteral(b.mk(kind::EQUAL, {b.v, b.w})));
  EXPECT_EQ(queued(), before);
  EXPECT_EQ(conflicts.size(), 1u);
  b.sat()->pop();
  EXPECT_FALSE(acm().inConflict());

  // A false literal explained by one asserted fact: the conflict is that
  // fact, not an AND over its children.
  b.sat()->push();
  Node p = b.d_nm->mkVar("p", b.d_nm->booleanType(), true);
  b.d_ee->assertEquality(b.mk(kind::EQUAL, {b.cr(1), b.cr(2)}), true, p);
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_EQ(conflicts[1], p);
  EXPECT_EQ(b.stat("theory::arith::congruence::conflicts"), 2);
  b.sat()->pop();

  // And again after the pop: a new level, a new conflict.
  b.sat()->push();
  Node q = b.d_nm->mkVar("q", b.d_nm->booleanType(), true);
  b.d_ee->assertEquality(b.mk(kind::EQUAL, {b.cr(3), b.cr(4)}), true, q);
  ASSERT_EQ(conflicts.size(), 3u);
  EXPECT_EQ(conflicts[2], q);
  b.sat()->pop();
}

TEST_F(CongruenceManagerTest, ExplanationsOfQueuedLiterals)
{
  Node uv = b.mk(kind::EQUAL, {b.u, b.v});
  Node vu = b.mk(kind::EQUAL, {b.v, b.u});
  Node uw = b.mk(kind::EQUAL, {b.u, b.w});
  Node wv = b.mk(kind::EQUAL, {b.w, b.v});
  ConstraintP c = lit(uv);
  Node wit = b.mk(kind::EQUAL, {b.mk(kind::SUB, {b.v, b.u}), b.cr(0)});
  b.d_ee->watchPredicate(vu);
  b.sat()->push();
  c->setAssertedToTheTheory(wit);
  b.d_ee->assertEquality(uw, true, uw);
  b.d_ee->assertEquality(wv, true, wv);
  ASSERT_TRUE(acm().hasPendingPropagation());
  EXPECT_EQ(acm().nextPropagation(), vu);
  Node exp = acm().explain(vu).getNode();
  EXPECT_EQ(conjuncts(exp), (std::set<Node>{uw, wv}));
  for (Node n : {vu, uv, wit})
  {
    ASSERT_TRUE(acm().canExplain(n)) << n;
    TrustNode t = acm().explain(n);
    EXPECT_EQ(t.getNode(), exp) << n;
    EXPECT_EQ(t.getProven(), b.mk(kind::IMPLIES, {exp, n}));
  }
  // Through the equality solver as well.
  EXPECT_EQ(b.d_es->explain(uv).getNode(), exp);
  b.sat()->pop();
}

TEST(CongruenceManagerFlattenTest, Conjunctions)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> l;
  for (int i = 0; i < 5; ++i)
  {
    l.push_back(nm->mkVar("l" + std::to_string(i), nm->booleanType(), true));
  }
  auto AND = [&](std::initializer_list<TNode> cs) {
    return nm->mkNode(kind::AND, cs);
  };
  using ACM = linear::ArithCongruenceManager;
  EXPECT_EQ(ACM::flattenConjunction(
                AND({l[0], AND({l[1], AND({l[2], l[3]})}), l[4]})),
            nm->mkNode(kind::AND, l));
  EXPECT_EQ(ACM::flattenConjunction(l[0]), l[0]);
  EXPECT_EQ(ACM::flattenConjunction(nm->mkConst(true)), nm->mkConst(true));
  EXPECT_TRUE(ACM::conjunctsOf(nm->mkConst(true)).empty());
  EXPECT_EQ(ACM::conjunctsOf(l[1]), std::vector<Node>{l[1]});
  // Deep nesting is walked without recursion.
  Node deep = l[0];
  for (int i = 0; i < 100000; ++i) deep = AND({deep, l[1]});
  Node flat = ACM::flattenConjunction(deep);
  EXPECT_EQ(flat.getNumChildren(), 100001u);
}

}  // namespace
}  // namespace quzo::internal::theory::arith
