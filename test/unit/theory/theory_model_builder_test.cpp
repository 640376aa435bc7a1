/*
 * The model builder over hand-built equality engine states: values of
 * classes, value completion, function values and the self-check; and a
 * randomised check that every literal a consistent engine state holds is
 * true in the built model.
 */
#include <random>

#include "theory/model_test_fixture.h"
#include "theory/theory_model_builder.h"

namespace quzo::internal::theory::test
{
namespace
{

class TheoryModelBuilderTest : public ModelFixture
{
 protected:
  void SetUp() override { init(); }
  /** Makes the builder once the options are final. */
  TheoryEngineModelBuilder& builder()
  {
    if (d_builder == nullptr)
    {
      d_builder = std::make_unique<TheoryEngineModelBuilder>(*d_env);
    }
    return *d_builder;
  }
  /** Asserts the literals into the theory's engine, copies its classes into
   * the model and builds it. */
  bool buildFrom(const std::vector<Node>& lits)
  {
    for (const Node& l : lits) assertTheory(l);
    EXPECT_TRUE(d_theoryEe->consistent());
    if (!d_model->assertEqualityClasses(d_theoryEe.get(), nullptr))
    {
      return false;
    }
    return builder().build(d_model.get());
  }
  /** Every literal is true in the model, and the self-check is silent. */
  void expectSatisfied(const std::vector<Node>& lits)
  {
    for (const Node& l : lits)
    {
      EXPECT_EQ(d_model->getValue(l), tt()) << l;
    }
    EXPECT_NO_THROW(builder().debugCheckModel(d_model.get()));
  }

  std::unique_ptr<TheoryEngineModelBuilder> d_builder;
};

TEST_F(TheoryModelBuilderTest, DistinctClassesOfASortGetDistinctValues)
{
  Node a = var("a", d_u), b = var("b", d_u), c = var("c", d_u);
  Node d = var("d", d_u), e = var("e", d_u);
  std::vector<Node> lits{eq(a, b), eq(c, d).notNode(), eq(a, c).notNode()};
  ASSERT_TRUE(buildFrom(lits));
  /* e is not in the model: its classes are a = b, c, d. */
  Node va = d_model->getValue(a);
  EXPECT_TRUE(va.isConst());
  EXPECT_EQ(d_model->getValue(b), va);
  std::set<Node> values{va, d_model->getValue(c), d_model->getValue(d)};
  EXPECT_EQ(values.size(), 3u);
  EXPECT_EQ(d_model->getRepSet().getNumReps(d_u), 3u);
  EXPECT_TRUE(d_model->getValue(e).isConst());
  expectSatisfied(lits);
}

TEST_F(TheoryModelBuilderTest, ClassesKeepTheirConstantsAndFreshValuesAvoidThem)
{
  Node a = var("a", d_u), b = var("b", d_u), c = var("c", d_u);
  Node v0 = sortValue(d_u, 0), v1 = sortValue(d_u, 1);
  std::vector<Node> lits{eq(a, v1), eq(b, c).notNode(), eq(b, a).notNode()};
  ASSERT_TRUE(buildFrom(lits));
  EXPECT_EQ(d_model->getValue(a), v1);
  /* The open classes b and c take fresh values in enumeration order,
   * skipping v1. */
  std::set<Node> open{d_model->getValue(b), d_model->getValue(c)};
  EXPECT_EQ(open, (std::set<Node>{v0, sortValue(d_u, 2)}));
  expectSatisfied(lits);
}

TEST_F(TheoryModelBuilderTest, FunctionValuesSatisfyCongruence)
{
  Node f = var("f", d_fType), g = var("g", d_gType), p = var("p", d_pType);
  Node a = var("a", d_u), b = var("b", d_u);
  Node fa = apply(f, {a}), fb = apply(f, {b}), ffa = apply(f, {fa});
  std::vector<Node> lits{eq(ffa, a),
                         eq(fa, b).notNode(),
                         apply(p, {fa}),
                         apply(p, {a}).notNode(),
                         eq(apply(g, {a, b}), fb),
                         eq(fb, a).notNode()};
  ASSERT_TRUE(buildFrom(lits));
  for (const Node& h : {f, g, p})
  {
    EXPECT_TRUE(d_model->hasFunctionValue(h)) << h;
    EXPECT_EQ(d_model->getValue(h).getKind(), kind::LAMBDA);
  }
  expectSatisfied(lits);
}

TEST_F(TheoryModelBuilderTest, BooleanClassesTakeTruthValues)
{
  Node p = var("p", d_pType), q = var("q", d_bool), r = var("r", d_bool);
  Node a = var("a", d_u);
  std::vector<Node> lits{apply(p, {a}), q.notNode()};
  for (const Node& l : lits) assertTheory(l);
  ASSERT_TRUE(d_model->assertEqualityClasses(d_theoryEe.get(), nullptr));
  /* A Boolean class without truth value is an open class of a finite
   * type: it gets the first value of the type. */
  ASSERT_TRUE(d_model->assertEquality(r, var("s", d_bool), true));
  ASSERT_TRUE(builder().build(d_model.get()));
  EXPECT_EQ(d_model->getValue(r), ff());
  expectSatisfied(lits);
}

TEST_F(TheoryModelBuilderTest, BlockedTypeIsUnblockedByAForcedAssignment)
{
  /* The class of ite(q, x, y) can only be evaluated once q, x and y have
   * values; its type is blocked until a forced pass gives x a value. */
  Node q = var("q", d_bool), x = var("x", d_u), y = var("y", d_u);
  Node ite = d_nm->mkNode(kind::ITE, q, x, y);
  Node z = var("z", d_u);
  ASSERT_TRUE(d_model->assertEquality(ite, ite, true));
  d_modelEe->addTermInternal(ite);
  ASSERT_TRUE(d_model->assertEquality(z, var("w", d_u), false));
  ASSERT_TRUE(builder().build(d_model.get()));
  Node vq = d_model->getValue(q);
  Node expected = vq == tt() ? d_model->getValue(x) : d_model->getValue(y);
  EXPECT_TRUE(expected.isConst());
  EXPECT_EQ(d_model->getValue(ite), expected);
  EXPECT_NO_THROW(builder().debugCheckModel(d_model.get()));
}

TEST_F(TheoryModelBuilderTest, UnevaluableClassWithoutOtherWayFailsTheBuild)
{
  /* The class of x and a quantified formula is assignable through x but
   * marked evaluable through the formula, which never evaluates to a value:
   * evaluable classes are never given an enumerated value, so the build
   * fails after one forced pass. */
  Node x = var("x", d_bool);
  Node z = NodeManager::mkBoundVar("z", d_u);
  Node fa = d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, z),
                         apply(var("p", d_pType), {z}));
  ASSERT_TRUE(d_model->assertEquality(x, fa, true));
  EXPECT_FALSE(builder().build(d_model.get()));
}

