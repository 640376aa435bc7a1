/*
 * Runs test code on a thread with a small native stack, as a JVM thread or
 * "ulimit -s" would give it: a walk whose recursion follows the depth of
 * its input overflows there. Nodes belong to the thread that makes them,
 * so the code builds its terms itself; an exception it throws is rethrown
 * on the calling thread.
 */
#ifndef QUZO__TEST__UNIT__COMMON__SMALL_STACK_H
#define QUZO__TEST__UNIT__COMMON__SMALL_STACK_H

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

namespace quzo::internal::test
{

/** Runs body on a new thread with a stack of the given size, waits for it. */
inline void runWithStack(size_t bytes, const std::function<void()>& body)
{
  struct Job
  {
    const std::function<void()>* d_body;
    std::exception_ptr d_error;
  } job{&body, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  auto run = [](void* arg) -> void*
  {
    Job* j = static_cast<Job*>(arg);
    try
    {
      (*j->d_body)();
    }
    catch (...)
    {
      j->d_error = std::current_exception();
    }
    return nullptr;
  };
  int rc = pthread_create(&thread, &attr, run, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) throw std::runtime_error("cannot start a thread");
  pthread_join(thread, nullptr);
  if (job.d_error) std::rethrow_exception(job.d_error);
}

/** One mebibyte: about what a JVM thread gets by default. */
inline constexpr size_t kJvmStack = size_t(1) << 20;

}  // namespace quzo::internal::test

#endif
