/*
 * The command-line runner: its options, standard input, exit statuses, and
 * deeply nested input on a small stack.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "runner_process.h"

namespace quzo::test
{
namespace
{

/** Output and exit status of a shell command line. */
RunnerOutput shell(const std::string& cmd)
{
  RunnerOutput r;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) r.d_out.append(buf, n);
  int status = pclose(p);
  r.d_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const std::string kRunner = QUZO_RUNNER;

TEST(Runner, HelpVersionAndBadCommandLines)
{
  RunnerOutput help = shell(kRunner + " --help");
  EXPECT_EQ(help.d_status, 0);
  EXPECT_EQ(help.d_out.rfind("usage: quzo", 0), 0u) << help.d_out;
  RunnerOutput version = shell(kRunner + " --version");
  EXPECT_EQ(version.d_status, 0);
  EXPECT_EQ(version.d_out.rfind("quzo ", 0), 0u) << version.d_out;
  // An unknown option, a bad value, two files: status 2, nothing run.
  for (const char* args : {" --no-such-option=1 x.smt2",
                           " --produce-models=maybe x.smt2", " a.smt2 b.smt2"})
  {
    RunnerOutput r = shell(kRunner + args + " 2>&1");
    EXPECT_EQ(r.d_status, 2) << args << ": " << r.d_out;
  }
}

TEST(Runner, ReadsStandardInput)
{
  RunnerOutput r = shell(
      "printf '(set-logic QF_UF)(declare-fun p () Bool)(assert (not p))"
      "(check-sat)' | "
      + kRunner);
  EXPECT_EQ(r.d_status, 0);
  EXPECT_EQ(r.d_out, "sat\n");
  RunnerOutput dash = shell("printf '(echo \"x\")' | " + kRunner + " -");
  EXPECT_EQ(dash.d_out, "\"x\"\n");
}

TEST(Runner, MissingFileIsAnError)
{
  RunnerOutput r = shell(kRunner + " /nonexistent/x.smt2");
  EXPECT_EQ(r.d_status, 1);
  EXPECT_EQ(r.d_out,
            "(error \"Parse Error: Couldn't open file: /nonexistent/x.smt2\")\n");
}

TEST(Runner, OptionsComeBeforeTheFirstCommand)
{
  RunnerOutput r = runRunner(
      "(set-logic QF_UF)(declare-fun p () Bool)(check-sat)(get-value (p))",
      "--produce-models --print-success=false");
  EXPECT_EQ(r.d_status, 0);
  EXPECT_EQ(lines(r.d_out).size(), 2u) << r.d_out;
  EXPECT_EQ(lines(r.d_out)[0], "sat");
}

TEST(Runner, CommandLineOptionsSurviveReset)
{
  // Options of the command line stay in force across a reset; options set
  // by the input do not.
  RunnerOutput r = runRunner(
      "(set-logic QF_UF)(reset)(get-option :produce-models)"
      "(set-option :produce-models false)(get-option :produce-models)"
      "(reset)(get-option :produce-models)(set-logic QF_UF)"
      "(declare-fun p () Bool)(assert p)(check-sat)(get-value (p))",
      "--produce-models");
  EXPECT_EQ(r.d_status, 0);
  EXPECT_EQ(r.d_out, "true\nfalse\ntrue\nsat\n((p true))\n");
}

