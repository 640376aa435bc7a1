/*
 * A second thread that lives for a test and runs functions on request, so
 * that a test can hold sorts and terms of another thread's node manager
 * while that node manager is alive, and release them on their own thread.
 */
#ifndef QUZO__TEST__UNIT__INTERFACE__FOREIGN_THREAD_H
#define QUZO__TEST__UNIT__INTERFACE__FOREIGN_THREAD_H

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace quzo::test
{

class ForeignThread
{
 public:
  ForeignThread() : d_thread([this] { loop(); }) {}
  ~ForeignThread()
  {
    run([this] { d_stop = true; });
    d_thread.join();
  }
  ForeignThread(const ForeignThread&) = delete;
  ForeignThread& operator=(const ForeignThread&) = delete;

  /** Runs f on the thread and waits; an exception of f is rethrown here. */
  void run(const std::function<void()>& f)
  {
    std::unique_lock<std::mutex> lock(d_mutex);
    d_task = &f;
    d_error = nullptr;
    d_cv.notify_all();
    d_cv.wait(lock, [this] { return d_task == nullptr; });
    if (d_error) std::rethrow_exception(d_error);
  }

 private:
  void loop()
  {
    std::unique_lock<std::mutex> lock(d_mutex);
    while (!d_stop)
    {
      d_cv.wait(lock, [this] { return d_task != nullptr; });
      try
      {
        (*d_task)();
      }
      catch (...)
      {
        d_error = std::current_exception();
      }
      d_task = nullptr;
      d_cv.notify_all();
    }
  }

  std::mutex d_mutex;
  std::condition_variable d_cv;
  const std::function<void()>* d_task = nullptr;
  std::exception_ptr d_error;
  bool d_stop = false;
  std::thread d_thread;
};

}  // namespace quzo::test

#endif
