/*
 * Smt2CmdParser: turns the tokens of SMT-LIB 2.6 or SyGuS 2 input into
 * command objects, one per call. It reads the head keyword of a command,
 * reads the arguments with the term parser, changes the parser state where
 * the parsing of later input depends on it (the logic, scopes, push and
 * pop, reset, the mirrored symbol-manager options, named assertions), and
 * builds the command. It never runs a command; declared names are bound
 * when their command is invoked.
 *
 * The commands by group, in smt2_cmd_parser.cpp: logic, options,
 * information and control; declarations and definitions; datatypes and
 * recursive definitions; assertions and queries; synthesis.
 */
#ifndef QUZO__PARSER__SMT2_CMD_PARSER_H
#define QUZO__PARSER__SMT2_CMD_PARSER_H

#include <map>
#include <memory>
#include <string>

#include "interface/quzo_term.h"
#include "parser/tokens.h"

namespace quzo::parser
{

class Cmd;
class Smt2Lexer;
class Smt2State;
class Smt2TermParser;

class Smt2CmdParser
{
 public:
  Smt2CmdParser(Smt2Lexer& lex, Smt2State& state, Smt2TermParser& tparser);
  virtual ~Smt2CmdParser();

  /**
   * The next command; null when the input ends before a command starts.
   * Throws ParserException (ParserEndOfFileException when the input ends
   * inside a command) on malformed input; there is no recovery.
   */
  std::unique_ptr<Cmd> parseNextCommand();
  /** Reads the head of a command: a keyword of the table as its token,
   * any other token as it is. */
  Token nextCommandToken();

 private:
  /** Arguments and command of each group, after the head. */
  std::unique_ptr<Cmd> parseControlCommand(Token tok);
  std::unique_ptr<Cmd> parseDeclarationCommand(Token tok);
  std::unique_ptr<Cmd> parseDatatypeOrRecursiveCommand(Token tok);
  std::unique_ptr<Cmd> parseQueryCommand(Token tok);
  std::unique_ptr<Cmd> parseSynthesisCommand(Token tok);
  /** A formula that may carry a :named annotation at its top, which then
   * names an assertion. */
  Term parseNamedFormula();

  Smt2Lexer& d_lex;
  Smt2State& d_state;
  Smt2TermParser& d_tparser;
  /** Command keyword to token: the keywords this input knows (the
   * groups of smt2_keywords.def that its mode and language enable). */
  std::map<std::string, Token> d_keywordTable;
};

}  // namespace quzo::parser

#endif
