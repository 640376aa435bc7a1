/*
 * The engine's state machine: modes after each event, the refusals of
 * non-incremental use, and the comparison with an announced status.
 */
#include "smt/solver_engine_state.h"

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "support/exception.h"
#include "util/synth_result.h"

namespace quzo::internal::test
{
namespace
{

using smt::SmtMode;
using smt::SolverEngineState;

class SolverEngineStateTest : public ::testing::Test
{
 protected:
  explicit SolverEngineStateTest(bool incremental = true)
  {
    Options opts;
    opts.write_base().incremental = incremental;
    d_env = std::make_unique<Env>(NodeManager::currentNodeManager(), &opts);
    d_state = std::make_unique<SolverEngineState>(*d_env);
  }
  std::string checkError(const Result& r)
  {
    d_state->notifyCheckSat();
    try
    {
      d_state->notifyCheckSatResult(r);
    }
    catch (const Exception& e)
    {
      return e.getMessage();
    }
    return "";
  }

  std::unique_ptr<Env> d_env;
  std::unique_ptr<SolverEngineState> d_state;
};

class NonIncrementalStateTest : public SolverEngineStateTest
{
 protected:
  NonIncrementalStateTest() : SolverEngineStateTest(false) {}
};

TEST_F(SolverEngineStateTest, ModesFollowTheEvents)
{
  EXPECT_EQ(d_state->getMode(), SmtMode::START);
  EXPECT_FALSE(d_state->isQueryMade());
  struct Step
  {
    Result d_result;
    SmtMode d_mode;
  };
  const Step steps[] = {
      {Result(Result::SAT), SmtMode::SAT},
      {Result(Result::UNSAT), SmtMode::UNSAT},
      {Result(Result::UNKNOWN, UnknownExplanation::TIMEOUT),
       SmtMode::SAT_UNKNOWN},
      {Result(), SmtMode::SAT_UNKNOWN},
  };
  for (const Step& s : steps)
  {
    d_state->notifyCheckSat();
    EXPECT_EQ(d_state->getMode(), SmtMode::ASSERT);
    d_state->notifyCheckSatResult(s.d_result);
    EXPECT_EQ(d_state->getMode(), s.d_mode) << s.d_result;
    EXPECT_EQ(d_state->getStatus(), s.d_result);
  }
  EXPECT_TRUE(d_state->isQueryMade());
  d_state->notifyDeclaration();
  EXPECT_EQ(d_state->getMode(), SmtMode::ASSERT);
  d_state->notifyGetAbduct(true);
  EXPECT_EQ(d_state->getMode(), SmtMode::ABDUCT);
  d_state->notifyGetInterpol(true);
  EXPECT_EQ(d_state->getMode(), SmtMode::INTERPOL);
  d_state->notifyFindSynth(true);
  EXPECT_EQ(d_state->getMode(), SmtMode::FIND_SYNTH);
  d_state->notifyFindSynth(false);
  EXPECT_EQ(d_state->getMode(), SmtMode::ASSERT);
  d_state->notifyCheckSynthResult(SynthResult(SynthResult::SOLUTION));
  EXPECT_EQ(d_state->getMode(), SmtMode::SYNTH);
  d_state->notifyCheckSynthResult(SynthResult(SynthResult::NO_SOLUTION));
  EXPECT_EQ(d_state->getMode(), SmtMode::ASSERT);
  d_state->notifyUserPush();
  d_state->notifyUserPop();
  EXPECT_EQ(d_state->getMode(), SmtMode::ASSERT);
  EXPECT_FALSE(d_state->isFullyInited());
  d_state->markFinishInit();
  EXPECT_TRUE(d_state->isFullyInited());
}

TEST_F(SolverEngineStateTest, AnnouncedStatusIsCompared)
{
  d_state->notifyExpectedStatus("sat");
  EXPECT_EQ(checkError(Result(Result::UNSAT)),
            "Expected result sat but got unsat");
  // The answer is recorded, the mode and the announcement stay.
  EXPECT_EQ(d_state->getStatus(), Result(Result::UNSAT));
  EXPECT_EQ(d_state->getMode(), SmtMode::ASSERT);
  // The stale announcement is still compared with the next answer.
  EXPECT_EQ(checkError(Result(Result::UNSAT)),
            "Expected result sat but got unsat");
  EXPECT_EQ(checkError(Result(Result::SAT)), "");
  // Cleared by the agreeing answer.
  EXPECT_EQ(checkError(Result(Result::UNSAT)), "");
  // Unknown on either side never disagrees.
  d_state->notifyExpectedStatus("unknown");
  EXPECT_EQ(checkError(Result(Result::SAT)), "");
  d_state->notifyExpectedStatus("unsatisfiable");
  EXPECT_EQ(
      checkError(Result(Result::UNKNOWN, UnknownExplanation::RESOURCEOUT)),
      "");
  EXPECT_EQ(d_state->getMode(), SmtMode::SAT_UNKNOWN);
  // Text that is no result is refused and changes nothing.
  EXPECT_THROW(d_state->notifyExpectedStatus("maybe"), Exception);
  EXPECT_EQ(checkError(Result(Result::SAT)), "");
}

TEST_F(NonIncrementalStateTest, OneQueryAndNoUserLevels)
{
  d_state->notifyCheckSat();
  d_state->notifyCheckSatResult(Result(Result::SAT));
  const std::string multiple =
      "Cannot make multiple queries unless incremental solving is enabled "
      "(try --incremental)";
  try
  {
    d_state->notifyCheckSat();
    FAIL();
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(e.getMessage(), multiple);
  }
  EXPECT_EQ(d_state->getMode(), SmtMode::SAT);
  try
  {
    d_state->notifyUserPush();
    FAIL();
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Cannot push when not solving incrementally (use "
              "--incremental)");
  }
  try
  {
    d_state->notifyUserPop();
    FAIL();
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Cannot pop when not solving incrementally (use --incremental)");
  }
}

TEST_F(NonIncrementalStateTest, CheckSynthCountsAsAQuery)
{
  d_state->notifyCheckSynthResult(SynthResult(SynthResult::UNKNOWN));
  EXPECT_THROW(d_state->notifyCheckSat(), ModalException);
}

}  // namespace
}  // namespace quzo::internal::test
