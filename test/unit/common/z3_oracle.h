/*
 * The reference solver z3 as an oracle for the differential tests.
 *
 * Queries are whole SMT-LIB scripts; a Z3Oracle runs any number of them in
 * one z3 process, separated by (reset), and hands back each script's
 * check-sat answers in order. A test that needs z3 starts with
 * QUZO_NEED_Z3(): it is skipped when z3 is missing, unless the environment
 * sets QUZO_REQUIRE_Z3=1 (continuous integration does), where it fails. A
 * test whose comparison with z3 is only one half asks z3Available() and
 * marks itself skipped at its end when the answer was no.
 */
#ifndef QUZO__TEST__UNIT__COMMON__Z3_ORACLE_H
#define QUZO__TEST__UNIT__COMMON__Z3_ORACLE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quzo::internal::test
{

/** Whether z3 can be run. */
inline bool haveZ3()
{
  static const bool found =
      std::system("command -v z3 > /dev/null 2>&1") == 0;
  return found;
}

/** Whether a missing z3 fails the tests that need it (QUZO_REQUIRE_Z3=1). */
inline bool requireZ3()
{
  const char* v = std::getenv("QUZO_REQUIRE_Z3");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

/**
 * Whether z3 can be run; when it cannot and QUZO_REQUIRE_Z3=1, the current
 * test fails.
 */
inline bool z3Available()
{
  if (haveZ3()) return true;
  if (requireZ3())
  {
    ADD_FAILURE() << "z3 is not installed, and QUZO_REQUIRE_Z3=1 requires it";
  }
  return false;
}

/** The first statement of a test that compares with z3. */
#define QUZO_NEED_Z3()                                                       \
  do                                                                         \
  {                                                                          \
    if (!::quzo::internal::test::haveZ3())                                   \
    {                                                                        \
      if (::quzo::internal::test::requireZ3())                               \
      {                                                                      \
        FAIL() << "z3 is not installed, and QUZO_REQUIRE_Z3=1 requires it";  \
      }                                                                      \
      GTEST_SKIP() << "z3 is not installed";                                 \
    }                                                                        \
  } while (false)

/** Runs z3 on a script; its whole output, or false when it could not run. */
inline bool runZ3(const std::string& script, std::string& output)
{
  if (!haveZ3()) return false;
  char path[] = "/tmp/quzo_z3_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return false;
  close(fd);
  {
    std::ofstream out(path);
    out << script;
  }
  std::string cmd = std::string("z3 -T:300 ") + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr)
  {
    std::remove(path);
    return false;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) output.append(buf, n);
  pclose(p);
  std::remove(path);
  return true;
}

/** Collects scripts and answers all of them with one z3 process. */
class Z3Oracle
{
 public:
  /** Queues a self-contained script; returns its index. */
  size_t add(const std::string& script)
  {
    d_scripts.push_back(script);
    return d_scripts.size() - 1;
  }
  size_t size() const { return d_scripts.size(); }

  /**
   * Runs the queued scripts. answers(i) then holds the check-sat answers
   * ("sat", "unsat", "unknown") of script i in order; any other output of
   * z3 (an error) is kept in errors(), the first 20 lines of it. False
   * when z3 could not be run.
   */
  bool run()
  {
    static const char* const kEnd = "quzo-end-of-script";
    std::string batch;
    for (const std::string& s : d_scripts)
    {
      batch += "(reset)\n" + s + "\n(echo \"" + kEnd + "\")\n";
    }
    std::string out;
    if (!runZ3(batch, out)) return false;
    d_answers.assign(d_scripts.size(), {});
    d_errors.clear();
    std::istringstream lines(out);
    std::string line;
    size_t i = 0;
    int errorLines = 0;
    while (std::getline(lines, line))
    {
      if (line == kEnd)
      {
        ++i;
      }
      else if (i < d_answers.size() &&
               (line == "sat" || line == "unsat" || line == "unknown"))
      {
        d_answers[i].push_back(line);
      }
      else if (!line.empty() && ++errorLines <= 20)
      {
        d_errors += "script " + std::to_string(i) + ": " + line + "\n";
      }
    }
    if (i != d_scripts.size())
    {
      d_errors += "z3 stopped after " + std::to_string(i) + " of " +
                  std::to_string(d_scripts.size()) + " scripts\n";
    }
    return true;
  }
  const std::vector<std::string>& answers(size_t i) const
  {
    return d_answers[i];
  }
  /** The single answer of a script with one check-sat, or "" if not so. */
  std::string answer(size_t i) const
  {
    return d_answers[i].size() == 1 ? d_answers[i][0] : "";
  }
  const std::string& errors() const { return d_errors; }

 private:
  std::vector<std::string> d_scripts;
  std::vector<std::vector<std::string>> d_answers;
  std::string d_errors;
};

}  // namespace quzo::internal::test

#endif
