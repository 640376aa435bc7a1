/*
 * The exceptions of the parser library.
 */
#include "parser/parser_exception.h"

#include <ostream>

namespace quzo::parser
{

ParserException::ParserException() : ParserException(std::string()) {}

ParserException::ParserException(const std::string& msg)
    : QUZOApiException(msg), d_line(0), d_column(0)
{
}

ParserException::ParserException(const char* msg)
    : ParserException(std::string(msg))
{
}

ParserException::ParserException(const std::string& msg,
                                 const std::string& filename,
                                 unsigned long line, unsigned long column)
    : QUZOApiException(msg),
      d_filename(filename),
      d_line(line),
      d_column(column)
{
}

ParserException::~ParserException() = default;

std::ostream& ParserException::toStream(std::ostream& os) const
{
  os << "Parse Error: ";
  if (d_line != 0)
  {
    os << d_filename << ":" << d_line << "." << d_column << ": ";
  }
  return os << what();
}

ParserEndOfFileException::~ParserEndOfFileException() = default;

}  // namespace quzo::parser
