/*
 * Runs the reference solver z3 on an SMT-LIB script for the differential
 * tests. The tests that use it skip themselves when z3 is not installed.
 */
#ifndef QUZO__TEST__COMMON__Z3_RUNNER_H
#define QUZO__TEST__COMMON__Z3_RUNNER_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace quzo::internal::test
{

/** Whether z3 can be run. */
inline bool haveZ3()
{
  static const bool found =
      std::system("command -v z3 > /dev/null 2>&1") == 0;
  return found;
}

/** z3's output on the script, or nothing when z3 could not be run. */
inline std::optional<std::string> runZ3(const std::string& script)
{
  if (!haveZ3())
  {
    return std::nullopt;
  }
  char path[] = "/tmp/quzo_z3_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0)
  {
    return std::nullopt;
  }
  close(fd);
  {
    std::ofstream out(path);
    out << script;
  }
  std::string cmd = std::string("z3 -T:120 ") + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr)
  {
    std::remove(path);
    return std::nullopt;
  }
  std::string output;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0)
  {
    output.append(buf, n);
  }
  pclose(p);
  std::remove(path);
  return output;
}

/** Runs z3 on a script into `output`; false when z3 could not be run. */
inline bool runZ3(const std::string& script, std::string& output)
{
  std::optional<std::string> out = runZ3(script);
  if (!out)
  {
    return false;
  }
  output += *out;
  return true;
}

}  // namespace quzo::internal::test

#endif
