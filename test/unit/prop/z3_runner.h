/*
 * Runs z3 on an SMT-LIB script for differential tests; tests skip when z3
 * is not installed.
 */
#ifndef QUZO__TEST__UNIT__PROP__Z3_RUNNER_H
#define QUZO__TEST__UNIT__PROP__Z3_RUNNER_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace quzo::internal::prop::test
{

inline bool haveZ3()
{
  return std::system("command -v z3 > /dev/null 2>&1") == 0;
}

/** z3's output on the script, or nothing when it could not be run. */
inline std::optional<std::string> runZ3(const std::string& script)
{
  char path[] = "/tmp/quzo_prop_z3_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return std::nullopt;
  FILE* f = fdopen(fd, "w");
  std::fputs(script.c_str(), f);
  std::fclose(f);
  std::string cmd = std::string("z3 -T:60 ") + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr)
  {
    unlink(path);
    return std::nullopt;
  }
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
  pclose(p);
  unlink(path);
  return out;
}

}  // namespace quzo::internal::prop::test

#endif
