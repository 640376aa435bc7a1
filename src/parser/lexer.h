/*
 * The language-independent base of the parser's tokenizer: binding to an
 * input source, block-buffered character reading with line and column
 * tracking, one character of push-back, a stack of pushed-back tokens, and
 * parse errors and warnings at the position of the token scanned last.
 * Smt2Lexer derives from it and scans the tokens of SMT-LIB and SyGuS.
 */
#ifndef QUZO__PARSER__LEXER_H
#define QUZO__PARSER__LEXER_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "parser/tokens.h"

namespace quzo::parser
{

class Input;

/**
 * An input position. Lines count from 1; the column is the number of
 * characters read on the current line, so the first character of a line is
 * at column 1 and the column is 0 right after a line feed.
 */
struct Location
{
  Location() : line(1), column(1) {}
  Location(uint32_t l, uint32_t c) : line(l), column(c) {}
  uint32_t line;
  uint32_t column;
};

/** Two positions, the start and the end of a stretch of input. */
struct Span
{
  Location start;
  Location end;
};

/** Writes "line:column". */
std::ostream& operator<<(std::ostream& os, const Location& l);
/** Writes "start-end", e.g. "3:7-3:12". */
std::ostream& operator<<(std::ostream& os, const Span& s);

class Lexer
{
 public:
  Lexer();
  virtual ~Lexer();
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  /**
   * Binds the lexer to an input (the input keeps ownership of its stream),
   * with the name used in messages. Discards pushed-back tokens, buffered
   * characters and a pushed-back character; may be called again at any time.
   */
  virtual void initialize(Input* input, const std::string& inputName);

  /** The text of the token scanned last, valid until the next scan. */
  virtual const char* tokenStr() const = 0;

  /** The most recently pushed-back token, or else a newly scanned one. */
  Token nextToken();
  /**
   * Scans a new token and pushes it back. Ignores tokens pushed back
   * already; callers use it only when none is.
   */
  Token peekToken();
  /**
   * Pushes a token back. Only its kind is kept: tokenStr() still gives the
   * text of the token scanned last.
   */
  void reinsertToken(Token t);
  /** Reads a token; a different one is an error "Expected a <name>". */
  void eatToken(Token t);
  /**
   * Reads a token: true for f, false for s, otherwise an error
   * "Expected <f> or <s>".
   */
  bool eatTokenChoice(Token f, Token s);

  /**
   * Raises the error msg + ", got `<text>` (<token name>)." where the text is
   * that of the token scanned last; the end-of-file kind exactly when t is
   * EOF_TOK.
   */
  [[noreturn]] void unexpectedTokenError(Token t, const std::string& msg);
  /**
   * Throws ParserEndOfFileException (eofException) or ParserException with
   * the input name and the start of the token scanned last.
   */
  [[noreturn]] void parseError(const std::string& msg,
                               bool eofException = false);
  /**
   * Writes "<name>:<line>.<column>: <msg>" and a line feed to the warning
   * channel, indented, unless the channel is off.
   */
  void warning(const std::string& msg);

  /** The span of the token scanned last. */
  const Span& getSpan() const { return d_span; }
  const std::string& getInputName() const { return d_inputName; }

 protected:
  /** Scans one new token from the input. */
  virtual Token nextTokenInternal() = 0;

  /**
   * The next character, 0 to 255, or -1 at the end of the input. Counts the
   * character's line and column unless it was pushed back.
   */
  int32_t nextChar()
  {
    if (d_peeked)
    {
      d_peeked = false;
      return d_peekedChar;
    }
    int32_t ch;
    if (d_bufferPos < d_bufferEnd)
    {
      ch = static_cast<unsigned char>(d_buffer[d_bufferPos++]);
    }
    else
    {
      ch = readFromStream();
    }
    d_ch = ch;
    if (ch == '\n')
    {
      ++d_span.end.line;
      d_span.end.column = 0;
    }
    else
    {
      ++d_span.end.column;
    }
    return ch;
  }
  /** Pushes one character back (at most one at a time). */
  void saveChar(int32_t ch)
  {
    d_peeked = true;
    d_peekedChar = ch;
  }
  /** Marks the current reading position as the start of the token. */
  void markTokenStart() { d_span.start = d_span.end; }

 private:
  /** Refills the buffer (or reads one character interactively). */
  int32_t readFromStream();

  static constexpr size_t kBufferSize = 32768;

  /** start: first character of the token scanned last; end: reading point. */
  Span d_span;
  std::string d_inputName;
  /** Pushed-back tokens, last in first out. */
  std::vector<Token> d_peekedTokens;
  /** The input's stream; not owned. */
  std::istream* d_istream;
  bool d_isInteractive;
  char d_buffer[kBufferSize];
  size_t d_bufferPos;
  size_t d_bufferEnd;
  /** The character read last, -1 at the end of the input. */
  int32_t d_ch;
  bool d_peeked;
  int32_t d_peekedChar;
};

}  // namespace quzo::parser

#endif
