/* The exception family: message layout of the argument exceptions. */
#include "support/exception.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>
#include <vector>

namespace quzo::internal {

Exception::~Exception() = default;

void Exception::toStream(std::ostream& os) const { os << d_msg; }

std::ostream& operator<<(std::ostream& os, const Exception& e)
{
  e.toStream(os);
  return os;
}

std::string IllegalArgumentException::format(const char* condition,
                                             const char* argument,
                                             const char* function,
                                             const std::string& message)
{
  std::string s = "Illegal argument detected\n";
  s += function;
  s += "\n\n  `";
  s += argument;
  s += "' is a bad argument";
  if (condition != nullptr && *condition != '\0')
  {
    s += "; expected ";
    s += condition;
    s += " to hold";
  }
  s += "\n";
  s += message;
  return s;
}

IllegalArgumentException::IllegalArgumentException(const char* condition,
                                                   const char* argument,
                                                   const char* function,
                                                   const std::string& message)
    : Exception(format(condition, argument, function, message))
{
}

std::string IllegalArgumentException::formatVariadic(const char* format, ...)
{
  std::vector<char> buf(256);
  for (;;)
  {
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf.data(), buf.size(), format, args);
    va_end(args);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), n);
    buf.resize(static_cast<size_t>(n) + 1);
  }
}

AssertArgumentException::AssertArgumentException(const char* condition,
                                                 const char* argument,
                                                 const char* function,
                                                 const char* file,
                                                 unsigned line,
                                                 const std::string& message)
{
  std::string s = "Illegal argument detected\n";
  s += function;
  s += "\n\n  `";
  s += argument;
  s += "' is a bad argument; expected ";
  s += condition;
  s += " to hold\n";
  s += message;
  s += " at ";
  s += file;
  s += ":";
  s += std::to_string(line);
  setMessage(s);
}

}  // namespace quzo::internal
