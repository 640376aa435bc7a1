/*
 * Fatal-failure reporting for broken internal invariants.
 *
 * A report reads "Fatal failure within <function> at <file>:<line>\n", then a
 * heading and the caller's text, then "\n"; the process then aborts. Never let
 * a value chosen by a client or by input text reach one of these: raise an
 * exception from support/exception.h instead.
 *
 *   AlwaysAssert(cond) << "text";   checked in every build
 *   Assert(cond) << "text";         checked in Debug builds (QUZO_ASSERTIONS)
 *   Unreachable() << "text";        "Unreachable code reached "
 *   Unhandled() << value;           "Unhandled case encountered "
 *   Unimplemented() << "text";      "Unimplemented code encountered "
 *   InternalError() << "text";      "Internal error detected "
 */
#ifndef QUZO__SUPPORT__CHECK_H
#define QUZO__SUPPORT__CHECK_H

#include <ostream>

namespace quzo::internal {

/** The stream of one fatal report; its destructor ends the process. */
class FatalStream
{
 public:
  FatalStream(const char* function, const char* file, int line);
  [[noreturn]] ~FatalStream();
  FatalStream(const FatalStream&) = delete;
  FatalStream& operator=(const FatalStream&) = delete;

  std::ostream& stream();
};

/** Turns a stream expression into void, so it can sit in a conditional. */
class OstreamVoider
{
 public:
  void operator&(std::ostream&) {}
};

/** The path of a source file relative to the source root ("expr/node.cpp"). */
const char* relativeSourcePath(const char* file);

}  // namespace quzo::internal

#define QUZO_PREDICT_FALSE(x) (__builtin_expect(!!(x), false))
#define QUZO_PREDICT_TRUE(x) (__builtin_expect(!!(x), true))

#define QUZO_FATAL()                                                     \
  ::quzo::internal::FatalStream(__PRETTY_FUNCTION__, __FILE__, __LINE__) \
      .stream()

#define QUZO_FATAL_IF(cond)                  \
  QUZO_PREDICT_TRUE(!(cond))                 \
  ? (void)0 : ::quzo::internal::OstreamVoider() & QUZO_FATAL()

#define AlwaysAssert(cond) \
  QUZO_FATAL_IF(!(cond)) << "Check failure\n\n " << #cond << "\n"

#ifdef QUZO_ASSERTIONS
#define Assert(cond) AlwaysAssert(cond)
#else
/* The condition is compiled but never evaluated. */
#define Assert(cond) QUZO_FATAL_IF(false && (cond)) << ""
#endif

#define Unreachable() QUZO_FATAL() << "Unreachable code reached "
#define Unhandled() QUZO_FATAL() << "Unhandled case encountered "
#define Unimplemented() QUZO_FATAL() << "Unimplemented code encountered "
#define InternalError() QUZO_FATAL() << "Internal error detected "

#endif
