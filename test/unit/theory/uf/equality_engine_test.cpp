/*
 * The equality engine: registration, merging and congruence, constants and
 * evaluation, backtracking, watches and trigger terms, disequalities, and
 * the exact contents and order of explanations and proof records.
 */
#include "theory/uf/equality_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"
#include "theory/uf/eq_proof.h"
#include "theory/uf/equality_engine_iterator.h"
#include "theory/uf/equality_engine_test_helper.h"
#include "util/rational.h"

namespace quzo::internal::test
{

using namespace theory;
using namespace theory::eq;

namespace
{

class EqualityEngineTest : public ::testing::Test, public EqualityEngineFixture
{
 protected:
  /** A fresh engine with APPLY_UF as congruence kind. */
  std::unique_ptr<EqualityEngine> mkEngine(const std::string& name,
                                           bool constantTriggers = false,
                                           bool triggers = true)
  {
    auto ee = std::make_unique<EqualityEngine>(d_env, ctx(), d_notify, name,
                                               constantTriggers, triggers);
    ee->addFunctionKind(kind::APPLY_UF);
    return ee;
  }

  std::vector<Node> classes(const EqualityEngine& ee)
  {
    std::vector<Node> out;
    for (EqClassesIterator it(&ee); !it.isFinished(); ++it) out.push_back(*it);
    return out;
  }

  std::vector<Node> members(const EqualityEngine& ee, TNode rep)
  {
    std::vector<Node> out;
    for (EqClassIterator it(rep, &ee); !it.isFinished(); ++it)
    {
      out.push_back(*it);
    }
    return out;
  }

  std::vector<TNode> explain(EqualityEngine& ee, TNode a, TNode b, bool pol)
  {
    std::vector<TNode> out;
    ee.explainEquality(a, b, pol, out);
    return out;
  }

