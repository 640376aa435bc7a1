/* Setting and reading options by name: names, parsing, ranges, messages. */
#include "options/options_by_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <type_traits>

#include "options/io_utils.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "support/output.h"

namespace quzo::internal::options
{
namespace
{

/**
 * Fresh options; the process-wide state that setting options by name
 * touches is restored after each test (process_state_helper.cpp).
 */
class ByName : public ::testing::Test
{
 protected:
  /** The message of the OptionException that setting raises, or "". */
  std::string setError(const std::string& name, const std::string& value)
  {
    try
    {
      set(d_opts, name, value);
    }
    catch (const OptionException& e)
    {
      return e.getMessage();
    }
    return "";
  }

  Options d_opts;
};

TEST_F(ByName, NamesAreSortedDistinctAndComplete)
{
  std::vector<std::string> names = getNames();
  ASSERT_EQ(names.size(), 520u);
  EXPECT_TRUE(std::adjacent_find(names.begin(), names.end(),
                                 [](const std::string& a, const std::string& b)
                                 { return !(a < b); }) == names.end());
  for (const char* n : {"seed", "random-seed", "partition", "partition-check",
                        "check", "check-abducts", "maxCutsInContext",
                        "abstract-values", "write-partitions-to"})
  {
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), n)) << n;
  }
  auto pos = [&names](const char* n)
  { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(pos("partition"), pos("partition-check"));
  EXPECT_LT(pos("check"), pos("check-abducts"));
}

TEST_F(ByName, EveryOptionAcceptsItsOwnValue)
{
  size_t readable = 0;
  for (const std::string& name : getNames())
  {
    std::string value;
    try
    {
      value = get(d_opts, name);
    }
    catch (const OptionException& e)
    {
      EXPECT_EQ(
          e.getMessage(),
          "Error in option parsing: Ungettable option key or setting: " + name);
      continue;
    }
    ++readable;
    EXPECT_NO_THROW(set(d_opts, name, value)) << name << " = " << value;
    EXPECT_EQ(get(d_opts, name), value) << name;
  }
  // Every name but those of the five options without a value.
  EXPECT_EQ(readable, getNames().size() - 5);
}

TEST_F(ByName, AliasesReachTheirOption)
{
  set(d_opts, "random-frequency", "0.5");
  EXPECT_EQ(get(d_opts, "random-freq"), "0.500000");
  EXPECT_TRUE(d_opts.prop.randomFreqWasSetByUser);
  set(d_opts, "random-seed", "42");
  EXPECT_EQ(d_opts.driver.seed, 42u);
  set(d_opts, "interactive-mode", "false");
  EXPECT_EQ(get(d_opts, "produce-assertions"), "false");
  set(d_opts, "partition", "heap-cube");
  EXPECT_EQ(get(d_opts, "partition-strategy"), "heap-cube");
}

TEST_F(ByName, ValuesParseByKind)
{
  set(d_opts, "produce-models", "true");
  EXPECT_EQ(get(d_opts, "produce-models"), "true");
  for (const char* v : {"12", " 12", "+12", "\t12"})
  {
    set(d_opts, "rlimit", v);
    EXPECT_EQ(d_opts.base.rlimit, 12u) << v;
  }
  set(d_opts, "rlimit", "18446744073709551615");
  EXPECT_EQ(get(d_opts, "rlimit"), "18446744073709551615");
  set(d_opts, "verbosity", "-9223372036854775808");
  EXPECT_EQ(get(d_opts, "verbosity"), "-9223372036854775808");
  set(d_opts, "expr-depth", "-1");
  set(d_opts, "restart-int-inc", "1e1");
  EXPECT_EQ(get(d_opts, "restart-int-inc"), "10.000000");
  set(d_opts, "restart-int-inc", "0x1p-2");
  EXPECT_EQ(get(d_opts, "restart-int-inc"), "0.250000");
  set(d_opts, "bvand-integer-granularity", "8");
  set(d_opts, "force-logic", " QF_UF ");
  EXPECT_EQ(get(d_opts, "force-logic"), " QF_UF ");
  set(d_opts, "inst-when", "last-call");
  EXPECT_EQ(d_opts.quantifiers.instWhen, InstWhenMode::LAST_CALL);
  set(d_opts, "output-lang", "smt2");
  EXPECT_EQ(get(d_opts, "output-lang"), "LANG_SMTLIB_V2_6");
}

