/*
 * The lexer base: character reading, token push-back and error reporting.
 */
#include "parser/lexer.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "parser/input.h"
#include "parser/parser_exception.h"
#include "support/output.h"

namespace quzo::parser
{

std::ostream& operator<<(std::ostream& os, const Location& l)
{
  return os << l.line << ":" << l.column;
}

std::ostream& operator<<(std::ostream& os, const Span& s)
{
  return os << s.start << "-" << s.end;
}

Lexer::Lexer()
    : d_istream(nullptr),
      d_isInteractive(false),
      d_bufferPos(0),
      d_bufferEnd(0),
      d_ch(0),
      d_peeked(false),
      d_peekedChar(0)
{
}

Lexer::~Lexer() {}

void Lexer::initialize(Input* input, const std::string& inputName)
{
  d_istream = input->getStream();
  d_isInteractive = input->isInteractive();
  d_inputName = inputName;
  d_span.start = Location(1, 0);
  d_span.end = Location(1, 0);
  d_peekedTokens.clear();
  d_bufferPos = 0;
  d_bufferEnd = 0;
  d_peeked = false;
  d_peekedChar = 0;
}

int32_t Lexer::readFromStream()
{
  if (d_istream == nullptr) return -1;
  if (d_isInteractive)
  {
    const std::istream::int_type c = d_istream->get();
    return c == std::istream::traits_type::eof()
               ? -1
               : static_cast<int32_t>(static_cast<unsigned char>(c));
  }
  d_istream->read(d_buffer, kBufferSize);
  d_bufferEnd = static_cast<size_t>(d_istream->gcount());
  if (d_bufferEnd == 0)
  {
    d_bufferPos = 0;
    return -1;
  }
  d_bufferPos = 1;
  return static_cast<unsigned char>(d_buffer[0]);
}

Token Lexer::nextToken()
{
  if (d_peekedTokens.empty())
  {
    return nextTokenInternal();
  }
  Token t = d_peekedTokens.back();
  d_peekedTokens.pop_back();
  return t;
}

Token Lexer::peekToken()
{
  Token t = nextTokenInternal();
  d_peekedTokens.push_back(t);
  return t;
}

void Lexer::reinsertToken(Token t)
{
  d_peekedTokens.push_back(t);
}

void Lexer::eatToken(Token t)
{
  Token tt = nextToken();
  if (t != tt)
  {
    std::stringstream ss;
    ss << "Expected a " << t;
    unexpectedTokenError(tt, ss.str());
  }
}

bool Lexer::eatTokenChoice(Token f, Token s)
{
  Token t = nextToken();
  if (t == f) return true;
  if (t == s) return false;
  std::stringstream ss;
  ss << "Expected " << f << " or " << s;
  unexpectedTokenError(t, ss.str());
}

void Lexer::unexpectedTokenError(Token t, const std::string& msg)
{
  std::stringstream ss;
  ss << msg << ", got `" << tokenStr() << "` (" << t << ").";
  parseError(ss.str(), t == EOF_TOK);
}

void Lexer::parseError(const std::string& msg, bool eofException)
{
  if (eofException)
  {
    throw ParserEndOfFileException(msg, d_inputName, d_span.start.line,
                                   d_span.start.column);
  }
  throw ParserException(msg, d_inputName, d_span.start.line,
                        d_span.start.column);
}

void Lexer::warning(const std::string& msg)
{
  Warning() << d_inputName << ':' << d_span.start.line << '.'
            << d_span.start.column << ": " << msg << std::endl;
}

}  // namespace quzo::parser
