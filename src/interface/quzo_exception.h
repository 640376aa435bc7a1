/*
 * The four exceptions of the public interface. Every failed interface
 * operation throws one of them: a failed argument check, a usage error or an
 * internal failure (QUZOApiException); an operation refused in the solver's
 * current state or mode (QUZOApiRecoverableException); an option value that
 * cannot be parsed or set (QUZOApiOptionException); an option, flag or
 * keyword that is not supported or not known (QUZOApiUnsupportedException).
 * None of them derives from the solver's internal exceptions.
 */
#ifndef QUZO__INTERFACE__QUZO_EXCEPTION_H
#define QUZO__INTERFACE__QUZO_EXCEPTION_H

#include <exception>
#include <iosfwd>
#include <string>

namespace quzo
{

/** Base of the interface exceptions: one message, fixed at construction. */
class QUZOApiException : public std::exception
{
 public:
  explicit QUZOApiException(const std::string& msg) : d_msg(msg) {}
  ~QUZOApiException() override;

  /** The message; valid while the exception lives. */
  const char* what() const noexcept override { return d_msg.c_str(); }
  /** The message as a string. */
  const std::string& getMessage() const { return d_msg; }
  /** Writes the message, and nothing else, to out. */
  virtual std::ostream& toStream(std::ostream& out) const;

 private:
  std::string d_msg;
};

/** The operation was refused in the current state; the solver stays usable. */
class QUZOApiRecoverableException : public QUZOApiException
{
 public:
  explicit QUZOApiRecoverableException(const std::string& msg)
      : QUZOApiException(msg)
  {
  }
  ~QUZOApiRecoverableException() override;
};

/** An option value could not be parsed or set. */
class QUZOApiOptionException : public QUZOApiRecoverableException
{
 public:
  explicit QUZOApiOptionException(const std::string& msg)
      : QUZOApiRecoverableException(msg)
  {
  }
  ~QUZOApiOptionException() override;
};

/** An option, flag or keyword that is not supported or not known. */
class QUZOApiUnsupportedException : public QUZOApiRecoverableException
{
 public:
  explicit QUZOApiUnsupportedException(const std::string& msg)
      : QUZOApiRecoverableException(msg)
  {
  }
  ~QUZOApiUnsupportedException() override;
};

}  // namespace quzo

#endif
