/*
 * The reader of SMT-LIB terms, sorts, s-expressions, symbols, keywords,
 * strings, numerals and datatype definitions, for the command parser and
 * for parsing single terms. Terms are built through the interface term
 * manager; the meaning of names and operators is left to the Smt2State.
 *
 * Terms, sorts and s-expressions are parsed without recursion: each open
 * parenthesis becomes a frame on an explicit stack, so that the nesting
 * depth of the input costs heap memory, not call stack.
 */
#ifndef QUZO__PARSER__SMT2_TERM_PARSER_H
#define QUZO__PARSER__SMT2_TERM_PARSER_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "interface/quzo_term.h"
#include "parser/parse_op.h"
#include "parser/parser_state.h"
#include "parser/tokens.h"

namespace quzo
{
class DatatypeDecl;
class Grammar;
}  // namespace quzo

namespace quzo::parser
{

class Smt2Lexer;
class Smt2State;

class Smt2TermParser
{
 public:
  Smt2TermParser(Smt2Lexer& lex, Smt2State& state);
  virtual ~Smt2TermParser();

  /** One complete term from the next tokens. */
  Term parseTerm();
  /** ( term* ) */
  std::vector<Term> parseTermList();
  /**
   * One s-expression: lists become SEXPR terms, atoms Boolean variables
   * named by their text.
   */
  Term parseSymbolicExpr();
  /** One sort. */
  Sort parseSort();
  /** ( sort* ) */
  std::vector<Sort> parseSortList();
  /** ( (name sort)* ); names are not checked and may repeat. */
  std::vector<std::pair<std::string, Sort>> parseSortedVarList();
  /**
   * A symbol, checked against `check` in the name space `type` (abstract
   * values "@<digits>" are not checked).
   */
  std::string parseSymbol(DeclarationCheck check = DeclarationCheck::NO_CHECK,
                          SymbolType type = SymbolType::VARIABLE);
  /** ( symbol* ) */
  std::vector<std::string> parseSymbolList(
      DeclarationCheck check = DeclarationCheck::NO_CHECK,
      SymbolType type = SymbolType::VARIABLE);
  /** A keyword without its colon. */
  std::string parseKeyword();
  /**
   * A string literal; unescaped (quotes removed, doubled quotes made
   * single) or as written.
   */
  std::string parseStr(bool unescape);
  /** An integer literal as an index value. */
  uint32_t parseIntegerNumeral();
  /**
   * The bodies of a block of (co)datatype declarations, for the names given
   * (with the arities known so far, possibly fewer than the names).
   */
  std::vector<DatatypeDecl> parseDatatypesDef(
      bool isCo, const std::vector<std::string>& dnames,
      const std::vector<size_t>& arities);

  /** A SyGuS grammar over the bound variables (smt2_grammar_reader.cpp). */
  Grammar* parseGrammar(const std::vector<Term>& boundVars,
                        const std::string& fun);
  /** A grammar when one follows, else null (smt2_grammar_reader.cpp). */
  Grammar* parseGrammarOrNull(const std::vector<Term>& boundVars,
                              const std::string& fun);

  /**
   * The symbol of a token just read: a symbol's text, a quoted symbol
   * without its bars; an error for any other token.
   */
  std::string tokenStrToSymbol(Token tok);
  /** The last token's text as an index value (see parseIntegerNumeral). */
  uint32_t tokenStrToUnsigned();
  /** Removes the enclosing quotes and makes doubled quotes single. */
  static void unescapeString(std::string& s);

 protected:
  /** ( element* ), each element read by parseElement. */
  template <class T, class F>
  std::vector<T> parseList(F parseElement);
  /** The rest of (_ name index+) after "(_". */
  ParseOp parseIndexedIdentifier(bool isOperator);
  /** The rest of (as identifier sort) after "(as". */
  ParseOp parseQualifiedIdentifier(bool isOperator);
  /** The texts of the integer literals that come next. */
  std::vector<std::string> parseNumeralList();
  /** ( (constructor (selector sort)*)* ) into the declaration. */
  void parseConstructorDefinitionList(DatatypeDecl& type);
  /** The pattern of a match case over the datatype sort `headSort`. */
  Term parseMatchCasePattern(Sort headSort, std::vector<Term>& boundVars);

  Smt2Lexer& d_lex;
  Smt2State& d_state;
};

}  // namespace quzo::parser

#endif
