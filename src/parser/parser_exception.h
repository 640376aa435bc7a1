/*
 * The exceptions of the parser library: malformed input, with the name of
 * the input and the line and column of the token at fault. Both derive from
 * the interface's QUZOApiException, whose what() is the bare message; the
 * position is only added by toStream.
 */
#ifndef QUZO__PARSER__PARSER_EXCEPTION_H
#define QUZO__PARSER__PARSER_EXCEPTION_H

#include <iosfwd>
#include <string>

#include "interface/quzo_exception.h"

namespace quzo::parser
{

class ParserException : public QUZOApiException
{
 public:
  ParserException();
  explicit ParserException(const std::string& msg);
  explicit ParserException(const char* msg);
  /** A parse error at a position; a line of 0 means no position. */
  ParserException(const std::string& msg, const std::string& filename,
                  unsigned long line, unsigned long column);
  ~ParserException() override;

  /**
   * Writes "Parse Error: ", then "<file>:<line>.<column>: " when the line is
   * not 0, then the message.
   */
  std::ostream& toStream(std::ostream& os) const override;

  std::string getFilename() const { return d_filename; }
  unsigned long getLine() const { return d_line; }
  unsigned long getColumn() const { return d_column; }

 private:
  std::string d_filename;
  unsigned long d_line;
  unsigned long d_column;
};

/** A parse error raised because the input ended inside a construct. */
class ParserEndOfFileException : public ParserException
{
 public:
  using ParserException::ParserException;
  ~ParserEndOfFileException() override;
};

}  // namespace quzo::parser

#endif
