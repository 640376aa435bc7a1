/*
 * The theory model: assertions into its engine, copies of a theory's
 * classes, the records the builder makes, queries, and the evaluation of
 * terms.
 */
#include <sstream>

#include "expr/cardinality_constraint.h"
#include "theory/model_test_fixture.h"

namespace quzo::internal::theory::test
{
namespace
{

class TheoryModelTest : public ModelFixture
{
 protected:
  void SetUp() override { init(); }
};

TEST_F(TheoryModelTest, TrivialAssertionsAssertNothing)
{
  Node a = var("a", d_u);
  EXPECT_TRUE(d_model->assertEquality(a, a, true));
  EXPECT_FALSE(d_model->hasTerm(a));
  EXPECT_TRUE(d_model->assertPredicate(tt(), true));
  EXPECT_TRUE(d_model->assertPredicate(ff(), false));
  /* Asserting true to be false is a conflict. */
  EXPECT_FALSE(d_model->assertPredicate(tt(), false));
}

TEST_F(TheoryModelTest, ConflictingAssertionsAnswerFalse)
{
  Node a = var("a", d_u);
  Node b = var("b", d_u);
  EXPECT_TRUE(d_model->assertEquality(a, b, false));
  EXPECT_TRUE(d_model->areDisequal(a, b));
  EXPECT_FALSE(d_model->assertEquality(a, b, true));
}

TEST_F(TheoryModelTest, RepresentativesAndEquality)
{
  Node a = var("a", d_u);
  Node b = var("b", d_u);
  Node c = var("c", d_u);
  /* Terms the engine does not hold are their own representatives, equal
   * only to themselves and disequal to nothing. */
  EXPECT_EQ(d_model->getRepresentative(a), a);
  EXPECT_TRUE(d_model->areEqual(a, a));
  EXPECT_FALSE(d_model->areEqual(a, b));
  EXPECT_FALSE(d_model->areDisequal(a, b));
  ASSERT_TRUE(d_model->assertEquality(a, b, true));
  Node r = d_model->getRepresentative(a);
  EXPECT_EQ(r, d_model->getRepresentative(b));
  EXPECT_TRUE(r == a || r == b);
  EXPECT_TRUE(d_model->areEqual(a, b));
  EXPECT_FALSE(d_model->areEqual(a, c));
  /* A chosen value of the class wins over the engine's representative. */
  Node v = sortValue(d_u, 0);
  d_model->assignRepresentative(r, v, true);
  EXPECT_EQ(d_model->getRepresentative(a), v);
  EXPECT_EQ(d_model->getRepresentative(b), v);
  EXPECT_EQ(d_model->getValue(a), v);
}

TEST_F(TheoryModelTest, CopiesTheoryClassesRestrictedToTermSet)
{
  Node a = var("a", d_u);
  Node b = var("b", d_u);
  Node c = var("c", d_u);
  Node p = var("p", d_bool);
  Node q = var("q", d_bool);
  Node r = var("r", d_bool);
  Node s = var("s", d_bool);
  Node v0 = sortValue(d_u, 0);
  assertTheory(eq(a, b));
  assertTheory(eq(b, c));
  assertTheory(eq(c, v0));
  assertTheory(p);
  assertTheory(q.notNode());
  assertTheory(eq(r, s));
  /* b is left out; the constant v0 is taken although it is not listed. */
  std::set<Node> termSet{a, c, p, q, r, s};
  ASSERT_TRUE(d_model->assertEqualityClasses(d_theoryEe.get(), &termSet));
  EXPECT_TRUE(d_model->areEqual(a, c));
  EXPECT_TRUE(d_model->areEqual(a, v0));
  EXPECT_FALSE(d_model->hasTerm(b));
  EXPECT_TRUE(d_model->areEqual(p, tt()));
  EXPECT_TRUE(d_model->areEqual(q, ff()));
  /* A Boolean class without truth value is copied as a class. */
  EXPECT_TRUE(d_model->areEqual(r, s));
  EXPECT_FALSE(d_model->areEqual(r, tt()));
  /* Without term set every member is taken. */
  ASSERT_TRUE(d_model->assertEqualityClasses(d_theoryEe.get(), nullptr));
  EXPECT_TRUE(d_model->areEqual(b, a));
}

TEST_F(TheoryModelTest, CopyFailsOnConflictWithTheModel)
{
  Node a = var("a", d_u);
  Node b = var("b", d_u);
  assertTheory(eq(a, b));
  ASSERT_TRUE(d_model->assertEquality(a, b, false));
  EXPECT_FALSE(d_model->assertEqualityClasses(d_theoryEe.get(), nullptr));
}

TEST_F(TheoryModelTest, ExclusionGroups)
{
  Node a = var("a", d_u);
  Node b = var("b", d_u);
  Node c = var("c", d_u);
  Node v0 = sortValue(d_u, 0);
  Node v1 = sortValue(d_u, 1);
  EXPECT_FALSE(d_model->hasExclusionSets());
  d_model->setExclusionGroup({}, {v0});
  EXPECT_FALSE(d_model->hasExclusionSets());
  d_model->setExclusionGroup({a, b, c}, {v0});
  d_model->setExclusionGroup({a}, {v1});
  EXPECT_TRUE(d_model->hasExclusionSets());
  std::vector<Node> group, excluded;
  ASSERT_TRUE(d_model->getExclusionSet(c, group, excluded));
  EXPECT_EQ(group, (std::vector<Node>{a, b, c}));
  EXPECT_EQ(excluded, (std::vector<Node>{v0, v1}));
  group.clear();
  excluded.clear();
  EXPECT_FALSE(d_model->getExclusionSet(var("d", d_u), group, excluded));
  EXPECT_TRUE(group.empty() && excluded.empty());
}

TEST_F(TheoryModelTest, RecordTermListsEachApplicationOnce)
{
  Node f = var("f", d_fType);
  Node a = var("a", d_u);
  Node fa = apply(f, {a});
  d_model->recordTerm(fa);
  d_model->recordTerm(fa);
  ASSERT_TRUE(d_model->hasApplications(f));
  EXPECT_EQ(d_model->getApplications(f), (std::vector<Node>{fa}));
  /* A function-typed term is listed as an operator even when unapplied. */
  Node h = var("h", d_fType);
  d_model->recordTerm(h);
  EXPECT_TRUE(d_model->hasApplications(h));
  EXPECT_TRUE(d_model->getApplications(h).empty());
  EXPECT_EQ(d_model->collectUnassignedFunctions(),
            (std::vector<Node>{std::min(f, h), std::max(f, h)}));
  d_model->assignFunctionValue(f, d_model->getValue(h));
  EXPECT_TRUE(d_model->hasFunctionValue(f));
  EXPECT_EQ(d_model->collectUnassignedFunctions(), (std::vector<Node>{h}));
}

TEST_F(TheoryModelTest, QueriesOfAFreshModel)
{
  Node a = var("a", d_u);
  Node heap, nil;
  EXPECT_FALSE(d_model->getSepHeap(heap, nil));
  d_model->setSepHeap(a, Node::null());
  EXPECT_FALSE(d_model->getSepHeap(heap, nil));
  EXPECT_TRUE(heap.isNull());
  d_model->setSepHeap(a, a);
  EXPECT_TRUE(d_model->getSepHeap(heap, nil));
  EXPECT_EQ(d_model->getTypeCardinality(d_u), 1u);
  EXPECT_EQ(d_model->getDomainElements(d_u),
            (std::vector<Node>{sortValue(d_u, 0)}));
  EXPECT_TRUE(d_model->isModelCoreSymbol(a));
  d_model->startModelCore();
  EXPECT_TRUE(d_model->hasModelCore());
  EXPECT_FALSE(d_model->isModelCoreSymbol(a));
  d_model->addModelCoreSymbol(a);
  EXPECT_TRUE(d_model->isModelCoreSymbol(a));
}

TEST_F(TheoryModelTest, ResetForgetsTheModelButKeepsSettings)
{
  Node a = var("a", d_u);
  Node v1 = sortValue(d_u, 1);
  ASSERT_TRUE(d_model->assertEquality(a, var("b", d_u), true));
  d_model->assignRepresentative(d_model->getRepresentative(a), v1, true);
  d_model->addIrrelevantKind(kind::APPLY_TESTER);
  d_model->setSepHeap(a, a);
  d_model->startModelCore();
  EXPECT_EQ(d_model->getValue(a), v1);
  EXPECT_EQ(d_model->getTypeCardinality(d_u), 1u);
  d_model->reset();
  EXPECT_NE(d_model->getRepresentative(a), v1);
  EXPECT_EQ(d_model->getRepSet().getNumReps(d_u), 0u);
  EXPECT_FALSE(d_model->hasModelCore());
  Node heap, nil;
  EXPECT_FALSE(d_model->getSepHeap(heap, nil));
  EXPECT_EQ(d_model->getIrrelevantKinds().count(kind::APPLY_TESTER), 1u);
  EXPECT_EQ(d_model->getIrrelevantKinds().count(kind::EQUAL), 1u);
  EXPECT_EQ(d_model->getEqualityEngine(), d_modelEe.get());
}

TEST_F(TheoryModelTest, LegalEliminationAvoidsUnevaluatedKinds)
{
  Node x = var("x", d_bool);
  Node p = var("p", d_bool);
  Node bv = NodeManager::mkBoundVar("z", d_u);
  Node body = apply(var("q", d_pType), {bv});
  Node fa =
      d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, bv), body);
  Node t = d_nm->mkNode(kind::AND, p, fa);
  EXPECT_TRUE(d_model->isLegalElimination(x, t));
  d_model->addUnevaluatedKind(kind::FORALL);
  EXPECT_FALSE(d_model->isLegalElimination(x, t));
  EXPECT_TRUE(d_model->isLegalElimination(x, p));
}

