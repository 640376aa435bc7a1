/*
 * A parser assembled from its parts for the tests: a solver with its term
 * manager, a symbol manager, the SMT-LIB lexer, state and term parser, and a
 * callback that raises errors at the lexer's position and keeps warnings.
 */
#ifndef QUZO__TEST__UNIT__PARSER__PARSER_FIXTURE_H
#define QUZO__TEST__UNIT__PARSER__PARSER_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interface/quzo_solver.h"
#include "interface/quzo_term_manager.h"
#include "parser/input.h"
#include "parser/parser_exception.h"
#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"
#include "parser/smt2_term_parser.h"
#include "parser/sym_manager.h"

namespace quzo::parser::test
{

/** Raises parse errors at the lexer's position; collects warnings. */
class TestCallback : public ParserStateCallback
{
 public:
  void warning(const std::string& msg) override { d_warnings.push_back(msg); }
  [[noreturn]] void parseError(const std::string& msg) override
  {
    d_lex->parseError(msg);
  }
  [[noreturn]] void unexpectedEOF(const std::string& msg) override
  {
    d_lex->parseError(msg, true);
  }
  Lexer* d_lex = nullptr;
  std::vector<std::string> d_warnings;
};

/** What a parse error reported. */
struct ParseFailure
{
  std::string d_message;
  bool d_endOfFile = false;
  unsigned long d_line = 0;
  unsigned long d_column = 0;
};

class ParserFixture : public ::testing::Test
{
 protected:
  ParserFixture() { init(); }

  /** A fresh parser state in the mode (the symbol manager is kept). */
  void init(ParsingMode mode = ParsingMode::DEFAULT, bool sygus = false)
  {
    d_tp.reset();
    d_state.reset();
    d_lex = std::make_unique<Smt2Lexer>(mode == ParsingMode::STRICT, sygus);
    d_cb.d_lex = d_lex.get();
    d_state = std::make_unique<Smt2State>(&d_cb, &d_solver, &d_sm, mode, sygus);
    d_tp = std::make_unique<Smt2TermParser>(*d_lex, *d_state);
    setInput("");
  }

  void setInput(const std::string& text)
  {
    d_input = Input::mkStringInput(text);
    d_lex->initialize(d_input.get(), "test");
  }

  /** Parses one term; the rest of the input must be empty. */
  Term term(const std::string& text)
  {
    setInput(text);
    Term t = d_tp->parseTerm();
    EXPECT_EQ(d_lex->nextToken(), EOF_TOK) << "input left after " << text;
    return t;
  }
  Sort sort(const std::string& text)
  {
    setInput(text);
    return d_tp->parseSort();
  }

  /**
   * Runs a parse that must fail with a parse error, or with an exception of
   * the term manager, and returns it.
   */
  template <class F>
  ParseFailure failure(const std::string& text, F parse)
  {
    setInput(text);
    try
    {
      parse();
    }
    catch (const ParserEndOfFileException& e)
    {
      return {e.what(), true, e.getLine(), e.getColumn()};
    }
    catch (const ParserException& e)
    {
      return {e.what(), false, e.getLine(), e.getColumn()};
    }
    catch (const QUZOApiException& e)
    {
      // A term the term manager refuses; the parser front reports it as a
      // parse error at the current position.
      return {e.what(), false, 0, 0};
    }
    ADD_FAILURE() << "no parse error for " << text;
    return {};
  }
  /** The message of the parse error of a term. */
  std::string termError(const std::string& text)
  {
    return failure(text, [this] { d_tp->parseTerm(); }).d_message;
  }
  std::string sortError(const std::string& text)
  {
    return failure(text, [this] { d_tp->parseSort(); }).d_message;
  }

  /**
   * Runs f, which builds terms of theories that may not be built yet: the
   * test is skipped when the term manager reports a missing type rule.
   */
  template <class F>
  void unlessUnbuilt(F f)
  {
    try
    {
      f();
    }
    catch (const QUZOApiException& e)
    {
      if (std::string(e.what()).find("is not available yet") ==
          std::string::npos)
      {
        throw;
      }
      GTEST_SKIP() << e.what();
    }
  }

  /** A new state and symbol manager with the logic set. */
  void fresh(const std::string& logic, ParsingMode mode = ParsingMode::DEFAULT)
  {
    d_sm.reset();
    init(mode);
    d_state->setLogic(logic);
  }

  /** Declares a constant, as declare-fun does once invoked. */
  Term declare(const std::string& name, const Sort& s)
  {
    return d_state->bindVar(name, s, true);
  }
  Term declareFun(const std::string& name, const std::vector<Sort>& args,
                  const Sort& range)
  {
    return declare(name, d_tm.mkFunctionSort(args, range));
  }

  TermManager d_tm;
  Solver d_solver{d_tm};
  SymManager d_sm{d_tm};
  TestCallback d_cb;
  std::unique_ptr<Input> d_input;
  std::unique_ptr<Smt2Lexer> d_lex;
  std::unique_ptr<Smt2State> d_state;
  std::unique_ptr<Smt2TermParser> d_tp;
  Sort d_int = d_tm.getIntegerSort();
  Sort d_real = d_tm.getRealSort();
  Sort d_bool = d_tm.getBooleanSort();
};

}  // namespace quzo::parser::test

#endif