TEST_F(TheoryModelBuilderTest, SelfCheckCatchesAWrongModel)
{
  Node f = var("f", d_fType);
  Node a = var("a", d_u), b = var("b", d_u);
  std::vector<Node> lits{eq(apply(f, {a}), b), eq(a, b).notNode()};
  ASSERT_TRUE(buildFrom(lits));
  /* Before anything is evaluated, replace f's value by a constant function
   * that misses f(a) = b. */
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node wrong =
      NodeManager::mkNode(kind::LAMBDA, d_nm->mkNode(kind::BOUND_VAR_LIST, x),
                          d_model->getValue(a));
  d_model->assignFunctionValue(f, wrong);
  try
  {
    builder().debugCheckModel(d_model.get());
    ADD_FAILURE() << "the self-check accepted a wrong model";
  }
  catch (const ModelCheckException& e)
  {
    std::string msg = e.what();
    EXPECT_NE(msg.find("val == rep"), std::string::npos) << msg;
    EXPECT_NE(msg.find("Failed representative check:"), std::string::npos);
  }
}

class FunctionValueModeTest
    : public ModelFixture,
      public ::testing::WithParamInterface<options::DefaultFunctionValueMode>
{
};

TEST_P(FunctionValueModeTest, DefaultValueFollowsTheMode)
{
  d_opts.write_theory().defaultFunctionValueMode = GetParam();
  d_opts.write_theory().condenseFunctionValues = false;
  init();
  TheoryEngineModelBuilder builder(*d_env);
  Node f = var("f", d_fType), h = var("h", d_fType);
  Node a = var("a", d_u), b = var("b", d_u), c = var("c", d_u);
  Node v2 = sortValue(d_u, 2), v5 = sortValue(d_u, 5), v7 = sortValue(d_u, 7);
  /* f(a) = 5 and then f(b) = 7 in recording order. */
  ASSERT_TRUE(d_model->assertEquality(a, v2, true));
  ASSERT_TRUE(d_model->assertEquality(apply(f, {a}), v5, true));
  ASSERT_TRUE(d_model->assertEquality(apply(f, {b}), v7, true));
  ASSERT_TRUE(d_model->assertEquality(c, apply(h, {c}), true));
  ASSERT_TRUE(builder.build(d_model.get()));
  Node fv = d_model->getValue(f);
  ASSERT_EQ(fv.getKind(), kind::LAMBDA);
  EXPECT_EQ(fv[0][0].getName(), "_arg_1");
  /* The value of f at a value no application covers. */
  Node other = sortValue(d_u, 9);
  Node atOther = d_model->getValue(apply(f, {other}));
  switch (GetParam())
  {
    case options::DefaultFunctionValueMode::FIRST:
      EXPECT_EQ(atOther, v7);
      break;
    case options::DefaultFunctionValueMode::FIRST_ENUM:
      EXPECT_EQ(atOther, sortValue(d_u, 0));
      break;
    case options::DefaultFunctionValueMode::HOLE:
      EXPECT_EQ(atOther.getKind(), kind::SKOLEM);
      /* The same hole for every function of the range type. */
      EXPECT_EQ(d_model->getValue(apply(h, {other})), atOther);
      break;
  }
  EXPECT_EQ(d_model->getValue(apply(f, {a})), v5);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FunctionValueModeTest,
    ::testing::Values(options::DefaultFunctionValueMode::FIRST,
                      options::DefaultFunctionValueMode::FIRST_ENUM,
                      options::DefaultFunctionValueMode::HOLE));