/* ---- Evaluation ---- */

TEST_F(TheoryModelTest, ConstantsAndBoundVariablesEvaluateToThemselves)
{
  Node v = sortValue(d_u, 3);
  Node bv = NodeManager::mkBoundVar("z", d_u);
  EXPECT_EQ(d_model->getValue(v), v);
  EXPECT_EQ(d_model->getValue(bv), bv);
}

TEST_F(TheoryModelTest, ApplicationsUseTheFunctionValue)
{
  Node f = var("f", d_fType);
  Node a = var("a", d_u);
  Node v0 = sortValue(d_u, 0);
  Node v1 = sortValue(d_u, 1);
  ASSERT_TRUE(d_model->assertEquality(a, a, true));
  d_model->assertEquality(a, var("a2", d_u), true);
  d_model->assignRepresentative(d_model->getRepresentative(a), v0, true);
  /* f = lambda x. ite(x = v0, v1, v0) */
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node lam =
      NodeManager::mkNode(kind::LAMBDA, d_nm->mkNode(kind::BOUND_VAR_LIST, x),
                          NodeManager::mkNode(kind::ITE, eq(x, v0), v1, v0));
  d_model->assignFunctionValue(f, lam);
  EXPECT_EQ(d_model->getValue(apply(f, {a})), v1);
  EXPECT_EQ(d_model->getValue(apply(f, {apply(f, {a})})), v0);
  EXPECT_EQ(d_model->getValue(f), lam);
  /* Evaluating twice gives the identical node from the cache. */
  Node ffa = apply(f, {apply(f, {a})});
  EXPECT_EQ(d_model->getValue(ffa), d_model->getValue(ffa));
}

