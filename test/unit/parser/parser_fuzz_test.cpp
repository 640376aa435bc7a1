/*
 * Random mutations of the regression scripts through the input parser and
 * the commands: every run must end with its answers or an error, never a
 * crash or a hang. Each mutant runs in a child process with a time limit,
 * so that a crash or a hang is reported with the mutant that caused it
 * (written to /tmp/quzo_fuzz_failure_<pid>.smt2). QUZO_FUZZ_SEED and
 * QUZO_FUZZ_COUNT change the base seed and the number of mutants,
 * QUZO_FUZZ_CORPUS the folder of scripts (files up to 64 KiB are used).
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/cpu_limit.h"
#include "interface/quzo.h"
#include "parser/quzo_parser.h"

namespace quzo::parser::test
{
namespace
{

/** Every regression script, read whole. */
std::vector<std::string> corpus()
{
  const char* dir = std::getenv("QUZO_FUZZ_CORPUS");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(
           dir != nullptr ? dir : QUZO_REGRESS_DIR))
  {
    if (e.is_regular_file() && e.path().extension() == ".smt2"
        && e.file_size() <= 65536)
    {
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      files.push_back(ss.str());
    }
  }
  return files;
}

/** Fragments that make for interesting input where they are inserted. */
const char* const kFragments[] = {
    "(", ")", "((((((((", "))))", "|", "\"", "\"\"", "#b", "#x1G", "#f5m7",
    "-5", "0.", "1.5", "4294967296", "99999999999999999999", ":named",
    "(! x :named n)", "(push 3)", "(pop 7)", "(reset)", "(reset-assertions)",
    "(check-sat)", "(get-model)", "(get-value (", "(declare-sort U 2)",
    "(set-option :incremental false)", "(set-option :produce-models true)",
    "(set-logic ALL)", "(exit)", "let", "(let ((x true)) x)", "forall",
    "(_ bv5 3)", "(as const (Array Int Int))", "match", "_", "@x", ".x",
    "\xff", "\n", ";", " ", "declare-datatypes", "(par (T)", "define-fun-rec",
    "(get-info :all-statistics)", "(echo \"x\")", "(set-info :status sat)",
};

std::string mutate(const std::string& text, std::mt19937& rng)
{
  std::string s = text;
  size_t edits = 1 + rng() % 4;
  for (size_t e = 0; e < edits; ++e)
  {
    size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 6)
    {
      case 0:  // delete a stretch
        if (!s.empty())
        {
          s.erase(pos, 1 + rng() % 40);
        }
        break;
      case 1:  // duplicate a stretch
        if (!s.empty())
        {
          size_t from = rng() % s.size();
          s.insert(pos, s.substr(from, 1 + rng() % 60));
        }
        break;
      case 2:  // change a byte
        if (pos < s.size())
        {
          s[pos] = static_cast<char>(rng() % 256);
        }
        break;
      default:  // insert a fragment
        s.insert(pos,
                 kFragments[rng() % (sizeof(kFragments) / sizeof(char*))]);
        break;
    }
  }
  return s;
}

/** Runs a script to its end or its first parse error; output discarded. */
void runScript(const std::string& script)
{
  TermManager tm;
  Solver solver(tm);
  // Input may name files: none is opened. Checks are bounded in time.
  solver.setOption("filesystem-access", "false");
  solver.setOption("tlimit-per", "2000");
  SymbolManager sm(&solver);
  InputParser ip(&solver, &sm);
  ip.setStringInput(modes::InputLanguage::SMT_LIB_2_6, script, "fuzz");
  std::stringstream out;
  try
  {
    for (Command c = ip.nextCommand(); !c.isNull(); c = ip.nextCommand())
    {
      try
      {
        c.invoke(&solver, &sm, out);
      }
      catch (const QUZOApiException&)
      {
        // A failure the command did not take as its status: an error.
      }
      if (c.getCommandName() == "exit") break;
    }
  }
  catch (const ParserException&)
  {
    // Malformed input: an error, as it should be.
  }
}

TEST(ParserFuzz, MutatedRegressionsEndInAnAnswerOrAnError)
{
  std::vector<std::string> files = corpus();
  ASSERT_FALSE(files.empty());
  const char* seedEnv = std::getenv("QUZO_FUZZ_SEED");
  const char* countEnv = std::getenv("QUZO_FUZZ_COUNT");
  uint32_t seed = seedEnv != nullptr ? std::atoi(seedEnv) : 20261218;
  size_t count = countEnv != nullptr ? std::atoi(countEnv) : 2000;
  std::mt19937 rng(seed);
  for (size_t i = 0; i < count; ++i)
  {
    std::string mutant = mutate(files[rng() % files.size()], rng);
    // A hang ends the child with SIGXCPU after 30 s of processor time.
    auto start = std::chrono::steady_clock::now();
    ::testing::AssertionResult ended = internal::test::finishesInChild(
        30, [&mutant]() { runScript(mutant); });
    double seconds = std::chrono::duration<double>(
                         std::chrono::steady_clock::now() - start)
                         .count();
    if (!ended)
    {
      std::string path =
          "/tmp/quzo_fuzz_failure_" + std::to_string(getpid()) + ".smt2";
      std::ofstream(path) << mutant;
      FAIL() << "mutant " << i << " (seed " << seed << "): "
             << ended.message() << " after " << seconds
             << " s; written to " << path;
    }
  }
}

}  // namespace
}  // namespace quzo::parser::test