TEST_F(ByName, BadValuesAreRefusedWithExactMessages)
{
  const std::string p = "Error in option parsing: ";
  struct Case
  {
    const char* name;
    const char* value;
    std::string message;
  } cases[] = {
      {"produce-models", "TRUE",
       "Argument 'TRUE' for bool option produce-models is not a bool "
       "constant"},
      {"produce-models", "1",
       "Argument '1' for bool option produce-models is not a bool constant"},
      {"produce-models", "",
       "Argument '' for bool option produce-models is not a bool constant"},
      {"rlimit", "-5", "Argument '-5' for uint64_t option rlimit is negative"},
      {"rlimit", "1-", "Argument '1-' for uint64_t option rlimit is negative"},
      {"rlimit", "12x",
       "Argument '12x' for uint64_t option rlimit did parse only partially "
       "as uint64_t, leaving 'x'"},
      {"rlimit", "",
       "Argument '' for uint64_t option rlimit did not parse as "
       "uint64_t"},
      {"rlimit", "abc",
       "Argument 'abc' for uint64_t option rlimit did not "
       "parse as uint64_t"},
      {"rlimit", "18446744073709551616",
       "Argument '18446744073709551616' for uint64_t option rlimit did not "
       "parse as uint64_t"},
      {"verbosity", "9223372036854775808",
       "Argument '9223372036854775808' for int64_t option verbosity did not "
       "parse as int64_t"},
      {"verbosity", "3 ",
       "Argument '3 ' for int64_t option verbosity did parse only partially "
       "as int64_t, leaving ' '"},
      {"random-freq", "1e999",
       "Argument '1e999' for double option random-freq did not parse as "
       "double"},
      {"bvand-integer-granularity", "0",
       "bvand-integer-granularity = 0 is not a legal setting, value should be "
       "at least 1."},
      {"bvand-integer-granularity", "9",
       "bvand-integer-granularity = 9 is not a legal setting, value should be "
       "at most 8."},
      {"random-frequency", "1.5",
       "random-frequency = 1.5 is not a legal setting, value should be at "
       "most 1."},
      {"random-freq", "nan",
       "random-freq = nan is not a legal setting, value should be at least "
       "0."},
      {"deep-restart-factor", "1e9",
       "deep-restart-factor = 1e+09 is not a legal setting, value should be "
       "at most 1000."},
      {"expr-depth", "-2",
       "expr-depth = -2 is not a legal setting, value should be at least -1."},
      {"restart-int-base", "0",
       "restart-int-base = 0 is not a legal setting, value should be at "
       "least 1."},
      {"sat-random-seed", "2147483647",
       "sat-random-seed = 2147483647 is not a legal setting, value should be "
       "at most 2147483646."},
      {"strings-model-max-len", "2147483648",
       "strings-model-max-len = 2147483648 is not a legal setting, value "
       "should be at most 2147483647."},
      {"Produce-Models", "true",
       "Unrecognized option key or setting: Produce-Models"},
      {"no-produce-models", "true",
       "Unrecognized option key or setting: no-produce-models"},
      {"maxcutsincontext", "1",
       "Unrecognized option key or setting: maxcutsincontext"},
      {"decision-mode", "fast",
       "unknown option for --decision: `fast'.  Try --decision=help."},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(setError(c.name, c.value), p + c.message)
        << c.name << " = " << c.value;
  }
}

TEST_F(ByName, AFailedSetChangesNothing)
{
  set(d_opts, "bvand-integer-granularity", "4");
  EXPECT_NE(setError("bvand-integer-granularity", "9"), "");
  EXPECT_EQ(d_opts.smt.bvandIntegerGranularity, 4u);
  EXPECT_NE(setError("produce-proofs", "yes"), "");
  EXPECT_FALSE(d_opts.smt.produceProofs);
  EXPECT_FALSE(d_opts.smt.produceProofsWasSetByUser);
  EXPECT_NE(setError("in", "/no/such/dir/input.smt2"), "");
  EXPECT_EQ(get(d_opts, "in"), "stdin");
  EXPECT_FALSE(d_opts.base.inWasSetByUser);
}

