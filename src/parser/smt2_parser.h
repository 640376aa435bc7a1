/*
 * Smt2Parser: the parser of SMT-LIB 2.6 and SyGuS 2 input. It puts
 * together the lexer, the parser state, the term parser and the command
 * parser; a flag chosen at construction tells them which language they
 * read.
 */
#ifndef QUZO__PARSER__SMT2_PARSER_H
#define QUZO__PARSER__SMT2_PARSER_H

#include <memory>
#include <string>

#include "parser/parser.h"
#include "parser/smt2_cmd_parser.h"
#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"
#include "parser/smt2_term_parser.h"

namespace quzo::parser
{

class Smt2Parser : public Parser
{
 public:
  Smt2Parser(Solver* solver,
             SymManager* sm,
             ParsingMode mode,
             bool isSygus);
  ~Smt2Parser() override;

  /** Hands the logic to the parser state. */
  void setLogic(const std::string& name) override;

 protected:
  std::unique_ptr<Cmd> parseNextCommand() override;
  /**
   * The next term; the null term when only white space and comments are
   * left. Makes sure a logic is set first.
   */
  Term parseNextTerm() override;

 private:
  Smt2Lexer d_lex;
  Smt2State d_state;
  Smt2TermParser d_termParser;
  Smt2CmdParser d_cmdParser;
};

}  // namespace quzo::parser

#endif
