/* Results and synthesis results: reading, equality and printed forms. */
#include <gtest/gtest.h>

#include <sstream>

#include "support/exception.h"
#include "util/result.h"
#include "util/synth_result.h"

namespace quzo::internal
{
namespace
{

using UE = UnknownExplanation;

TEST(Result, Defaults)
{
  Result r;
  EXPECT_EQ(r.getStatus(), Result::NONE);
  EXPECT_EQ(r.getUnknownExplanation(), UE::UNKNOWN_REASON);
  EXPECT_EQ(r.getInputName(), "");
  Result s(Result::SAT, "in.smt2");
  EXPECT_EQ(s.getUnknownExplanation(), UE::UNKNOWN_REASON);
  EXPECT_EQ(s.getInputName(), "in.smt2");
  // The explanation is kept whatever the status.
  EXPECT_EQ(Result(Result::SAT, UE::TIMEOUT).getUnknownExplanation(),
            UE::TIMEOUT);
}

TEST(Result, ReadsAnswerTexts)
{
  struct Case
  {
    const char* text;
    Result::Status status;
    UE explanation;
  };
  const Case cases[] = {
      {"sat", Result::SAT, UE::UNKNOWN_REASON},
      {"satisfiable", Result::SAT, UE::UNKNOWN_REASON},
      {"unsat", Result::UNSAT, UE::UNKNOWN_REASON},
      {"unsatisfiable", Result::UNSAT, UE::UNKNOWN_REASON},
      {"incomplete", Result::UNKNOWN, UE::INCOMPLETE},
      {"timeout", Result::UNKNOWN, UE::TIMEOUT},
      {"resourceout", Result::UNKNOWN, UE::RESOURCEOUT},
      {"memout", Result::UNKNOWN, UE::MEMOUT},
      {"interrupted", Result::UNKNOWN, UE::INTERRUPTED},
      {"unknown", Result::UNKNOWN, UE::UNKNOWN_REASON},
  };
  for (const Case& c : cases)
  {
    Result r(c.text, "f");
    EXPECT_EQ(r.getStatus(), c.status) << c.text;
    EXPECT_EQ(r.getUnknownExplanation(), c.explanation) << c.text;
    EXPECT_EQ(r.getInputName(), "f");
  }
  for (const char* bad : {"", "SAT", "sat ", "none", "valid"})
  {
    try
    {
      Result r(bad, "");
      ADD_FAILURE() << "accepted `" << bad << "'";
    }
    catch (const Exception& e)
    {
      EXPECT_EQ(e.getMessage(),
                std::string("expected satisfiability/entailment result, "
                            "instead got `") +
                    bad + "'");
    }
  }
}

TEST(Result, Equality)
{
  // Explanations count only for unknown results; names never count.
  EXPECT_EQ(Result(Result::SAT, UE::TIMEOUT, "a"), Result(Result::SAT, "b"));
  EXPECT_EQ(Result(Result::UNKNOWN, UE::TIMEOUT),
            Result(Result::UNKNOWN, UE::TIMEOUT, "x"));
  EXPECT_NE(Result(Result::UNKNOWN, UE::TIMEOUT),
            Result(Result::UNKNOWN, UE::MEMOUT));
  EXPECT_NE(Result(Result::SAT), Result(Result::UNSAT));
  EXPECT_FALSE(Result(Result::SAT) != Result(Result::SAT, UE::OTHER));
}

bool alwaysSmtLib(std::ostream&)
{
  return true;
}

TEST(Result, PrintedForms)
{
  struct Case
  {
    Result result;
    const char* detailed;
    const char* smtlib;
  };
  const Case cases[] = {
      {Result(), "none", "none"},
      {Result(Result::SAT), "sat", "sat"},
      {Result(Result::UNSAT, UE::TIMEOUT), "unsat", "unsat"},
      {Result(Result::UNKNOWN), "unknown", "unknown"},
      {Result(Result::UNKNOWN, UE::TIMEOUT), "unknown (TIMEOUT)", "unknown"},
      {Result(Result::UNKNOWN, UE::REQUIRES_FULL_CHECK),
       "unknown (REQUIRES_FULL_CHECK)", "unknown"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.result.toString(), c.detailed);
  }
  Result::setSmtLibStyleQuery(alwaysSmtLib);
  for (const Case& c : cases)
  {
    std::ostringstream os;
    os << c.result;
    EXPECT_EQ(os.str(), c.smtlib);
  }
  Result::setSmtLibStyleQuery(nullptr);
  EXPECT_EQ(Result(Result::UNKNOWN, UE::MEMOUT).toString(), "unknown (MEMOUT)");

  std::ostringstream os;
  os << Result::NONE << " " << Result::UNSAT << " " << Result::SAT << " "
     << Result::UNKNOWN << " " << UE::REQUIRES_CHECK_AGAIN << " "
     << UE::UNKNOWN_REASON << " " << static_cast<UE>(10);
  EXPECT_EQ(os.str(),
            "NONE UNSAT SAT UNKNOWN REQUIRES_CHECK_AGAIN UNKNOWN_REASON "
            "?UnknownExplanation?");
}

TEST(SynthResult, PrintedFormsAndEquality)
{
  struct Case
  {
    SynthResult result;
    const char* text;
  };
  const Case cases[] = {
      {SynthResult(), "(NONE)"},
      {SynthResult(SynthResult::SOLUTION), "(SOLUTION)"},
      {SynthResult(SynthResult::NO_SOLUTION), "(NO_SOLUTION)"},
      {SynthResult(SynthResult::UNKNOWN, UE::INCOMPLETE),
       "(UNKNOWN :unknown-explanation INCOMPLETE)"},
      // The explanation prints whatever the status.
      {SynthResult(SynthResult::SOLUTION, UE::OTHER),
       "(SOLUTION :unknown-explanation OTHER)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.toString(), c.text);
  // Printing ignores the SMT-LIB style of the stream.
  Result::setSmtLibStyleQuery(alwaysSmtLib);
  EXPECT_EQ(SynthResult(SynthResult::UNKNOWN, UE::TIMEOUT).toString(),
            "(UNKNOWN :unknown-explanation TIMEOUT)");
  Result::setSmtLibStyleQuery(nullptr);

  EXPECT_EQ(SynthResult(SynthResult::SOLUTION, UE::OTHER),
            SynthResult(SynthResult::SOLUTION));
  EXPECT_NE(SynthResult(SynthResult::UNKNOWN, UE::OTHER),
            SynthResult(SynthResult::UNKNOWN));
  EXPECT_NE(SynthResult(SynthResult::NONE), SynthResult(SynthResult::UNKNOWN));
}

}  // namespace
}  // namespace quzo::internal
