/*
 * The DIMACS front end of the SAT core, run as a program: answers on random
 * 3-SAT near the threshold and on pigeonhole instances are compared with
 * brute force, every model is checked against every clause, and malformed
 * files are refused with a message.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "prop/sat_core_harness.h"

namespace quzo::internal::prop::test
{
namespace
{

struct ProgramRun
{
  int status;
  std::string out;
};

/** Runs the program; with a memory limit (KiB of address space), under it. */
ProgramRun runSatDimacs(const std::string& file, const std::string& args = "-m",
                        int memoryLimit = 0)
{
  std::string cmd =
      std::string(QUZO_SAT_DIMACS) + " " + file + " " + args + " 2>&1";
  if (memoryLimit > 0)
  {
    cmd = "ulimit -v " + std::to_string(memoryLimit) + "; " + cmd;
  }
  std::FILE* p = popen(cmd.c_str(), "r");
  EXPECT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class SatDimacs : public testing::Test
{
 protected:
  void SetUp() override
  {
    d_dir = std::filesystem::temp_directory_path() /
            ("quzo_sat_dimacs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d_dir);
  }
  void TearDown() override { std::filesystem::remove_all(d_dir); }

  std::string write(const std::string& name, int n, const Cnf& cnf)
  {
    std::string path = (d_dir / name).string();
    std::ofstream f(path);
    f << "c generated\np cnf " << n << " " << cnf.size() << "\n";
    for (const auto& c : cnf)
    {
      for (int l : c) f << l << " ";
      f << "0\n";
    }
    return path;
  }

  /** Checks the answer against the expectation and the model. */
  void check(const std::string& path, int n, const Cnf& cnf, bool expected)
  {
    ProgramRun r = runSatDimacs(path);
    ASSERT_EQ(r.status, expected ? 10 : 20) << path << "\n" << r.out;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(line, expected ? "s SATISFIABLE" : "s UNSATISFIABLE");
    if (!expected) return;
    std::vector<int> value(n + 1, 0);
    bool ended = false;
    while (std::getline(in, line))
    {
      ASSERT_EQ(line.substr(0, 2), "v ");
      std::istringstream ls(line.substr(2));
      int l;
      while (ls >> l)
      {
        if (l == 0)
        {
          ended = true;
          break;
        }
        ASSERT_LE(std::abs(l), n);
        value[std::abs(l)] = l;
      }
    }
    ASSERT_TRUE(ended);
    for (int v = 1; v <= n; v++) ASSERT_NE(value[v], 0) << v;
    for (const auto& c : cnf)
    {
      bool sat = false;
      for (int l : c) sat = sat || value[std::abs(l)] == l;
      ASSERT_TRUE(sat) << path;
    }
  }

  std::filesystem::path d_dir;
};

TEST_F(SatDimacs, RandomThreeSatAndPigeonholeAgainstBruteForce)
{
  std::mt19937 rng(777);
  for (int round = 0; round < 60; round++)
  {
    int n = 10 + int(rng() % 9);
    Cnf cnf = random3Sat(rng, n, int(n * 4.26));
    std::string path = write("r" + std::to_string(round) + ".cnf", n, cnf);
    check(path, n, cnf, bruteForceSat(n, cnf));
  }
  for (int holes = 2; holes <= 7; holes++)
  {
    int n = 0;
    Cnf cnf = pigeonhole(holes, n);
    check(write("php" + std::to_string(holes) + ".cnf", n, cnf), n, cnf, false);
  }
}

TEST_F(SatDimacs, MalformedFilesAreRefused)
{
  using namespace std::string_literals;
  struct Case
  {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"1 2 0\n", "clauses before the header line"},
      {"p cnf 2 1\n1 3 0\n", "literal 3 beyond the header's 2 variables"},
      {"p cnf x 1\n", "unexpected character 'x'"},
      {"p cnf 2 1\n1 a 0\n", "unexpected character 'a'"},
      {"p cnf 2 1\n1 2x 0\n", "unexpected character 'x' in a literal"},
      {"c only a comment\n", "no header line"},
      {"p cnf 2 1\n1 99999999999999999999 0\n", "a literal out of range"},
      {"p cnf 2 1\n1 -9223372036854775808 0\n", "a literal out of range"},
      {"p cnf 2 1\n1 4294967297 0\n", "literal 4294967297 beyond"},
      {"p cnf 4294967296 1\n1 0\n", "counts out of range"},
      {"p cnf 2 3\n1 0\n-2 0\n", "clause count: the header declares 3, the file has 2"},
      {"p cnf 2 1\n1 2 0\n-1 0\n", "clause count: the header declares 1, the file has 2"},
      {"p cnf 2 2\n1 0\n\0-1 0\n"s, "a NUL byte at offset 14"},
      {"p cnf 2 1\np cnf 2 1\n1 0\n", "a second header line"},
  };
  int k = 0;
  for (const Case& c : cases)
  {
    std::string path = (d_dir / ("bad" + std::to_string(k++))).string();
    std::ofstream(path, std::ios::binary) << c.text;
    ProgramRun r = runSatDimacs(path);
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
  ProgramRun missing = runSatDimacs((d_dir / "missing.cnf").string());
  EXPECT_EQ(missing.status, 1);
  // An empty clause and an empty formula.
  std::string empty = (d_dir / "empty.cnf").string();
  std::ofstream(empty) << "p cnf 1 1\n0\n";
  EXPECT_EQ(runSatDimacs(empty).status, 20);
  std::string none = (d_dir / "none.cnf").string();
  std::ofstream(none) << "p cnf 3 0\n";
  ProgramRun r = runSatDimacs(none);
  EXPECT_EQ(r.status, 10);
  EXPECT_NE(r.out.find("v -1 -2 -3 0"), std::string::npos) << r.out;
}

TEST_F(SatDimacs, SatlibEndingStopsTheFormula)
{
  // SATLIB files end with a line "%" and a line "0": not an empty clause.
  std::string path = (d_dir / "satlib.cnf").string();
  std::ofstream(path) << "c SATLIB\np cnf 3 2\n 1 -2 0\n 2 3 0\n%\n0\n\n";
  ProgramRun r = runSatDimacs(path);
  EXPECT_EQ(r.status, 10) << r.out;
}

/** Address-space limits do not work under the address sanitizer. */
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressLimits = false;
#else
constexpr bool kAddressLimits = true;
#endif

TEST_F(SatDimacs, DeclaredButUnusedVariablesCostNothing)
{
  if (!kAddressLimits) GTEST_SKIP() << "no address-space limit with ASan";
  // 2^29 declared variables, two used: answered at once, in little memory.
  std::string path = (d_dir / "wide.cnf").string();
  std::ofstream(path) << "p cnf 536870912 2\n1 -536870912 0\n536870912 0\n";
  ProgramRun r = runSatDimacs(path, "", 200000);
  EXPECT_EQ(r.status, 10) << r.out;
}

TEST_F(SatDimacs, RunningOutOfMemoryIsAnErrorMessage)
{
  if (!kAddressLimits) GTEST_SKIP() << "no address-space limit with ASan";
  // 150,000 clauses over 50,000 variables do not fit in 30 MiB of address
  // space: the program says so and exits with status 1.
  std::mt19937 rng(3);
  const int n = 50000;
  Cnf cnf = random3Sat(rng, n, 150000);
  ProgramRun r = runSatDimacs(write("big.cnf", n, cnf), "", 30000);
  EXPECT_EQ(r.status, 1) << r.out.substr(0, 500);
  EXPECT_NE(r.out.find("sat_dimacs: out of memory"), std::string::npos)
      << r.out.substr(0, 500);
}

}  // namespace
}  // namespace quzo::internal::prop::test
