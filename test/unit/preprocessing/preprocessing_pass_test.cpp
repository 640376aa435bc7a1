/*
 * The pass base (naming, timer, verbose line, results and exceptions) and
 * the pass registry (names, creation, placeholders, per-thread instances).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass.h"
#include "preprocessing/preprocessing_pass_registry.h"
#include "preprocessing_test_helper.h"
#include "support/exception.h"
#include "util/statistics_registry.h"

namespace quzo::internal::preprocessing
{
namespace
{

/** Appends a to the pipeline, or throws, as it is told. */
class ScriptedPass : public PreprocessingPass
{
 public:
  ScriptedPass(PreprocessingPassContext* ctx, const std::string& name)
      : PreprocessingPass(ctx, name)
  {
  }
  bool d_throw = false;
  bool d_timerRanInside = false;
  Node d_append;

 protected:
  PreprocessingPassResult applyInternal(AssertionPipeline* ap) override
  {
    const StatisticBaseValue* timer =
        statisticsRegistry().get("preprocessing::" + getName());
    d_timerRanInside =
        static_cast<const StatisticTimerValue*>(timer)->isRunning();
    if (d_throw) throw Exception("pass failed");
    ap->push_back(d_append);
    return ap->isInConflict() ? PreprocessingPassResult::CONFLICT
                              : PreprocessingPassResult::NO_CONFLICT;
  }
};

class PreprocessingPassVerboseTest : public PreprocessingTest
{
 protected:
  PreprocessingPassVerboseTest() : PreprocessingTest(verbosityTwo) {}
};

TEST_F(PreprocessingTest, PassRunsItsWorkUnderItsTimer)
{
  AssertionPipeline ap(*d_env);
  ScriptedPass pass(d_ctx.get(), "scripted");
  EXPECT_EQ(pass.getName(), "scripted");
  pass.d_append = d_a;
  EXPECT_EQ(pass.apply(&ap), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_TRUE(pass.d_timerRanInside);
  pass.d_append = d_false;
  EXPECT_EQ(pass.apply(&ap), PreprocessingPassResult::CONFLICT);
  EXPECT_EQ(ap.getAssertions(), std::vector<Node>{d_false});

  const auto* timer = static_cast<const StatisticTimerValue*>(
      d_env->getStatisticsRegistry().get("preprocessing::scripted"));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->isRunning());
  // An exception passes through and stops the timer on the way.
  pass.d_throw = true;
  EXPECT_THROW(pass.apply(&ap), Exception);
  EXPECT_FALSE(timer->isRunning());
  // A second pass of the same name shares the statistic.
  ScriptedPass again(d_ctx.get(), "scripted");
  again.d_append = d_a;
  again.apply(&ap);
  EXPECT_TRUE(again.d_timerRanInside);
  EXPECT_EQ(d_env->getStatisticsRegistry().get("preprocessing::scripted"),
            timer);
}

