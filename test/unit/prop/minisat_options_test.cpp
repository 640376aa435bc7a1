/*
 * The SAT core's option descriptors: registration, argument parsing with
 * bounds (an error is an exception, never an exit) and usage lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "prop/minisat/core/options.h"
#include "support/exception.h"

namespace quzo::internal::Minisat
{
namespace
{

/** Restores every descriptor's value when the test ends. */
class OptionValues : public testing::Test
{
 protected:
  void SetUp() override
  {
    for (Option* o : optionRegistry())
    {
      if (auto* b = dynamic_cast<BoolOption*>(o))
        d_bools.push_back({b, b->value});
      if (auto* i = dynamic_cast<IntOption*>(o))
        d_ints.push_back({i, i->value});
      if (auto* d = dynamic_cast<DoubleOption*>(o))
        d_doubles.push_back({d, d->value});
    }
  }
  void TearDown() override
  {
    for (auto& [o, v] : d_bools) o->value = v;
    for (auto& [o, v] : d_ints) o->value = v;
    for (auto& [o, v] : d_doubles) o->value = v;
  }
  std::vector<std::pair<BoolOption*, bool>> d_bools;
  std::vector<std::pair<IntOption*, int32_t>> d_ints;
  std::vector<std::pair<DoubleOption*, double>> d_doubles;
};

TEST_F(OptionValues, RegistryHoldsEveryDescriptorInOrder)
{
  std::vector<std::string> core, simp;
  for (Option* o : optionRegistry())
  {
    (std::string(o->category) == "CORE" ? core : simp).push_back(o->name);
  }
  EXPECT_EQ(core, (std::vector<std::string>{
                      "var-decay", "cla-decay", "rnd-freq", "rnd-seed",
                      "ccmin-mode", "phase-saving", "rnd-init", "luby",
                      "rfirst", "rinc", "gc-frac"}));
  EXPECT_EQ(simp, (std::vector<std::string>{"asymm", "rcheck", "grow", "cl-lim",
                                            "sub-lim", "simp-gc-frac"}));
}

TEST_F(OptionValues, ParseArguments)
{
  struct Case
  {
    const char* option;
    const char* arg;
    bool taken;
    bool error;
  };
  const Case cases[] = {
      {"luby", "-no-luby", true, false},
      {"luby", "-luby", true, false},
      {"luby", "-lubyx", false, false},
      {"luby", "-no-lub", false, false},
      {"rfirst", "-rfirst=0", false, true},
      {"rfirst", "-rfirst=2147483647", true, false},
      {"rfirst", "-rfirst=2147483648", false, true},
      {"rfirst", "-rfirst=abc", false, true},
      {"rfirst", "-rfirstx=5", false, false},
      {"rnd-freq", "-rnd-freq=1", true, false},
      {"rnd-freq", "-rnd-freq=0", true, false},
      {"var-decay", "-var-decay=1", false, true},
      {"var-decay", "-var-decay=0", false, true},
      {"var-decay", "-var-decay=0.5", true, false},
      {"grow", "-grow=-5", true, false},
  };
  for (const Case& c : cases)
  {
    Option* o = findOption(c.option);
    ASSERT_NE(o, nullptr) << c.option;
    if (c.error)
    {
      EXPECT_THROW(o->parseArgument(c.arg), Exception) << c.arg;
    }
    else
    {
      EXPECT_EQ(o->parseArgument(c.arg), c.taken) << c.arg;
    }
  }
  EXPECT_EQ(static_cast<IntOption*>(findOption("grow"))->value, -5);
  EXPECT_TRUE(static_cast<BoolOption*>(findOption("luby"))->value);
  try
  {
    findOption("rfirst")->parseArgument("-rfirst=0");
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(e.getMessage(),
              "ERROR! value <0> is too small for option \"rfirst\".");
  }
}

TEST_F(OptionValues, UsageLines)
{
  struct Case
  {
    const char* option;
    const char* line;
  };
  const Case cases[] = {
      {"rfirst", "  -rfirst       = <int32>  [   1 .. imax] (default: 25)\n"},
      {"grow", "  -grow         = <int32>  [imin .. imax] (default: 0)\n"},
      {"luby", "  -luby, -no-luby                         (default: on)\n"},
      {"var-decay",
       "  -var-decay    = <double> (   0 ..    1) (default: 0.95)\n"},
  };
  for (const Case& c : cases)
  {
    testing::internal::CaptureStderr();
    findOption(c.option)->printUsage();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

}  // namespace
}  // namespace quzo::internal::Minisat
