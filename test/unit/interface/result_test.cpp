/*
 * Result and SynthResult: predicates, equality, hashing and text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "interface/quzo_result.h"
#include "options/io_utils.h"
#include "options/language.h"
#include "util/result.h"
#include "util/synth_result.h"

namespace quzo::test
{
namespace
{

using IResult = internal::Result;
using ISynth = internal::SynthResult;
using IExpl = internal::UnknownExplanation;
namespace ioutils = internal::options::ioutils;

/** Restores the thread's default output language after a test. */
class ResultTest : public ::testing::Test
{
 protected:
  void TearDown() override
  {
    ioutils::setDefaultOutputLanguage(internal::Language::LANG_AUTO);
  }
};

TEST_F(ResultTest, NullResults)
{
  Result null;
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(null.isSat() || null.isUnsat() || null.isUnknown());
  EXPECT_EQ(null, Result());
  EXPECT_EQ(null.getUnknownExplanation(), UnknownExplanation::UNKNOWN_REASON);
  EXPECT_EQ(null.toString(), "none");
  EXPECT_NE(null, Result(IResult(IResult::SAT)));
  SynthResult snull;
  EXPECT_TRUE(snull.isNull());
  EXPECT_EQ(snull.toString(), "(NONE)");
  EXPECT_EQ(snull, SynthResult());
}

TEST_F(ResultTest, EqualityAndHashFollowStatusAndUnknownExplanation)
{
  Result sat1(IResult(IResult::SAT, IExpl::TIMEOUT, "a"));
  Result sat2(IResult(IResult::SAT, IExpl::MEMOUT, "b"));
  EXPECT_EQ(sat1, sat2);
  EXPECT_EQ(std::hash<Result>()(sat1), std::hash<Result>()(sat2));
  Result timeout(IResult(IResult::UNKNOWN, IExpl::TIMEOUT));
  Result memout(IResult(IResult::UNKNOWN, IExpl::MEMOUT));
  EXPECT_NE(timeout, memout);
  EXPECT_TRUE(timeout != memout);
  EXPECT_EQ(timeout.getUnknownExplanation(), UnknownExplanation::TIMEOUT);
  EXPECT_EQ(sat1.getUnknownExplanation(), UnknownExplanation::TIMEOUT);
  EXPECT_NE(std::hash<Result>()(timeout), std::hash<Result>()(memout));
  EXPECT_NE(std::hash<Result>()(sat1),
            std::hash<Result>()(Result(IResult(IResult::UNSAT))));

  SynthResult sol1(ISynth(ISynth::SOLUTION));
  SynthResult sol2(ISynth(ISynth::SOLUTION, IExpl::INCOMPLETE));
  EXPECT_TRUE(sol1.hasSolution());
  EXPECT_EQ(sol1, sol2);
  /* Equal results hash alike, although their texts differ. */
  EXPECT_NE(sol1.toString(), sol2.toString());
  EXPECT_EQ(std::hash<SynthResult>()(sol1), std::hash<SynthResult>()(sol2));
  EXPECT_NE(SynthResult(ISynth(ISynth::UNKNOWN, IExpl::TIMEOUT)),
            SynthResult(ISynth(ISynth::UNKNOWN, IExpl::OTHER)));
}

TEST_F(ResultTest, TextFollowsTheThreadsOutputLanguage)
{
  Result timeout(IResult(IResult::UNKNOWN, IExpl::TIMEOUT));
  EXPECT_EQ(timeout.toString(), "unknown (TIMEOUT)");
  EXPECT_EQ(Result(IResult(IResult::UNKNOWN)).toString(), "unknown");
  EXPECT_EQ(Result(IResult(IResult::UNSAT, IExpl::TIMEOUT)).toString(),
            "unsat");
  /* The target stream's own language does not matter. */
  std::stringstream ss;
  ioutils::applyOutputLanguage(ss, internal::Language::LANG_SMTLIB_V2_6);
  ss << timeout;
  EXPECT_EQ(ss.str(), "unknown (TIMEOUT)");
  ioutils::setDefaultOutputLanguage(internal::Language::LANG_SMTLIB_V2_6);
  EXPECT_EQ(timeout.toString(), "unknown");

  EXPECT_EQ(SynthResult(ISynth(ISynth::SOLUTION)).toString(), "(SOLUTION)");
  EXPECT_EQ(SynthResult(ISynth(ISynth::UNKNOWN, IExpl::INCOMPLETE)).toString(),
            "(UNKNOWN :unknown-explanation INCOMPLETE)");
  EXPECT_EQ(SynthResult(ISynth(ISynth::NO_SOLUTION)).toString(),
            "(NO_SOLUTION)");
}

TEST_F(ResultTest, CopiesShareTheirResult)
{
  auto first = std::make_unique<Result>(IResult(IResult::SAT));
  Result copy = *first;
  first.reset();
  EXPECT_TRUE(copy.isSat());
}

}  // namespace
}  // namespace quzo::test