  RecordingNotify d_notify;
};

/* ---- Registration ---- */

TEST_F(EqualityEngineTest, NewEngineHoldsTrueAndFalse)
{
  d_notify.d_recordNewClass = true;
  auto ee = mkEngine("fresh");
  Node t = d_nm->mkConst(true);
  Node f = d_nm->mkConst(false);
  EXPECT_EQ(ee->getNumNodes(), 2u);
  EXPECT_EQ(ee->getNodeId(t), 0u);
  EXPECT_EQ(ee->getNodeId(f), 1u);
  EXPECT_EQ(classes(*ee), (std::vector<Node>{t, f}));
  EXPECT_FALSE(ee->areEqual(t, f));
  // The target was installed after true and false were registered.
  EXPECT_TRUE(d_notify.d_events.empty());
  EXPECT_TRUE(ee->consistent());
  EXPECT_EQ(ee->getName(), "fresh");
}

TEST_F(EqualityEngineTest, ApplicationIsAChainOfPartialApplications)
{
  d_notify.d_recordNewClass = true;
  auto ee = mkEngine("chain");
  Node gab = g(d_a, d_b);
  ee->addTermInternal(gab);
  EXPECT_EQ(ee->getNumNodes(), 2u + 5u);
  EXPECT_EQ(stat(*ee, "termsCount"), 2 + 5);
  EXPECT_EQ(stat(*ee, "functionTermsCount"), 2);
  EXPECT_EQ(stat(*ee, "constantTermsCount"), 0);
  for (TNode t : {TNode(d_g), TNode(d_a), TNode(d_b), TNode(gab)})
  {
    EXPECT_TRUE(ee->hasTerm(t)) << t;
  }
  // The operator and the partial application stay hidden.
  EXPECT_EQ(classes(*ee),
            (std::vector<Node>{d_nm->mkConst(true), d_nm->mkConst(false), d_a,
                               d_b, gab}));
  // The target hears of the operator and of each term, not of the partial.
  EXPECT_EQ(d_notify.of(EqEvent::NEW_CLASS).size(), 4u);
  // A second registration changes nothing.
  ee->addTermInternal(gab);
  EXPECT_EQ(ee->getNumNodes(), 7u);
  EXPECT_EQ(ee->getClassSize(gab), 1u);
}

TEST_F(EqualityEngineTest, TermOfOtherKindIsALeaf)
{
  EqualityEngine ee(d_env, ctx(), "leaf", false);
  Node gab = g(d_a, d_b);
  ee.addTermInternal(gab);
  EXPECT_TRUE(ee.hasTerm(gab));
  EXPECT_FALSE(ee.hasTerm(d_a));
  EXPECT_EQ(ee.getNumNodes(), 3u);
}

TEST_F(EqualityEngineTest, EqualityTermsOfOneClassAndOfTwoConstants)
{
  auto ee = mkEngine("eqterms");
  Node t = d_nm->mkConst(true);
  Node f = d_nm->mkConst(false);
  ee->addTermInternal(eq(d_a, d_a));
  EXPECT_TRUE(ee->areEqual(eq(d_a, d_a), t));
  ee->addTermInternal(eq(d_v1, d_v2));
  EXPECT_TRUE(ee->areEqual(eq(d_v1, d_v2), f));
  // An equality registered before its sides merge joins true afterwards.
  Node ab = eq(d_a, d_b);
  ee->addTermInternal(ab);
  EXPECT_FALSE(ee->areEqual(ab, t));
  ee->assertEquality(ab, true, ab);
  EXPECT_TRUE(ee->areEqual(ab, t));
}

TEST_F(EqualityEngineTest, FunctionKindsAreABitSetOverTheKindTable)
{
  auto ee = mkEngine("kinds");
  EXPECT_TRUE(ee->isCongruenceKind(kind::APPLY_UF));
  EXPECT_FALSE(ee->isCongruenceKind(kind::HO_APPLY));
  ee->addFunctionKind(kind::EQUAL, true, true);
  EXPECT_TRUE(ee->isCongruenceKind(kind::EQUAL));
  EXPECT_THROW(ee->addFunctionKind(static_cast<Kind>(kind::LAST_KIND)),
               std::out_of_range);
  EXPECT_THROW(ee->isCongruenceKind(static_cast<Kind>(kind::LAST_KIND + 5)),
               std::out_of_range);
}

/* ---- Merging and congruence ---- */

TEST_F(EqualityEngineTest, CongruenceMergesApplicationsAndReportsBothMerges)
{
  auto ee = mkEngine("cong");
  Node fa = f(d_a), fb = f(d_b);
  ee->addTermInternal(fa);
  ee->addTermInternal(fb);
  Node ab = eq(d_a, d_b);
  EXPECT_TRUE(ee->assertEquality(ab, true, ab));
  EXPECT_TRUE(ee->areEqual(fa, fb));
  // Equal sizes: the pending merge's first term stays representative.
  EXPECT_EQ(d_notify.of(EqEvent::MERGE),
            (std::vector<EqEvent>{{EqEvent::MERGE, d_a, d_b, Node::null()},
                                  {EqEvent::MERGE, fb, fa, Node::null()}}));
  EXPECT_EQ(stat(*ee, "mergesCount"), 2);
  // Known already: nothing happens.
  EXPECT_FALSE(ee->assertEquality(ab, true, ab));
  EXPECT_EQ(stat(*ee, "mergesCount"), 2);
  std::vector<Node> m = members(*ee, ee->getRepresentative(d_a));
  EXPECT_EQ(m.size(), 2u);
}

TEST_F(EqualityEngineTest, CongruenceOverEqualityArguments)
{
  // An equality term absorbed into the class of true still re-normalizes
  // the applications that take it as an argument.
  auto ee = mkEngine("eqargs");
  Node h =
      d_nm->mkVar("h", d_nm->mkFunctionType(d_nm->booleanType(), d_u), false);
  Node ab = eq(d_a, d_b);
  Node t = d_nm->mkConst(true);
  Node hab = d_nm->mkNode(kind::APPLY_UF, h, ab);
  Node ht = d_nm->mkNode(kind::APPLY_UF, h, t);
  ee->addTermInternal(hab);
  ee->addTermInternal(ht);
  ee->assertEquality(ab, true, ab);
  EXPECT_TRUE(ee->areEqual(ab, t));
  EXPECT_TRUE(ee->areEqual(hab, ht));
  EXPECT_EQ(explain(*ee, hab, ht, true), (std::vector<TNode>{ab}));
}

TEST_F(EqualityEngineTest, MergingAClassWalksTheUseListsOfAllItsMembers)
{
  // c is absorbed into a's class first, so c is no representative when
  // {a, c} is absorbed into the larger class of b: f(c) is only found
  // through c's own use list.
  auto ee = mkEngine("uselists");
  Node fc = f(d_c), fe = f(d_e);
  ee->addTermInternal(fc);
  ee->addTermInternal(fe);
  ee->assertEquality(eq(d_a, d_c), true, eq(d_a, d_c));
  ASSERT_EQ(ee->getRepresentative(d_c), d_a);
  ee->assertEquality(eq(d_b, d_d), true, eq(d_b, d_d));
  ee->assertEquality(eq(d_d, d_e), true, eq(d_d, d_e));
  ee->assertEquality(eq(d_a, d_b), true, eq(d_a, d_b));
  ASSERT_EQ(ee->getRepresentative(d_c), d_b);
  ASSERT_TRUE(ee->areEqual(fc, fe));
  EXPECT_EQ(explain(*ee, fc, fe, true).size(), 4u);
}

TEST_F(EqualityEngineTest, MergePreference)
{
  auto ee = mkEngine("prefer");
  Node a = d_a, b = d_b, c = d_c, d = d_d;
  ee->assertEquality(eq(b, c), true, eq(b, c));
  ee->assertEquality(eq(c, d), true, eq(c, d));
  EXPECT_EQ(ee->getRepresentative(d), b);
  // A class of one against a class of three: the larger one stays.
  ee->assertEquality(eq(a, b), true, eq(a, b));
  EXPECT_EQ(ee->getRepresentative(a), b);
  EXPECT_EQ(ee->getClassSize(a), 4u);
  // A constant stays representative even of a larger class.
  ee->assertEquality(eq(a, d_v1), true, eq(a, d_v1));
  EXPECT_EQ(ee->getRepresentative(c), d_v1);
  std::vector<Node> m = members(*ee, d_v1);
  EXPECT_EQ(m.front(), d_v1);
  EXPECT_EQ(m.size(), 5u);
}

TEST_F(EqualityEngineTest, TwoConstantsConflictAndPopRestores)
{
  auto ee = mkEngine("constants");
  Node x1 = eq(d_a, d_v1), x2 = eq(d_a, d_v2);
  ee->assertEquality(x1, true, x1);
  ctx()->push();
  ee->assertEquality(x2, true, x2);
  EXPECT_FALSE(ee->consistent());
  EXPECT_EQ(d_notify.of(EqEvent::CONSTANT_MERGE),
            (std::vector<EqEvent>{
                {EqEvent::CONSTANT_MERGE, d_v1, d_v2, Node::null()}}));
  // The conflict is explained by both facts.
  std::vector<TNode> why = explain(*ee, d_v1, d_v2, true);
  EXPECT_EQ(why, (std::vector<TNode>{x2, x1}));
  // In conflict, registration does nothing.
  ee->addTermInternal(d_e);
  EXPECT_FALSE(ee->hasTerm(d_e));
  ctx()->pop();
  EXPECT_TRUE(ee->consistent());
  EXPECT_TRUE(ee->areEqual(d_a, d_v1));
  EXPECT_FALSE(ee->hasTerm(d_v2));
}

TEST_F(EqualityEngineTest, PopForgetsNodesClassesAndLookups)
{
  auto ee = mkEngine("pop");
  Node fa = f(d_a), fb = f(d_b);
  ee->addTermInternal(fa);
  const uint32_t before = ee->getNumNodes();
  ctx()->push();
  ee->addTermInternal(fb);
  ee->assertEquality(eq(d_a, d_b), true, eq(d_a, d_b));
  ee->addTermInternal(g(fa, fb));
  EXPECT_TRUE(ee->areEqual(fa, fb));
  ctx()->pop();
  EXPECT_EQ(ee->getNumNodes(), before);
  EXPECT_FALSE(ee->hasTerm(fb));
  EXPECT_FALSE(ee->hasTerm(d_b));
  EXPECT_EQ(ee->getRepresentative(fa), fa);
  // Registering again after the pop builds the same structure anew.
  ee->addTermInternal(fb);
  EXPECT_FALSE(ee->areEqual(fa, fb));
  ee->assertEquality(eq(d_a, d_b), true, eq(d_a, d_b));
  EXPECT_TRUE(ee->areEqual(fa, fb));
}

/** Folds ADD over integer constants; enough for the evaluation tests. */
class FoldingRewriter : public TheoryRewriter
{
 public:
  explicit FoldingRewriter(NodeManager* nm) : TheoryRewriter(nm) {}
  RewriteResponse postRewrite(TNode n) override
  {
    if (n.getKind() == kind::ADD)
    {
      Rational sum(0);
      for (TNode c : n)
      {
        if (c.getKind() != kind::CONST_INTEGER)
        {
          return RewriteResponse(RewriteStatus::DONE, n);
        }
        sum = sum + c.getConst<Rational>();
      }
      return RewriteResponse(RewriteStatus::DONE,
                             nodeManager()->mkConstInt(sum));
    }
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  RewriteResponse preRewrite(TNode n) override
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
};

TEST_F(EqualityEngineTest, InterpretedApplicationsAreEvaluatedOverConstants)
{
  FoldingRewriter folding(d_nm);
  d_env.getRewriter()->registerTheoryRewriter(THEORY_ARITH, &folding);
  auto ee = mkEngine("eval");
  ee->addFunctionKind(kind::ADD, true);
  Node x = d_nm->mkVar("x", d_nm->integerType(), false);
  Node one = d_nm->mkConstInt(Rational(1));
  Node xp1 = d_nm->mkNode(kind::ADD, x, one);
  ee->addTermInternal(xp1);
  ctx()->push();
  Node x2 = eq(x, d_nm->mkConstInt(Rational(2)));
  ee->assertEquality(x2, true, x2);
  Node three = d_nm->mkConstInt(Rational(3));
  ASSERT_TRUE(ee->hasTerm(three));
  EXPECT_TRUE(ee->areEqual(xp1, three));
  // The evaluation is explained by the argument's equality.
  EXPECT_EQ(explain(*ee, xp1, three, true), (std::vector<TNode>{x2}));
  ctx()->pop();
  EXPECT_FALSE(ee->hasTerm(three));
  // The counts of constant arguments were restored: a new value evaluates.
  Node x5 = eq(x, d_nm->mkConstInt(Rational(5)));
  ee->assertEquality(x5, true, x5);
  EXPECT_TRUE(ee->areEqual(xp1, d_nm->mkConstInt(Rational(6))));
  d_env.getRewriter()->registerTheoryRewriter(THEORY_ARITH, nullptr);
}

TEST_F(EqualityEngineTest, MasterReceivesMergesOfRepresentatives)
{
  RecordingNotify masterNotify;
  EqualityEngine master(d_env, ctx(), masterNotify, "master", false);
  master.addFunctionKind(kind::APPLY_UF);
  auto ee = mkEngine("slave");
  ee->setMasterEqualityEngine(&master);
  Node fa = f(d_a), fb = f(d_b);
  ee->addTermInternal(fa);
  ee->addTermInternal(fb);
  EXPECT_TRUE(master.hasTerm(fa));
  ee->assertEquality(eq(d_a, d_b), true, eq(d_a, d_b));
  EXPECT_TRUE(master.areEqual(d_a, d_b));
  EXPECT_TRUE(master.areEqual(fa, fb));
  // The master's merge has no reason of its own: its explanation is the
  // null reason of the slave's equality.
  std::vector<TNode> why;
  master.explainEquality(d_a, d_b, true, why);
  EXPECT_EQ(why, (std::vector<TNode>{TNode::null()}));
}

/* ---- Watches ---- */

TEST_F(EqualityEngineTest, WatchedPredicateKnownAlreadyReportsOnce)
{
  auto ee = mkEngine("watch");
  Node pa = p(d_a);
  ee->assertPredicate(pa, true, pa);
  ee->watchPredicate(pa);
  EXPECT_EQ(d_notify.of(EqEvent::PREDICATE),
            (std::vector<EqEvent>{
                {EqEvent::PREDICATE, pa, Node::null(), Node::null(), true}}));
  // Nothing is installed: a later merge reports nothing.
  ee->assertEquality(eq(d_a, d_b), true, eq(d_a, d_b));
  EXPECT_EQ(d_notify.of(EqEvent::PREDICATE).size(), 1u);
  std::vector<TNode> why;
  ee->explainPredicate(pa, true, why);
  EXPECT_EQ(why, (std::vector<TNode>{pa}));
}

TEST_F(EqualityEngineTest, WatchedEqualityReportsItsValueOnce)
{
  auto ee = mkEngine("watcheq");
  Node ab = eq(d_a, d_b);
  ee->watchPredicate(ab);
  EXPECT_TRUE(d_notify.of(EqEvent::PREDICATE).empty());
  ctx()->push();
  ee->assertEquality(eq(d_a, d_c), true, eq(d_a, d_c));
  ee->assertEquality(eq(d_c, d_b), true, eq(d_c, d_b));
  EXPECT_EQ(d_notify.of(EqEvent::PREDICATE),
            (std::vector<EqEvent>{
                {EqEvent::PREDICATE, ab, Node::null(), Node::null(), true}}));
  ee->assertEquality(eq(d_d, d_b), true, eq(d_d, d_b));
  EXPECT_EQ(d_notify.of(EqEvent::PREDICATE).size(), 1u);
  ctx()->pop();
  d_notify.d_events.clear();
  // Now as a disequality: reported false once, then explainable.
  ee->assertEquality(ab, false, ab.notNode());
  EXPECT_EQ(d_notify.of(EqEvent::PREDICATE),
            (std::vector<EqEvent>{
                {EqEvent::PREDICATE, ab, Node::null(), Node::null(), false}}));
  EXPECT_EQ(d_notify.of(EqEvent::DISEQUAL).size(), 1u);
  EXPECT_TRUE(ee->areDisequal(d_a, d_b, false));
  EXPECT_EQ(explain(*ee, d_a, d_b, false), (std::vector<TNode>{ab.notNode()}));
  // Known already: false, and no second notifyDisequal.
  EXPECT_FALSE(ee->assertEquality(ab, false, ab.notNode()));
  EXPECT_EQ(d_notify.of(EqEvent::DISEQUAL).size(), 1u);
}

TEST_F(EqualityEngineTest, WatchingAKnownDisequalityStoresItsReasons)
{
  auto ee = mkEngine("watchdiseq");
  Node cd = eq(d_c, d_d);
  ee->assertEquality(cd, false, cd.notNode());
  ee->assertEquality(eq(d_a, d_c), true, eq(d_a, d_c));
  ee->assertEquality(eq(d_b, d_d), true, eq(d_b, d_d));
  d_notify.d_events.clear();
  Node ab = eq(d_a, d_b);
  ee->watchPredicate(ab);
  EXPECT_EQ(d_notify.of(EqEvent::PREDICATE),
            (std::vector<EqEvent>{
                {EqEvent::PREDICATE, ab, Node::null(), Node::null(), false}}));
  EXPECT_EQ(explain(*ee, d_a, d_b, false),
            (std::vector<TNode>{eq(d_a, d_c), cd.notNode(), eq(d_b, d_d)}));
  std::vector<TNode> lit;
  ee->explainLit(ab.notNode(), lit);
  EXPECT_EQ(lit.size(), 3u);
}

TEST_F(EqualityEngineTest, FalseAnswerOfTheTargetIsAConflict)
{
  auto ee = mkEngine("answer");
  Node ab = eq(d_a, d_b);
  ee->watchPredicate(ab);
  d_notify.d_answer = false;
  ctx()->push();
  ee->assertEquality(ab, true, ab);
  EXPECT_FALSE(ee->consistent());
  ctx()->pop();
  EXPECT_TRUE(ee->consistent());
}

/* ---- Trigger terms ---- */

TEST_F(EqualityEngineTest, TriggerTermsHearOfEqualitiesAndDisequalities)
{
  auto ee = mkEngine("triggers");
  ee->registerTriggerTerm(d_a, THEORY_UF);
  ee->registerTriggerTerm(d_b, THEORY_UF);
  ee->registerTriggerTerm(d_c, THEORY_ARITH);
  EXPECT_TRUE(ee->isTriggerTerm(d_a, THEORY_UF));
  EXPECT_FALSE(ee->isTriggerTerm(d_a, THEORY_ARITH));
  EXPECT_FALSE(ee->isTriggerTerm(d_d, THEORY_UF));
  ctx()->push();
  ee->assertEquality(eq(d_b, d_a), true, eq(d_b, d_a));
  EXPECT_EQ(d_notify.of(EqEvent::TRIGGER_TERMS),
            (std::vector<EqEvent>{{EqEvent::TRIGGER_TERMS, d_a, d_b,
                                   Node::null(), true, THEORY_UF}}));
  // The survivor's trigger term stands for the class.
  EXPECT_EQ(ee->getTriggerTermRepresentative(d_a, THEORY_UF), d_b);
  // Registering another term of a class that has one reports the pair.
  d_notify.d_events.clear();
  ee->assertEquality(eq(d_a, d_d), true, eq(d_a, d_d));
  ee->registerTriggerTerm(d_d, THEORY_UF);
  EXPECT_EQ(d_notify.of(EqEvent::TRIGGER_TERMS),
            (std::vector<EqEvent>{{EqEvent::TRIGGER_TERMS, d_b, d_d,
                                   Node::null(), true, THEORY_UF}}));
  EXPECT_EQ(ee->getTriggerTermRepresentative(d_d, THEORY_UF), d_b);
  ctx()->pop();
  d_notify.d_events.clear();
  Node ab = eq(d_a, d_b);
  EXPECT_TRUE(ee->assertEquality(ab, false, ab.notNode()));
  EXPECT_EQ(d_notify.of(EqEvent::TRIGGER_TERMS),
            (std::vector<EqEvent>{{EqEvent::TRIGGER_TERMS, d_a, d_b,
                                   Node::null(), false, THEORY_UF}}));
  EXPECT_FALSE(ee->assertEquality(ab, false, ab.notNode()));
  EXPECT_EQ(d_notify.of(EqEvent::TRIGGER_TERMS).size(), 1u);
  // A class disequal to the trigger's class that later meets another
  // trigger term of the theory: the theory hears of it at that merge.
  d_notify.d_events.clear();
  ee->registerTriggerTerm(d_e, THEORY_ARITH);
  Node ce = eq(d_c, d_e);
  ee->assertEquality(ce, false, ce.notNode());
  d_notify.d_events.clear();
  ee->assertEquality(eq(d_d, d_e), true, eq(d_d, d_e));
  ee->registerTriggerTerm(d_d, THEORY_UF);
  d_notify.d_events.clear();
  Node ca = eq(d_c, d_a);
  ee->assertEquality(ca, true, ca);
  std::vector<EqEvent> heard = d_notify.of(EqEvent::TRIGGER_TERMS);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0].d_tag, THEORY_UF);
  EXPECT_FALSE(heard[0].d_value);
  EXPECT_EQ(explain(*ee, heard[0].d_a, heard[0].d_b, false).size(), 3u);
}

TEST_F(EqualityEngineTest, TriggerTermsDisabledAndConstantTriggers)
{
  auto ee = mkEngine("notriggers", true, false);
  ee->registerTriggerTerm(d_a, THEORY_UF);
  ee->registerTriggerTerm(d_b, THEORY_UF);
  ee->assertEquality(eq(d_a, d_b), true, eq(d_a, d_b));
  EXPECT_TRUE(d_notify.of(EqEvent::TRIGGER_TERMS).empty());
  EXPECT_FALSE(ee->isTriggerTerm(d_a, THEORY_UF));
  ee->addTermInternal(d_v1);
  ee->assertEquality(eq(d_c, d_v1), true, eq(d_c, d_v1));
  for (TheoryId tid : {THEORY_BUILTIN, THEORY_UF, THEORY_QUANTIFIERS})
  {
    EXPECT_TRUE(ee->isTriggerTerm(d_c, tid));
    EXPECT_EQ(ee->getTriggerTermRepresentative(d_c, tid), d_v1);
  }
}

/* ---- Disequalities ---- */

TEST_F(EqualityEngineTest, DistinctConstantsAreDisequal)
{
  auto ee = mkEngine("diseqconst");
  ee->addTermInternal(d_v1);
  ee->addTermInternal(d_v2);
  EXPECT_TRUE(ee->areDisequal(d_v1, d_v2, false));
  EXPECT_TRUE(ee->areDisequal(d_v1, d_v2, true));
  EqProof pf;
  std::vector<TNode> why;
  ee->explainEquality(d_v1, d_v2, false, why, &pf);
  EXPECT_TRUE(why.empty());
  EXPECT_EQ(pf.d_id, REASON_THEORY_CONSTANTS);
  EXPECT_EQ(pf.d_node, eq(d_v1, d_v2).notNode());
  EXPECT_TRUE(pf.d_children.empty());
  // A term equal to a constant is disequal to every other constant.
  Node s = eq(d_a, d_v2);
  ee->assertEquality(s, true, s);
  EXPECT_TRUE(ee->areDisequal(d_a, d_v1, true));
  EqProof pf2;
  why.clear();
  ee->explainEquality(d_a, d_v1, false, why, &pf2);
  EXPECT_EQ(why, (std::vector<TNode>{s}));
  EXPECT_EQ(pf2.d_id, REASON_TRANSITIVITY);
  EXPECT_EQ(pf2.d_node, eq(d_a, d_v1).notNode());
  ASSERT_EQ(pf2.d_children.size(), 2u);
  EXPECT_EQ(pf2.d_children[0]->d_id, REASON_PURE_EQUALITY);
  EXPECT_EQ(pf2.d_children[0]->d_node, eq(d_v2, d_a));
  EXPECT_EQ(pf2.d_children[1]->d_id, REASON_THEORY_CONSTANTS);
  EXPECT_EQ(pf2.d_children[1]->d_node,
            eq(d_v1, d_v2).eqNode(d_nm->mkConst(false)));
}

/* ---- Explanations ---- */

TEST_F(EqualityEngineTest, TransitivityExplanationOrderAndRecord)
{
  auto ee = mkEngine("trans");
  Node r1 = eq(d_a, d_b), r2 = eq(d_b, d_c);
  ee->assertEquality(r1, true, r1);
  ee->assertEquality(r2, true, r2);
  EXPECT_TRUE(explain(*ee, d_a, d_a, true).empty());
  EqProof pf;
  std::vector<TNode> why;
  ee->explainEquality(d_a, d_c, true, why, &pf);
  EXPECT_EQ(why, (std::vector<TNode>{r2, r1}));
  EXPECT_EQ(pf.d_id, REASON_TRANSITIVITY);
  EXPECT_EQ(pf.d_node, eq(d_a, d_c));
  ASSERT_EQ(pf.d_children.size(), 2u);
  EXPECT_EQ(pf.d_children[0]->d_node, eq(d_c, d_b));
  EXPECT_EQ(pf.d_children[1]->d_node, eq(d_b, d_a));
  EqProof refl;
  why.clear();
  ee->explainEquality(d_a, d_a, true, why, &refl);
  EXPECT_EQ(refl.d_node, eq(d_a, d_a));
  // Literals: each fact once, the caller's facts kept.
  std::vector<TNode> lits{r2};
  ee->explainLit(eq(d_a, d_c), lits);
  EXPECT_EQ(lits, (std::vector<TNode>{r2, r1}));
  EXPECT_EQ(ee->mkExplainLit(eq(d_a, d_a)), d_nm->mkConst(true));
  EXPECT_EQ(ee->mkExplainLit(r1), r1);
  // Walked back from a: the edge that reaches a comes first.
  EXPECT_EQ(ee->mkExplainLit(eq(d_c, d_a)), d_nm->mkNode(kind::AND, r1, r2));
}

TEST_F(EqualityEngineTest, CongruenceExplanationAndRecord)
{
  auto ee = mkEngine("congexpl");
  Node fa = f(d_a), fb = f(d_b);
  ee->addTermInternal(fa);
  ee->addTermInternal(fb);
  Node r = eq(d_a, d_b);
  ee->assertEquality(r, true, r);
  EqProof pf;
  std::vector<TNode> why;
  ee->explainEquality(fa, fb, true, why, &pf);
  EXPECT_EQ(why, (std::vector<TNode>{r}));
  EXPECT_EQ(pf.d_id, REASON_CONGRUENCE);
  EXPECT_EQ(pf.d_node, eq(fa, fb));
  ASSERT_EQ(pf.d_children.size(), 2u);
  EXPECT_EQ(pf.d_children[0]->d_id, REASON_REFLEXIVITY);
  EXPECT_TRUE(pf.d_children[0]->d_node.isNull());
  EXPECT_EQ(pf.d_children[1]->d_id, REASON_PURE_EQUALITY);
  EXPECT_EQ(pf.d_children[1]->d_node, eq(d_b, d_a));
}

TEST_F(EqualityEngineTest, ProofRecordPrintsAsATree)
{
  EqProof fresh;
  EXPECT_EQ(fresh.toString(), "reflexivity()");
  EqProof t;
  t.d_id = REASON_TRANSITIVITY;
  t.d_node = eq(d_a, d_c);
  for (Node n : {eq(d_a, d_b), eq(d_b, d_c)})
  {
    auto c = std::make_shared<EqProof>();
    c->d_id = REASON_PURE_EQUALITY;
    c->d_node = n;
    t.d_children.push_back(c);
  }
  std::stringstream expected;
  expected << "transitivity(\n  " << eq(d_a, d_c) << ",\n"
           << "  pure equality(\n    " << eq(d_a, d_b) << ")\n"
           << "  ,\n"
           << "  pure equality(\n    " << eq(d_b, d_c) << ")\n"
           << ")\n";
  EXPECT_EQ(t.toString(), expected.str());
  EqProof theory;
  theory.d_id = 7;
  EXPECT_EQ(theory.toString(), "[theory]()");
}

/* ---- Depth ---- */

TEST_F(EqualityEngineTest, DeepChainsNeitherRecurseNorOverflow)
{
  const int depth = 100000;
  auto ee = mkEngine("deep");
  Node fa = d_a, fb = d_b;
  for (int i = 0; i < depth; ++i)
  {
    fa = f(fa);
    fb = f(fb);
  }
  ee->addTermInternal(fa);
  ee->addTermInternal(fb);
  EXPECT_FALSE(ee->areEqual(fa, fb));
  Node r = eq(d_a, d_b);
  ee->assertEquality(r, true, r);
  EXPECT_TRUE(ee->areEqual(fa, fb));
  {
    EqProof pf;
    std::vector<TNode> why;
    ee->explainEquality(fa, fb, true, why, &pf);
    EXPECT_EQ(why, (std::vector<TNode>{r}));
    EXPECT_EQ(pf.d_id, REASON_CONGRUENCE);
  }
  // A long chain of asserted equalities, explained end to end.
  std::vector<Node> xs;
  for (int i = 0; i <= depth; ++i)
  {
    xs.push_back(d_nm->mkVar("x" + std::to_string(i), d_u, false));
  }
  // The engine keeps reasons as plain references: the caller holds them.
  std::vector<Node> facts;
  ctx()->push();
  for (int i = 0; i < depth; ++i)
  {
    facts.push_back(eq(xs[i], xs[i + 1]));
    ee->assertEquality(facts.back(), true, facts.back());
  }
  std::vector<TNode> why;
  ee->explainEquality(xs.front(), xs.back(), true, why);
  ASSERT_EQ(why.size(), static_cast<size_t>(depth));
  EXPECT_EQ(why.front(), eq(xs[depth - 1], xs[depth]));
  EXPECT_EQ(why.back(), eq(xs[0], xs[1]));
  ctx()->pop();
  EXPECT_FALSE(ee->hasTerm(xs[0]));
}

}  // namespace
}  // namespace quzo::internal::test
