/*
 * The exception family of the solver. Every error that a client's argument or
 * input can cause is reported with one of these (or a subclass defined next to
 * the code that raises it); the fatal-failure stream in support/check.h is
 * reserved for broken internal invariants.
 */
#ifndef QUZO__SUPPORT__EXCEPTION_H
#define QUZO__SUPPORT__EXCEPTION_H

#include <exception>
#include <iosfwd>
#include <string>

namespace quzo::internal {

/** Base of all solver exceptions: a message and nothing else. */
class Exception : public std::exception
{
 public:
  Exception() : d_msg("Unknown exception") {}
  Exception(const std::string& msg) : d_msg(msg) {}
  Exception(const char* msg) : d_msg(msg) {}
  ~Exception() override;

  /** The message, valid as long as the exception lives. */
  const char* what() const noexcept override { return d_msg.c_str(); }
  const std::string& getMessage() const { return d_msg; }
  std::string toString() const { return d_msg; }
  /** Writes the message. */
  virtual void toStream(std::ostream& os) const;

 protected:
  /** Lets a subclass compose its message after construction. */
  void setMessage(const std::string& msg) { d_msg = msg; }

  std::string d_msg;
};

std::ostream& operator<<(std::ostream& os, const Exception& e);

/** An input or a request that the solver's logic does not support. */
class LogicException : public Exception
{
 public:
  using Exception::Exception;
};

/** An operation that is not allowed in the solver's current mode. */
class ModalException : public Exception
{
 public:
  using Exception::Exception;
};

/** A modal failure after which the solver stays usable. */
class RecoverableModalException : public ModalException
{
 public:
  using ModalException::ModalException;
};

/** Raised when a computation is interrupted; carries no message. */
class Interrupted : public Exception
{
 public:
  Interrupted() : Exception(std::string()) {}
};

/**
 * A bad argument to an internal function. The message reads
 *   "Illegal argument detected\n<function>\n\n  `<arg>' is a bad argument
 *   [; expected <condition> to hold]\n<message>".
 */
class IllegalArgumentException : public Exception
{
 public:
  IllegalArgumentException(const char* condition,
                           const char* argument,
                           const char* function,
                           const std::string& message);
  IllegalArgumentException(const char* condition,
                           const char* argument,
                           const char* function)
      : IllegalArgumentException(condition, argument, function, "")
  {
  }

  /** printf-style formatting into a string, growing the buffer as needed. */
  static std::string formatVariadic(const char* format, ...)
      __attribute__((format(printf, 1, 2)));

 protected:
  IllegalArgumentException() = default;
  static std::string format(const char* condition,
                            const char* argument,
                            const char* function,
                            const std::string& message);
};

/** A failed argument check that records the source position. */
class AssertArgumentException : public Exception
{
 public:
  AssertArgumentException(const char* condition,
                          const char* argument,
                          const char* function,
                          const char* file,
                          unsigned line,
                          const std::string& message);
};

}  // namespace quzo::internal

#endif