/** The contents of a file; empty when it cannot be read. */
std::string slurp(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Runner, OutputChannelsChangeBetweenCommands)
{
  // Each response goes to the channel in force after its command ran; the
  // stream of a replaced file channel is released.
  std::string a = "/tmp/quzo_channel_a_" + std::to_string(getpid());
  std::string b = "/tmp/quzo_channel_b_" + std::to_string(getpid());
  RunnerOutput r = runRunner(
      "(set-option :print-success true)(set-option :regular-output-channel \""
          + a + "\")(set-option :regular-output-channel \"" + b
          + "\")(echo \"x\")(set-option :regular-output-channel "
            "\"stdout\")(echo \"y\")",
      "");
  EXPECT_EQ(r.d_status, 0);
  EXPECT_EQ(r.d_out, "success\nsuccess\n\"y\"\n");
  EXPECT_EQ(slurp(a), "success\n");
  EXPECT_EQ(slurp(b), "success\n\"x\"\n");
  std::remove(a.c_str());
  std::remove(b.c_str());
  // Without file-system access no file is opened.
  RunnerOutput denied = runRunner(
      "(set-option :regular-output-channel \"" + a + "\")(echo \"z\")",
      "--filesystem-access=false");
  EXPECT_EQ(slurp(a), "");
  EXPECT_NE(denied.d_out.find("\"z\""), std::string::npos) << denied.d_out;
}

/** The pigeonhole problem of n + 1 pigeons in n holes (unsat, hard). */
std::string pigeonhole(int n)
{
  auto p = [](int i, int j) {
    return "p" + std::to_string(i) + "_" + std::to_string(j);
  };
  std::ostringstream s;
  s << "(set-logic QF_UF)";
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) s << "(declare-fun " << p(i, j) << " () Bool)";
  for (int i = 0; i <= n; ++i)
  {
    s << "(assert (or";
    for (int j = 0; j < n; ++j) s << " " << p(i, j);
    s << "))";
  }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= n; ++i)
      for (int k = i + 1; k <= n; ++k)
        s << "(assert (not (and " << p(i, j) << " " << p(k, j) << ")))";
  return s.str();
}

TEST(Runner, UnknownAnswersReadAsInSmtLib)
{
  // An unknown answer is the bare SMT-LIB "unknown"; get-info gives its
  // reason. An output language that the command line sets wins.
  const std::string query = "(check-sat)(get-info :reason-unknown)";
  const std::string uf =
      "(set-logic QF_UF)(declare-fun p () Bool)(assert p)" + query;
  const std::string nonLinear =
      "(set-logic ALL)(declare-fun x () Real)(declare-fun y () Real)"
      "(assert (= (* x x y) 2.0))(assert (> (* x y) 7.0))"
      + query;
  const std::string hard = pigeonhole(9) + query;
  struct Case
  {
    std::string script, args, expected;
  };
  const Case cases[] = {
      {uf, "--rlimit=1", "unknown\n(:reason-unknown resourceout)\n"},
      {hard, "--tlimit-per=200", "unknown\n(:reason-unknown timeout)\n"},
      {nonLinear, "", "unknown\n(:reason-unknown incomplete)\n"},
      {uf, "--rlimit=1 --output-lang=auto",
       "unknown (RESOURCEOUT)\n(:reason-unknown resourceout)\n"},
  };
  for (const Case& c : cases)
  {
    RunnerOutput r = runRunner(c.script, c.args + " 2>/dev/null");
    EXPECT_EQ(r.d_status, 0) << c.args;
    EXPECT_EQ(r.d_out, c.expected) << c.args;
  }
}

TEST(Runner, DeepNestingOnASmallStack)
{
  // 200,000 nested negations under a stack of 1 MiB: the parser and the
  // solver walk terms without recursion.
  const int depth = 200000;
  std::string script = "(set-logic QF_UF)(declare-fun p () Bool)(assert ";
  script.reserve(script.size() + 6 * depth + 100);
  for (int i = 0; i < depth; ++i) script += "(not ";
  script += "p";
  script.append(depth, ')');
  script += ")(check-sat)\n";
  char path[] = "/tmp/quzo_deep_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(path) << script;
  RunnerOutput r = shell("ulimit -s 1024; " + kRunner + " " + path);
  std::remove(path);
  EXPECT_EQ(r.d_status, 0);
  EXPECT_EQ(r.d_out, "sat\n");
}

}  // namespace
}  // namespace quzo::test