TEST_F(ByName, ReadingFailsForUnknownAndValuelessOptions)
{
  for (const char* n : {"output", "quiet", "rweight", "trace", "verbose"})
  {
    try
    {
      get(d_opts, n);
      ADD_FAILURE() << n;
    }
    catch (const OptionException& e)
    {
      EXPECT_EQ(e.getMessage(),
                std::string("Error in option parsing: Ungettable option key "
                            "or setting: ") +
                    n);
    }
  }
  EXPECT_THROW(get(d_opts, "no-such-option"), OptionException);
  set(d_opts, "verbose", "false");
  EXPECT_EQ(get(d_opts, "verbosity"), "1");
  EXPECT_FALSE(d_opts.base.verbosityWasSetByUser);
}

/** The help text of a mode type; empty for other types. */
template <class T>
std::string_view helpOf()
{
  if constexpr (std::is_enum_v<T> && !std::is_same_v<T, Language>)
  {
    return ModeTable<T>::help;
  }
  else
  {
    return {};
  }
}

TEST_F(ByName, HelpTextsMarkTheInitialValueAsDefault)
{
  size_t marked = 0;
  auto check = [&](const char* name, std::string_view help)
  {
    std::string initial = get(d_opts, name);
    std::string mark = "\n+ " + initial + " (default)\n";
    if (help.find(" (default)\n") == std::string_view::npos) return;
    ++marked;
    EXPECT_NE(help.find(mark), std::string_view::npos) << name;
  };
#define QUZO_OPTION(module, field, name, Kind, Type, initial, minimum, \
                    maximum, category, step)                           \
  check(name, helpOf<Type>());
#include "options/all_options.def"
  // 90 mode options with a field, five of whose help texts mark no default.
  EXPECT_EQ(marked, 85u);
}

TEST_F(ByName, ModeHelpIsAnOptionError)
{
  try
  {
    set(d_opts, "sat-solver", "help");
    FAIL() << "help returned";
  }
  catch (const OptionHelpException& e)
  {
    EXPECT_EQ(e.getHelpText(),
              "\n  CDCL(T) SAT solver backend.\n"
              "Available modes for --sat-solver are:\n");
  }
  EXPECT_FALSE(d_opts.prop.satSolverWasSetByUser);
}

TEST_F(ByName, PrinterOptionsSetTheThreadDefaults)
{
  std::ostringstream s;
  EXPECT_EQ(ioutils::getDagThresh(s), 1);
  set(d_opts, "dag-thresh", "0");
  EXPECT_EQ(ioutils::getDagThresh(s), 0);
  set(d_opts, "expr-depth", "5");
  EXPECT_EQ(ioutils::getNodeDepth(s), 5);
  EXPECT_NE(setError("dag-thresh", "-1"), "");
  EXPECT_EQ(ioutils::getDagThresh(s), 0);
  set(d_opts, "output-language", "sygus");
  EXPECT_EQ(ioutils::getOutputLanguage(s), Language::LANG_SYGUS_V2);
}

TEST_F(ByName, StreamOptions)
{
  set(d_opts, "out", "--");
  EXPECT_EQ(get(d_opts, "out"), "stdout");
  set(d_opts, "err", "stdout");
  EXPECT_EQ(get(d_opts, "err"), "stdout");
  EXPECT_EQ(&d_opts.base.err.getStream(), &std::cout);
  set(d_opts, "filesystem-access", "false");
  std::string path = ::testing::TempDir() + "quzo_refused_out";
  EXPECT_EQ(setError("regular-output-channel", path),
            "Error in option parsing: Cannot open file: `" + path +
                "': file-system access is disabled (filesystem-access is "
                "false)");
  EXPECT_EQ(get(d_opts, "out"), "stdout");
  // Once off, file-system access stays off.
  EXPECT_EQ(setError("filesystem-access", "true"),
            "Error in option parsing: option `filesystem-access' cannot be "
            "turned on again once it is false");
  set(d_opts, "filesystem-access", "false");
  EXPECT_FALSE(d_opts.parser.filesystemAccess);
  set(d_opts, "out", "stderr");
  EXPECT_EQ(get(d_opts, "out"), "stderr");
}

}  // namespace
}  // namespace quzo::internal::options