TEST_F(ModelFixture, FunctionValuesOffLeavesFunctionsWithoutValue)
{
  d_opts.write_theory().assignFunctionValues = false;
  init();
  TheoryEngineModelBuilder builder(*d_env);
  Node f = var("f", d_fType), a = var("a", d_u);
  ASSERT_TRUE(d_model->assertEquality(apply(f, {a}), a, true));
  ASSERT_TRUE(builder.build(d_model.get()));
  EXPECT_FALSE(d_model->hasFunctionValue(f));
  /* f(a) is still evaluated through its class. */
  EXPECT_EQ(d_model->getValue(apply(f, {a})), d_model->getValue(a));
}

TEST_F(ModelFixture, FiniteModelFindingBoundsSortsByTheirClassCount)
{
  d_opts.write_quantifiers().finiteModelFind = true;
  init();
  TheoryEngineModelBuilder builder(*d_env);
  Node a = var("a", d_u), b = var("b", d_u);
  ASSERT_TRUE(d_model->assertEquality(a, b, false));
  ASSERT_TRUE(builder.build(d_model.get()));
  EXPECT_EQ(d_model->getRepSet().getNumReps(d_u), 2u);
  EXPECT_NE(d_model->getValue(a), d_model->getValue(b));
}

/* ---- Randomised: literals held by a consistent engine are true ---- */

class RandomModelTest : public TheoryModelBuilderTest,
                        public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(RandomModelTest, EveryHeldLiteralIsTrueInTheModel)
{
  std::mt19937 rng(GetParam());
  Node f = var("f", d_fType), g = var("g", d_gType), p = var("p", d_pType);
  std::vector<Node> terms;
  for (int i = 0; i < 5; ++i)
    terms.push_back(var("x" + std::to_string(i), d_u));
  terms.push_back(sortValue(d_u, 1));
  auto pick = [&](const std::vector<Node>& v)
  { return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)]; };
  for (int i = 0; i < 8; ++i)
  {
    terms.push_back(rng() % 2 ? apply(f, {pick(terms)})
                              : apply(g, {pick(terms), pick(terms)}));
  }
  std::vector<Node> kept;
  context::Context* ctx = d_env->getContext();
  for (int i = 0; i < 25; ++i)
  {
    Node atom =
        rng() % 4 == 0 ? apply(p, {pick(terms)}) : eq(pick(terms), pick(terms));
    Node lit = rng() % 3 == 0 ? atom.notNode() : atom;
    ctx->push();
    assertTheory(lit);
    if (d_theoryEe->consistent())
    {
      kept.push_back(lit);
      continue;
    }
    ctx->pop();
  }
  ASSERT_TRUE(d_model->assertEqualityClasses(d_theoryEe.get(), nullptr));
  ASSERT_TRUE(builder().build(d_model.get()));
  expectSatisfied(kept);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomModelTest, ::testing::Range(0u, 40u));

}  // namespace
}  // namespace quzo::internal::theory::test

namespace quzo::internal::theory::test
{
namespace
{

class HigherOrderModelTest : public ModelFixture
{
 protected:
  void SetUp() override { init("HO_UF"); }
};

TEST_F(HigherOrderModelTest, FunctionsGetIteChainsOverTheirApplications)
{
  TheoryEngineModelBuilder builder(*d_env);
  Node f = var("f", d_fType);
  Node a = var("a", d_u), b = var("b", d_u);
  Node fa = NodeManager::mkNode(kind::HO_APPLY, f, a);
  Node fb = NodeManager::mkNode(kind::HO_APPLY, f, b);
  ASSERT_TRUE(d_model->assertEquality(a, b, false));
  ASSERT_TRUE(d_model->assertEquality(fa, b, true));
  ASSERT_TRUE(d_model->assertEquality(fb, fb, true));
  d_modelEe->addTermInternal(fb);
  ASSERT_TRUE(builder.build(d_model.get()));
  Node va = d_model->getValue(a), vb = d_model->getValue(b);
  ASSERT_NE(va, vb);
  Node fv = d_model->getValue(f);
  ASSERT_EQ(fv.getKind(), kind::LAMBDA);
  /* The applications decide the value at their arguments. */
  EXPECT_EQ(d_model->getValue(fa), vb);
  EXPECT_EQ(d_model->getValue(apply(f, {a})), vb);
  EXPECT_EQ(d_model->getValue(apply(f, {b})), d_model->getValue(fb));
  EXPECT_NO_THROW(builder.debugCheckModel(d_model.get()));
}

}  // namespace
}  // namespace quzo::internal::theory::test
