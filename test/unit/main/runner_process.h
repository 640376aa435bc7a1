/*
 * Runs the command-line runner on a script for the tests: writes the script
 * to a temporary file, runs the runner with the given arguments and returns
 * its exit status and standard output.
 */
#ifndef QUZO__TEST__UNIT__MAIN__RUNNER_PROCESS_H
#define QUZO__TEST__UNIT__MAIN__RUNNER_PROCESS_H

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quzo::test
{

struct RunnerOutput
{
  int d_status = -1;
  std::string d_out;
};

/** The runner's output on the script, with the arguments before the file. */
inline RunnerOutput runRunner(const std::string& script,
                              const std::string& args)
{
  RunnerOutput r;
  char path[] = "/tmp/quzo_runner_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return r;
  close(fd);
  {
    std::ofstream out(path);
    out << script;
  }
  std::string cmd = std::string(QUZO_RUNNER) + " " + args + " " + path;
  FILE* p = popen(cmd.c_str(), "r");
  if (p != nullptr)
  {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) r.d_out.append(buf, n);
    int status = pclose(p);
    r.d_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::remove(path);
  return r;
}

/** The lines of a text. */
inline std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

}  // namespace quzo::test

#endif
