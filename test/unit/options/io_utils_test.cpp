/* Print settings on streams: slots, thread defaults and scopes. */
#include "options/io_utils.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <thread>

#include "util/result.h"

namespace quzo::internal::options::ioutils
{
namespace
{

/** Restores the thread defaults that a test changes. */
class PrintSettings : public ::testing::Test
{
 protected:
  void TearDown() override
  {
    setDefaultDagThresh(1);
    setDefaultNodeDepth(-1);
    setDefaultOutputLanguage(Language::LANG_AUTO);
    setDefaultPrintArithLitToken(false);
  }
};

TEST_F(PrintSettings, UnsetStreamsFollowTheThreadDefault)
{
  std::ostringstream a, b;
  EXPECT_EQ(getDagThresh(a), 1);
  EXPECT_EQ(getNodeDepth(a), -1);
  EXPECT_EQ(getOutputLanguage(a), Language::LANG_AUTO);
  EXPECT_EQ(getModelUninterpPrint(a), ModelUninterpPrintMode::NONE);
  EXPECT_FALSE(getPrintSkolemDefinitions(a));
  applyDagThresh(b, 7);
  setDefaultDagThresh(0);
  EXPECT_EQ(getDagThresh(a), 0);
  EXPECT_EQ(getDagThresh(b), 7);
}

TEST_F(PrintSettings, ValuesRoundTripThroughTheSlot)
{
  std::ostringstream s;
  for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{5}, int64_t{-1023},
                    int64_t{-1025}, std::numeric_limits<int64_t>::max(),
                    std::numeric_limits<int64_t>::min()})
  {
    applyNodeDepth(s, v);
    EXPECT_EQ(getNodeDepth(s), v);
  }
  // -1024 is the one value the encoding cannot hold: it reads as unset.
  setDefaultNodeDepth(3);
  applyNodeDepth(s, -1024);
  EXPECT_EQ(getNodeDepth(s), 3);
  applyPrintArithLitToken(s, false);
  setDefaultPrintArithLitToken(true);
  EXPECT_FALSE(getPrintArithLitToken(s));
  applyOutputLanguage(s, Language::LANG_SYGUS_V2);
  EXPECT_EQ(getOutputLanguage(s), Language::LANG_SYGUS_V2);
  applyModelUninterpPrint(s, ModelUninterpPrintMode::DT);
  EXPECT_EQ(getModelUninterpPrint(s), ModelUninterpPrintMode::DT);
}

TEST_F(PrintSettings, ScopeRestoresAppliedAndUnsetSettings)
{
  std::ostringstream s;
  applyDagThresh(s, 5);
  {
    Scope scope(s);
    applyDagThresh(s, 0);
    applyOutputLanguage(s, Language::LANG_AST);
    EXPECT_EQ(getDagThresh(s), 0);
  }
  EXPECT_EQ(getDagThresh(s), 5);
  // Settings unset before the scope are unset again: the stream follows
  // later changes of the thread defaults.
  EXPECT_EQ(getOutputLanguage(s), Language::LANG_AUTO);
  setDefaultOutputLanguage(Language::LANG_SMTLIB_V2_6);
  setDefaultNodeDepth(9);
  setDefaultDagThresh(0);
  EXPECT_EQ(getOutputLanguage(s), Language::LANG_SMTLIB_V2_6);
  EXPECT_EQ(getNodeDepth(s), 9);
  EXPECT_EQ(getDagThresh(s), 5);
  // Nested scopes unwind to the same state.
  {
    Scope outer(s);
    applyNodeDepth(s, 2);
    {
      Scope inner(s);
      applyNodeDepth(s, 4);
      applyOutputLanguage(s, Language::LANG_AST);
    }
    EXPECT_EQ(getNodeDepth(s), 2);
    EXPECT_EQ(getOutputLanguage(s), Language::LANG_SMTLIB_V2_6);
  }
  setDefaultNodeDepth(11);
  EXPECT_EQ(getNodeDepth(s), 11);
}

TEST_F(PrintSettings, ThreadDefaultsArePerThread)
{
  setDefaultDagThresh(0);
  int64_t seen = -5;
  std::thread t(
      [&seen]
      {
        std::ostringstream s;
        seen = getDagThresh(s);
      });
  t.join();
  EXPECT_EQ(seen, 1);
  std::ostringstream s;
  EXPECT_EQ(getDagThresh(s), 0);
}

TEST_F(PrintSettings, ResultsFollowTheOutputLanguage)
{
  Result r(Result::UNKNOWN, UnknownExplanation::INCOMPLETE);
  std::ostringstream plain, smt, sygus;
  applyOutputLanguage(smt, Language::LANG_SMTLIB_V2_6);
  applyOutputLanguage(sygus, Language::LANG_SYGUS_V2);
  plain << r;
  smt << r;
  sygus << r;
  EXPECT_EQ(smt.str(), "unknown");
  EXPECT_EQ(sygus.str(), "unknown");
  EXPECT_NE(plain.str(), "unknown");
}

}  // namespace
}  // namespace quzo::internal::options::ioutils
