/* Option handlers: related options, channels, languages, printing. */
#include "options/option_handlers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "options/io_utils.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "options/options_by_name.h"
#include "support/configuration.h"
#include "support/output.h"

namespace quzo::internal::options
{
namespace
{

/** Fresh options; the process-wide channels and print defaults are restored
 * after each test (process_state_helper.cpp). */
class Handlers : public ::testing::Test
{
 protected:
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

  static std::string fileContents(const std::string& path)
  {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  Options d_opts;
  const std::string p = "Error in option parsing: ";
};

TEST_F(Handlers, VerbosityMovesTheWarningChannel)
{
  set(d_opts, "quiet", "true");
  set(d_opts, "quiet", "false");
  EXPECT_EQ(get(d_opts, "verbosity"), "-2");
  EXPECT_FALSE(d_opts.base.verbosityWasSetByUser);
  EXPECT_FALSE(WarningChannel.isOn());
  set(d_opts, "verbose", "true");
  set(d_opts, "verbose", "true");
  EXPECT_EQ(d_opts.base.verbosity, 0);
  EXPECT_EQ(WarningChannel.d_os, &std::cerr);
  set(d_opts, "verbosity", "-1");
  EXPECT_FALSE(WarningChannel.isOn());
  EXPECT_NE(setError("quiet", "yes"), "");
  EXPECT_EQ(d_opts.base.verbosity, -1);
}

TEST_F(Handlers, QuietAndVerboseStopAtTheEndsOfTheRange)
{
  set(d_opts, "verbosity", "-9223372036854775808");
  set(d_opts, "quiet", "true");
  EXPECT_EQ(d_opts.base.verbosity, INT64_MIN);
  EXPECT_FALSE(WarningChannel.isOn());
  set(d_opts, "verbosity", "9223372036854775807");
  set(d_opts, "verbose", "true");
  EXPECT_EQ(d_opts.base.verbosity, INT64_MAX);
}

TEST_F(Handlers, ErrStreamPointsTheChannels)
{
  namespace fs = std::filesystem;
  std::string path =
      (fs::temp_directory_path() / ("quzo_err_" + std::to_string(::getpid())))
          .string();
  {
    Options o;
    set(o, "diagnostic-output-channel", path);
    EXPECT_EQ(WarningChannel.d_os, &o.base.err.getStream());
    EXPECT_EQ(TraceChannel.d_os, &o.base.err.getStream());
  }
  // The options are gone; the channels still write to the open file.
  WarningChannel.getStream() << "late warning" << std::flush;
  EXPECT_EQ(fileContents(path), "late warning");
  // verbosity 0 goes back to standard error even though err named a file.
  set(d_opts, "verbosity", "0");
  EXPECT_EQ(WarningChannel.d_os, &std::cerr);
  // A silenced warning channel stays silenced; the trace channel follows.
  set(d_opts, "verbosity", "-1");
  set(d_opts, "err", "stdout");
  EXPECT_FALSE(WarningChannel.isOn());
  EXPECT_EQ(TraceChannel.d_os, &std::cout);
  std::filesystem::remove(path);
}

TEST_F(Handlers, StatsOptionsImplyEachOther)
{
  set(d_opts, "stats-all", "true");
  EXPECT_TRUE(d_opts.base.stats);
  EXPECT_FALSE(d_opts.base.statsWasSetByUser);
  set(d_opts, "stats", "false");
  EXPECT_FALSE(d_opts.base.statsAll);
  EXPECT_TRUE(d_opts.base.statsAllWasSetByUser);
  set(d_opts, "stats-internal", "false");
  EXPECT_FALSE(d_opts.base.stats);
}

TEST_F(Handlers, StrictParsingSetsTheParsingMode)
{
  set(d_opts, "parsing-mode", "lenient");
  set(d_opts, "strict-parsing", "false");
  EXPECT_EQ(get(d_opts, "parsing-mode"), "lenient");
  set(d_opts, "strict-parsing", "true");
  EXPECT_EQ(get(d_opts, "parsing-mode"), "strict");
  set(d_opts, "strict-parsing", "false");
  EXPECT_EQ(get(d_opts, "parsing-mode"), "default");
}

TEST_F(Handlers, InputLanguageSetsAnUnsetOutputLanguage)
{
  std::ostringstream s;
  set(d_opts, "lang", "smt2");
  EXPECT_EQ(get(d_opts, "lang"), "LANG_SMTLIB_V2_6");
  EXPECT_EQ(get(d_opts, "output-lang"), "LANG_SMTLIB_V2_6");
  EXPECT_FALSE(d_opts.printer.outputLangWasSetByUser);
  EXPECT_EQ(ioutils::getOutputLanguage(s), Language::LANG_SMTLIB_V2_6);
  set(d_opts, "output-lang", "ast");
  set(d_opts, "input-language", "sygus2");
  EXPECT_EQ(get(d_opts, "output-lang"), "LANG_AST");
  EXPECT_EQ(get(d_opts, "lang"), "LANG_SYGUS_V2");
}

TEST_F(Handlers, LanguageErrors)
{
  EXPECT_EQ(setError("lang", "ast"),
            p + "Language LANG_AST is not allowed for lang");
  EXPECT_EQ(setError("input-language", "LANG_AST"),
            p + "Language LANG_AST is not allowed for input-language");
  EXPECT_EQ(get(d_opts, "lang"), "LANG_AUTO");
  EXPECT_EQ(
      setError("lang", "smt3"),
      p + "Error in lang: " + p + "unknown language `smt3'\nTry --lang help");
  testing::internal::CaptureStdout();
  std::string error = setError("output-lang", "help");
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(error, p + "help is not a valid language");
  EXPECT_EQ(printed.rfind("\nLanguages currently supported as arguments to "
                          "the -L / --lang option:\n",
                          0),
            0u);
  EXPECT_NE(printed.find("\n  sygus | sygus2                 SyGuS version "
                         "2.0\n\n"),
            std::string::npos);
  std::string last =
      "\n  ast                            internal format (simple syntax "
      "trees)\n\n";
  ASSERT_GT(printed.size(), last.size());
  EXPECT_EQ(printed.substr(printed.size() - last.size()), last);
  EXPECT_FALSE(d_opts.printer.outputLangWasSetByUser);
}

TEST_F(Handlers, SatSolverChoices)
{
  EXPECT_EQ(setError("bv-sat-solver", "cryptominisat"),
            p + "option `bv-sat-solver' requires a CryptoMiniSat build of "
                "quzo; this binary was not built with CryptoMiniSat support");
  EXPECT_EQ(setError("bv-sat-solver", "kissat"),
            p + "option `bv-sat-solver' requires a Kissat build of quzo; this "
                "binary was not built with Kissat support");
  set(d_opts, "bv-solver", "bitblast-internal");
  set(d_opts, "bv-sat-solver", "cadical");
  EXPECT_TRUE(d_opts.bv.bvToBool);
  EXPECT_FALSE(d_opts.bv.bvToBoolWasSetByUser);
  set(d_opts, "bv-to-bool", "false");
  set(d_opts, "bitblast", "lazy");
  EXPECT_EQ(setError("bv-sat-solver", "cadical"),
            p + "CaDiCaL does not support lazy bit-blasting.\n"
                "Try --bv-sat-solver=minisat");
  set(d_opts, "bv-sat-solver", "minisat");
  set(d_opts, "bitblast", "eager");
  set(d_opts, "bv-sat-solver", "cadical");
  EXPECT_FALSE(d_opts.bv.bvToBool);  // set by the user

  std::string cadical = setError("sat-solver", "cadical");
  EXPECT_EQ(cadical.rfind(p + "option `sat-solver': the CaDiCaL back end", 0),
            0u)
      << cadical;
  EXPECT_NE(cadical.find("external-propagator"), std::string::npos);
  EXPECT_EQ(get(d_opts, "sat-solver"), "minisat");
}

TEST_F(Handlers, CollectingOptions)
{
  set(d_opts, "output", "inst");
  set(d_opts, "output", "inst");
  set(d_opts, "output", "none");
  EXPECT_EQ(d_opts.base.outputTagSet.count(), 2u);
  EXPECT_TRUE(d_opts.base.outputTagSet.test(0));
  EXPECT_TRUE(d_opts.base.outputTagSet.test(1));
  EXPECT_EQ(setError("output", "insts"),
            p + "unknown option for --output: `insts'.  Try --output=help.");
  set(d_opts, "rweight", "SatConflictStep=2");
  set(d_opts, "rweight", "not checked");
  EXPECT_EQ(d_opts.base.resourceWeights,
            (std::vector<std::string>{"SatConflictStep=2", "not checked"}));
}

TEST_F(Handlers, TraceTags)
{
  ASSERT_FALSE(Configuration::isTracingBuild());
  for (const char* v : {"help", "arith", "*"})
  {
    EXPECT_EQ(setError("trace", v),
              p + "trace tags not available in non-tracing builds");
  }
  EXPECT_EQ(setError("show-trace-tags", "true"),
            p + "trace tags not available in non-tracing build");
  set(d_opts, "show-trace-tags", "false");
  std::vector<std::string> tags = {"arith", "arith-cong", "bv", "xarith"};
  EXPECT_EQ(OptionHandlers::matchTraceTags("arith*", tags),
            (std::vector<std::string>{"arith", "arith-cong"}));
  EXPECT_EQ(OptionHandlers::matchTraceTags("*arith", tags),
            (std::vector<std::string>{"arith", "xarith"}));
  EXPECT_EQ(OptionHandlers::matchTraceTags("bv", tags),
            std::vector<std::string>{"bv"});
  EXPECT_TRUE(OptionHandlers::matchTraceTags("ar", tags).empty());
  EXPECT_TRUE(OptionHandlers::matchTraceTags("(*", tags).empty());
}

TEST_F(Handlers, InformationOptionsPrint)
{
  testing::internal::CaptureStdout();
  set(d_opts, "show-config", "true");
  set(d_opts, "copyright", "true");
  set(d_opts, "show-config", "false");
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.rfind(Configuration::about() + "\nversion       : " +
                              Configuration::getVersionString() +
                              "\nscm           : no\n\nlibrary       : ",
                          0),
            0u)
      << printed;
  for (const char* line : {"\nstatistics    : yes\n", "\nassertions    : no\n",
                           "\ncompetition   : no\n", "\ngmp           : yes\n",
                           "\npoly          : no\n", "\neditline      : no\n"})
  {
    EXPECT_NE(printed.find(line), std::string::npos) << line;
  }
  EXPECT_NE(printed.find(Configuration::copyright() + "\n"), std::string::npos);

  namespace fs = std::filesystem;
  std::string path = (fs::temp_directory_path() /
                      ("quzo_version_" + std::to_string(::getpid())))
                         .string();
  set(d_opts, "out", path);
  set(d_opts, "version", "true");
  d_opts.base.out.getStream().flush();
  EXPECT_EQ(fileContents(path), Configuration::about() + "\n");
  fs::remove(path);
}

}  // namespace
}  // namespace quzo::internal::options
