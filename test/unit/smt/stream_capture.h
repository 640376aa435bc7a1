/*
 * Captures what a standard stream receives while the object lives: the
 * solver's default "out" and "err" streams are std::cout and std::cerr.
 */
#ifndef QUZO__TEST__UNIT__SMT__STREAM_CAPTURE_H
#define QUZO__TEST__UNIT__SMT__STREAM_CAPTURE_H

#include <ostream>
#include <sstream>
#include <string>

namespace quzo::internal::test
{

class StreamCapture
{
 public:
  explicit StreamCapture(std::ostream& os) : d_os(os), d_old(os.rdbuf())
  {
    d_os.rdbuf(d_buffer.rdbuf());
  }
  ~StreamCapture() { d_os.rdbuf(d_old); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

  std::string str() const { return d_buffer.str(); }
  void clear() { d_buffer.str(""); }

 private:
  std::ostream& d_os;
  std::streambuf* d_old;
  std::stringstream d_buffer;
};

}  // namespace quzo::internal::test

#endif
