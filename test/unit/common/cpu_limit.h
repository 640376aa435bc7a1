/*
 * Runs test code in a child process under a limit of processor time: code
 * whose cost grows with the square of its input, where it should grow
 * linearly, ends there with SIGXCPU instead of holding up the suite, and a
 * crash (a stack overflow, say) ends only the child. Processor time, unlike
 * elapsed time, does not stretch on a loaded machine; an alarm ends a child
 * that waits without using the processor.
 * Under the address sanitizer, a child that leaves memory unreachable fails.
 */
#ifndef QUZO__TEST__UNIT__COMMON__CPU_LIMIT_H
#define QUZO__TEST__UNIT__COMMON__CPU_LIMIT_H

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace quzo::internal::test
{

/**
 * Runs body in a child process limited to cpuSeconds of processor time.
 * Succeeds when body returns without a failed expectation; otherwise says
 * how the child ended.
 */
inline ::testing::AssertionResult finishesInChild(
    unsigned cpuSeconds, const std::function<void()>& body)
{
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) return ::testing::AssertionFailure() << "cannot fork";
  if (pid == 0)
  {
    struct rlimit cpu;
    cpu.rlim_cur = cpuSeconds;
    cpu.rlim_max = cpuSeconds + 1;
    setrlimit(RLIMIT_CPU, &cpu);
    alarm(10 * cpuSeconds + 60);
    int code = 0;
    try
    {
      body();
      code = ::testing::Test::HasFailure() ? 1 : 0;
    }
    catch (const std::exception& e)
    {
      std::fprintf(stderr, "the child threw: %s\n", e.what());
      code = 2;
    }
    catch (...)
    {
      code = 2;
    }
#if defined(__SANITIZE_ADDRESS__)
    // The child ends without the exit-time leak check: what body left
    // allocated and unreachable is looked for here.
    if (code == 0 && __lsan_do_recoverable_leak_check() != 0) code = 3;
#endif
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
  {
  }
  if (WIFEXITED(status))
  {
    switch (WEXITSTATUS(status))
    {
      case 0:
        return ::testing::AssertionSuccess();
      case 1:
        return ::testing::AssertionFailure()
               << "an expectation failed in the child";
      case 3:
        return ::testing::AssertionFailure() << "the child leaked memory";
      default:
        return ::testing::AssertionFailure() << "the child threw";
    }
  }
  ::testing::AssertionResult r = ::testing::AssertionFailure();
  if (WIFSIGNALED(status))
  {
    int sig = WTERMSIG(status);
    r << "the child ended with signal " << sig;
    if (sig == SIGXCPU)
    {
      r << ": over its " << cpuSeconds << " s of processor time";
    }
    else if (sig == SIGALRM)
    {
      r << ": it waited too long";
    }
    return r;
  }
  return r << "the child ended with status " << status;
}

}  // namespace quzo::internal::test

#endif