TEST_F(TheoryModelTest, FunctionWithoutValueGetsTheDefaultLambda)
{
  Node g = var("g", d_gType);
  Node v = d_model->getValue(g);
  ASSERT_EQ(v.getKind(), kind::LAMBDA);
  EXPECT_EQ(v[0].getNumChildren(), 2u);
  EXPECT_EQ(v[1], sortValue(d_u, 0));
  Node a = var("a", d_u);
  EXPECT_EQ(d_model->getValue(apply(g, {a, a})), sortValue(d_u, 0));
}

TEST_F(TheoryModelTest, UnknownTermsOfAFirstClassTypeGetTheFirstValue)
{
  Node a = var("a", d_u);
  EXPECT_EQ(d_model->getValue(a), sortValue(d_u, 0));
  /* Held by the engine but without chosen value: evaluated through its
   * representative. */
  Node b = var("b", d_u);
  d_model->assertEquality(b, var("c", d_u), true);
  EXPECT_EQ(d_model->getValue(b), sortValue(d_u, 0));
}

TEST_F(TheoryModelTest, UnevaluatedKindsStandForThemselves)
{
  Node bv = NodeManager::mkBoundVar("z", d_u);
  Node q = var("q", d_pType);
  Node fa = d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, bv),
                         apply(q, {bv}));
  d_model->addUnevaluatedKind(kind::FORALL);
  EXPECT_EQ(d_model->getValue(fa), fa);
}