TEST_F(PreprocessingTest, PassPrintsNothingBelowVerbosityTwo)
{
  AssertionPipeline ap(*d_env);
  ScriptedPass pass(d_ctx.get(), "quiet");
  pass.d_append = d_a;
  testing::internal::CaptureStderr();
  pass.apply(&ap);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(PreprocessingPassVerboseTest, PassPrintsItsNameBeforeRunning)
{
  AssertionPipeline ap(*d_env);
  ScriptedPass pass(d_ctx.get(), "loud");
  pass.d_throw = true;
  testing::internal::CaptureStderr();
  EXPECT_THROW(pass.apply(&ap), Exception);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud...\n");
}

const std::vector<std::string> kAllPasses = {
    "ackermann",
    "apply-substs",
    "bool-to-bv",
    "bv-eager-atoms",
    "bv-gauss",
    "bv-intro-pow2",
    "bv-to-bool",
    "bv-to-int",
    "ext-rew-pre",
    "ff-bitsum",
    "ff-disjunctive-bit",
    "foreign-theory-rewrite",
    "fun-def-fmf",
    "global-negate",
    "ho-elim",
    "int-to-bv",
    "ite-removal",
    "ite-simp",
    "learned-rewrite",
    "miplib-trick",
    "nl-ext-purify",
    "non-clausal-simp",
    "pseudo-boolean-processor",
    "quantifiers-preprocess",
    "real-to-int",
    "rewrite",
    "sep-skolem-emp",
    "sort-inference",
    "static-learning",
    "static-rewrite",
    "strings-eager-pp",
    "sygus-infer",
    "synth-rr",
    "theory-preprocess",
    "unconstrained-simplifier",
};

TEST(PreprocessingPassRegistry, ListsEveryPassSorted)
{
  PreprocessingPassRegistry& reg = PreprocessingPassRegistry::getInstance();
  EXPECT_EQ(reg.getAvailablePasses(), kAllPasses);
  EXPECT_TRUE(reg.hasPass("bool-to-bv"));
  for (const char* bad : {"", "bool-to-bv ", "Rewrite", "bool_to_bv"})
  {
    EXPECT_FALSE(reg.hasPass(bad)) << bad;
  }
}

TEST_F(PreprocessingTest, RegistryCreatesEveryPassUnderItsName)
{
  PreprocessingPassRegistry& reg = PreprocessingPassRegistry::getInstance();
  // As the preprocessing driver does: one pass of every name, in sorted
  // order, each owned by the caller.
  std::vector<std::unique_ptr<PreprocessingPass>> passes;
  for (const std::string& name : reg.getAvailablePasses())
  {
    passes.emplace_back(reg.createPass(d_ctx.get(), name));
    ASSERT_NE(passes.back(), nullptr) << name;
    EXPECT_EQ(passes.back()->getName(), name);
    EXPECT_NE(d_env->getStatisticsRegistry().get("preprocessing::" + name),
              nullptr)
        << name;
  }
  std::unique_ptr<PreprocessingPass> second(
      reg.createPass(d_ctx.get(), "apply-substs"));
  EXPECT_NE(second.get(), passes[1].get());
}

TEST_F(PreprocessingTest, PlaceholderPassesRefuseToRunAndNameThemselves)
{
  PreprocessingPassRegistry& reg = PreprocessingPassRegistry::getInstance();
  AssertionPipeline ap(*d_env);
  ap.push_back(d_a);
  // The passes that have an implementation, from the pass table.
  const std::set<std::string> built{
#define QUZO_BUILT_NAME_BUILT(name) name,
#define QUZO_BUILT_NAME_PLACEHOLDER(name)
#define QUZO_PREPROCESSING_PASS(Class, name, status) \
  QUZO_BUILT_NAME_##status(name)
#include "preprocessing/preprocessing_passes.def"
#undef QUZO_PREPROCESSING_PASS
#undef QUZO_BUILT_NAME_PLACEHOLDER
#undef QUZO_BUILT_NAME_BUILT
  };
  for (const std::string& name : reg.getAvailablePasses())
  {
    if (built.count(name) > 0) continue;
    std::unique_ptr<PreprocessingPass> pass(reg.createPass(d_ctx.get(), name));
    try
    {
      pass->apply(&ap);
      ADD_FAILURE() << name << " ran without an implementation";
    }
    catch (const Exception& e)
    {
      EXPECT_NE(e.getMessage().find("\"" + name + "\""), std::string::npos)
          << e.getMessage();
    }
    EXPECT_EQ(ap.getAssertions(), std::vector<Node>{d_a}) << name;
  }
}

TEST_F(PreprocessingTest, UnknownPassNameIsAnException)
{
  PreprocessingPassRegistry& reg = PreprocessingPassRegistry::getInstance();
  try
  {
    delete reg.createPass(d_ctx.get(), "no-such-pass");
    ADD_FAILURE() << "an unknown name made a pass";
  }
  catch (const Exception& e)
  {
    EXPECT_NE(e.getMessage().find("no-such-pass"), std::string::npos);
  }
}

TEST(PreprocessingPassRegistry, OneRegistryPerThread)
{
  PreprocessingPassRegistry* mine = &PreprocessingPassRegistry::getInstance();
  EXPECT_EQ(&PreprocessingPassRegistry::getInstance(), mine);
  PreprocessingPassRegistry* theirs = nullptr;
  size_t theirCount = 0;
  std::thread t(
      [&]
      {
        theirs = &PreprocessingPassRegistry::getInstance();
        theirCount = theirs->getAvailablePasses().size();
      });
  t.join();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(theirCount, kAllPasses.size());
}

}  // namespace
}  // namespace quzo::internal::preprocessing
