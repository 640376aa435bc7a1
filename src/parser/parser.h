/*
 * Parser: the internal base of the parsers behind InputParser. It owns the
 * current input, points at the lexer that its subclass owns, receives the
 * parser state's warnings and errors (as its ParserStateCallback), and
 * turns any failure met while parsing into a parse error at the lexer's
 * position. Its one implementation is Smt2Parser (SMT-LIB 2.6, SyGuS 2).
 */
#ifndef QUZO__PARSER__PARSER_H
#define QUZO__PARSER__PARSER_H

#include <iosfwd>
#include <memory>
#include <string>

#include "interface/quzo.h"
#include "parser/parser_state.h"

namespace quzo::parser
{

class Cmd;
class Input;
class Lexer;
class SymManager;

class Parser : public ParserStateCallback
{
 public:
  Parser(Solver* solver, SymManager* sm);
  ~Parser() override;

  /** Writes the warning after the input position. */
  void warning(const std::string& msg) override;
  /** Throws ParserException at the lexer's position. */
  [[noreturn]] void parseError(const std::string& msg) override;
  /** Throws ParserEndOfFileException at the lexer's position. */
  [[noreturn]] void unexpectedEOF(const std::string& msg) override;

  /** Hands a logic that the solver or symbol manager already has to the
   * parser state; does nothing here. */
  virtual void setLogic(const std::string& name);

  /**
   * The next command, null at the end of the input. A parse error marks the
   * input done and propagates; any other failure marks it done and becomes
   * a parse error at the lexer's position. A call after an error resumes
   * where the lexer stopped.
   */
  std::unique_ptr<Cmd> nextCommand();
  /** The next term; the null term at the end of the input or when done. */
  Term nextTerm();
  /** True when the input is exhausted or parsing stopped on an error. */
  bool done() const { return d_done; }

  void setFileInput(const std::string& filename);
  void setStreamInput(std::istream& input, const std::string& name);
  void setStringInput(const std::string& input, const std::string& name);

  /**
   * A parser for the language: SMT-LIB 2.6 or SyGuS 2, in the parsing mode
   * that the solver's option "parsing-mode" selects. Any other language is
   * refused with QUZOApiException "unable to detect input file format, try
   * --lang".
   */
  static std::unique_ptr<Parser> mkParser(modes::InputLanguage lang,
                                          Solver* solver,
                                          SymManager* sm);

 protected:
  virtual std::unique_ptr<Cmd> parseNextCommand() = 0;
  virtual Term parseNextTerm() = 0;

  /**
   * Runs one parse step: any failure marks the input done; a parse error
   * propagates, any other failure becomes a parse error at the lexer's
   * position.
   */
  template <class Step>
  auto parseStep(Step&& step) -> decltype(step());

  /** Clears the done flag and binds the lexer to the current input. */
  void initializeInput(const std::string& name);
  /** Pops the symbol manager's scopes down to the level; raises nothing. */
  void closeScopesAbove(size_t level);

  Solver* d_solver;
  SymManager* d_symManager;
  /** The subclass's lexer; null until it sets it. */
  Lexer* d_lexer;
  std::unique_ptr<Input> d_input;
  bool d_done;
};

}  // namespace quzo::parser

#endif