TEST_F(TheoryModelTest, CardinalityConstraintsCountRepresentatives)
{
  TypeNode u2 = d_nm->mkSort("U2");
  auto card = [&](uint32_t bound)
  {
    Node op = d_nm->mkConst(CardinalityConstraint(u2, Integer(bound)));
    return d_nm->mkNode(kind::CARDINALITY_CONSTRAINT, {op});
  };
  /* A sort absent from the representative set counts 1. */
  EXPECT_EQ(d_model->getValue(card(1)), tt());
  d_model->reset();
  for (uint32_t i = 0; i < 3; ++i)
  {
    d_model->getRepSet().add(u2, sortValue(u2, i));
  }
  EXPECT_EQ(d_model->getValue(card(2)), ff());
  EXPECT_EQ(d_model->getValue(card(3)), tt());
}

TEST_F(TheoryModelTest, ModelValueTests)
{
  Node f = var("f", d_fType);
  Node a = var("a", d_u);
  Node v0 = sortValue(d_u, 0);
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node lam = NodeManager::mkNode(kind::LAMBDA,
                                 d_nm->mkNode(kind::BOUND_VAR_LIST, x), x);
  struct Case
  {
    Node d_term;
    bool d_value;
  };
  std::vector<Case> cases{
      {v0, true},
      {tt(), true},
      {lam, true},
      {d_nm->mkNode(kind::PI), true},
      {a, false},
      /* Rewrites to true: not in rewritten form. */
      {eq(v0, v0), false},
      /* In rewritten form, but a part is not a value. */
      {apply(f, {v0}), false},
      /* In rewritten form and every part (the operator included) a value. */
      {apply(lam, {a}), false},
      {d_nm->mkNode(kind::ITE, var("p", d_bool), v0, sortValue(d_u, 1)), false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(d_model->isModelValue(c.d_term), c.d_value) << c.d_term;
    /* The answer is stored on the term. */
    EXPECT_EQ(d_model->isModelValue(c.d_term), c.d_value) << c.d_term;
  }
  EXPECT_TRUE(TheoryModel::isAtomicValue(lam));
  EXPECT_FALSE(TheoryModel::isAtomicValue(apply(f, {v0})));
}

TEST_F(TheoryModelTest, DeepTermsEvaluateWithoutRecursion)
{
  Node f = var("f", d_fType);
  Node x = NodeManager::mkBoundVar("x", d_u);
  d_model->assignFunctionValue(
      f, NodeManager::mkNode(kind::LAMBDA,
                             d_nm->mkNode(kind::BOUND_VAR_LIST, x), x));
  Node t = var("a", d_u);
  for (int i = 0; i < 20000; ++i) t = apply(f, {t});
  EXPECT_EQ(d_model->getValue(t), sortValue(d_u, 0));
  EXPECT_FALSE(d_model->isModelValue(t));
}

class SemiEvaluatedModelTest : public ModelFixture
{
 protected:
  void SetUp() override
  {
    d_opts.write_theory().assignFunctionValues = false;
    init();
  }
};

TEST_F(SemiEvaluatedModelTest, ApplicationsAreLookedUpAmongClasses)
{
  /* Without function values APPLY_UF is semi-evaluated: f(b) takes the
   * value of the class of f(a) when a and b have the same value. */
  Node f = var("f", d_fType);
  Node a = var("a", d_u);
  Node b = var("b", d_u);
  Node c = var("c", d_u);
  Node v0 = sortValue(d_u, 0);
  Node v1 = sortValue(d_u, 1);
  Node fa = apply(f, {a});
  ASSERT_TRUE(d_model->assertEquality(fa, v1, true));
  ASSERT_TRUE(d_model->assertEquality(a, v0, true));
  ASSERT_TRUE(d_model->assertEquality(b, v0, false));
  ASSERT_TRUE(d_model->assertEquality(c, var("c2", d_u), true));
  d_model->assignRepresentative(d_model->getRepresentative(b), v0, true);
  d_model->assignRepresentative(d_model->getRepresentative(c), v1, true);
  EXPECT_EQ(d_model->getValue(apply(f, {b})), v1);
  /* No class applies f to v1: the first value of the type. */
  EXPECT_EQ(d_model->getValue(apply(f, {c})), v0);
}

}  // namespace
}  // namespace quzo::internal::theory::test
