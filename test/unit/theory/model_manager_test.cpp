/*
 * The model manager driven through a theory engine with scripted theories:
 * what goes into a build, at most one build per reset, the Boolean
 * variables, post-processing, and the resource limits around a build.
 */
#include <gtest/gtest.h>

#include "theory/combination_engine.h"
#include "theory/engine_test_helper.h"
#include "theory/model_test_rewriter.h"
#include "theory/theory_model.h"
#include "theory/uf/equality_engine.h"
#include "util/resource_manager.h"

namespace quzo::internal::theory::test
{
namespace
{

class ModelManagerTest : public ::testing::Test
{
 protected:
  /** An engine for logic with scripted UF and arithmetic theories whose
   * model contributions are the tests' to choose. */
  void init(const std::string& logic,
            const std::function<void(Options&)>& setOptions = {})
  {
    d_h = std::make_unique<EngineHarness>(
        logic, std::set<TheoryId>{THEORY_UF, THEORY_ARITH},
        [&](Options& o)
        {
          o.write_smt().produceModels = true;
          if (setOptions) setOptions(o);
        });
    d_h->finishInit();
    d_rewriter.registerWith(d_h->env().getRewriter());
    d_u = d_h->d_nm->mkSort("U");
  }
  CombinationEngine& ce() { return *d_h->te().getCombinationEngine(); }
  TheoryModel* model() { return d_h->te().getModel(); }
  Node var(const std::string& name, const TypeNode& t)
  {
    return d_h->d_nm->mkVar(name, t, true);
  }

  std::unique_ptr<EngineHarness> d_h;
  ModelTestRewriter d_rewriter;
  TypeNode d_u;
};

TEST_F(ModelManagerTest, BuildsOncePerReset)
{
  init("QF_UF");
  int calls = 0;
  Node a = var("a", d_u), b = var("b", d_u);
  d_h->th(THEORY_UF).d_onCollectModelInfo = [&](TheoryModel* m)
  {
    ++calls;
    return m->assertEquality(a, b, false);
  };
  EXPECT_EQ(model()->getEqualityEngine()->getName(), "DefaultModel::ee");
  ce().resetModel();
  ASSERT_TRUE(d_h->te().buildModel());
  EXPECT_TRUE(d_h->te().buildModel());
  EXPECT_EQ(calls, 1);
  EXPECT_NE(model()->getValue(a), model()->getValue(b));
  /* A reset empties the model's engine before the next build. */
  ce().resetModel();
  d_h->th(THEORY_UF).d_onCollectModelInfo = [&](TheoryModel*)
  {
    ++calls;
    return true;
  };
  ASSERT_TRUE(d_h->te().buildModel());
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(model()->hasTerm(a));
}

TEST_F(ModelManagerTest, OnlyTheoriesOfTheLogicContribute)
{
  init("QF_UF");
  bool arithAsked = false;
  d_h->th(THEORY_ARITH).d_onCollectModelInfo = [&](TheoryModel*)
  {
    arithAsked = true;
    return true;
  };
  ce().resetModel();
  ASSERT_TRUE(d_h->te().buildModel());
  EXPECT_FALSE(arithAsked);
}

TEST_F(ModelManagerTest, AFailingTheoryFailsTheBuildUntilTheNextReset)
{
  init("QF_UFLIA");
  bool arithAsked = false;
  d_h->th(THEORY_UF).d_onCollectModelInfo = [&](TheoryModel*) { return false; };
  d_h->th(THEORY_ARITH).d_onCollectModelInfo = [&](TheoryModel*)
  {
    arithAsked = true;
    return true;
  };
  ce().resetModel();
  EXPECT_FALSE(d_h->te().buildModel());
  EXPECT_FALSE(arithAsked);
  EXPECT_FALSE(d_h->te().buildModel());
  /* Post-processing after a failed build does nothing. */
  ce().postProcessModel(false);
  EXPECT_EQ(d_h->th(THEORY_UF).d_postProcessed, 0);
}

TEST_F(ModelManagerTest, BooleanVariablesTakeTheirSatValues)
{
  init("QF_UF");
  TypeNode b = d_h->d_nm->booleanType();
  Node p = var("p", b), q = var("q", b), r = var("r", b);
  d_h->d_pe.assign(p, true);
  d_h->d_pe.assign(q, false);
  d_h->d_pe.d_literals.insert(r);
  ce().resetModel();
  ASSERT_TRUE(d_h->te().buildModel());
  Node t = d_h->d_nm->mkConst(true), f = d_h->d_nm->mkConst(false);
  EXPECT_EQ(model()->getValue(p), t);
  EXPECT_EQ(model()->getValue(q), f);
  /* Unassigned means false. */
  EXPECT_EQ(model()->getValue(r), f);
}

TEST_F(ModelManagerTest, PostProcessingFollowsASuccessfulBuild)
{
  init("QF_UF");
  ce().postProcessModel(false);
  EXPECT_EQ(d_h->th(THEORY_UF).d_postProcessed, 0);
  ce().resetModel();
  ASSERT_TRUE(d_h->te().buildModel());
  ce().postProcessModel(false);
  EXPECT_EQ(d_h->th(THEORY_UF).d_postProcessed, 1);
}

TEST_F(ModelManagerTest, NoPostProcessingWithoutProduceModels)
{
  init("QF_UF", [](Options& o) { o.write_smt().produceModels = false; });
  ce().resetModel();
  ASSERT_TRUE(d_h->te().buildModel());
  ce().postProcessModel(false);
  EXPECT_EQ(d_h->th(THEORY_UF).d_postProcessed, 0);
}

TEST_F(ModelManagerTest, LimitsAreBackAsTheyWereAfterABuild)
{
  init("QF_UF");
  ResourceManager* rm = d_h->env().getResourceManager();
  for (bool before : {true, false})
  {
    rm->setEnabled(before);
    bool during = !before;
    d_h->th(THEORY_UF).d_onCollectModelInfo = [&](TheoryModel*)
    {
      during = rm->isEnabled();
      return true;
    };
    ce().resetModel();
    ASSERT_TRUE(d_h->te().buildModel());
    EXPECT_FALSE(during);
    EXPECT_EQ(rm->isEnabled(), before);
  }
  /* Also when an exception leaves the build. */
  rm->setEnabled(true);
  d_h->th(THEORY_UF).d_onCollectModelInfo = [&](TheoryModel*) -> bool
  { throw Exception("stop"); };
  ce().resetModel();
  EXPECT_THROW(d_h->te().buildModel(), Exception);
  EXPECT_TRUE(rm->isEnabled());
}

}  // namespace
}  // namespace quzo::internal::theory::test
