/*
 * A solver, a symbol manager and helpers to parse SMT-LIB or SyGuS text into
 * commands and to run whole scripts, for the tests of the commands, the
 * command parser and the input parser.
 */
#ifndef QUZO__TEST__UNIT__PARSER__COMMAND_FIXTURE_H
#define QUZO__TEST__UNIT__PARSER__COMMAND_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "interface/quzo.h"
#include "parser/cmd.h"
#include "parser/parser.h"
#include "parser/parser_exception.h"
#include "parser/quzo_parser.h"
#include "parser/sym_manager.h"

namespace quzo::parser::test
{

/** The outcome of parsing a whole text: its commands, or the error. */
struct Parsed
{
  std::vector<std::unique_ptr<Cmd>> d_commands;
  /** The bare message of the parse error; empty when there was none. */
  std::string d_error;
  bool d_endOfFile = false;
};

class CommandFixture : public ::testing::Test
{
 protected:
  CommandFixture() : d_solver(std::make_unique<Solver>(d_tm)) {}

  /** A fresh solver and symbol manager, with options set before parsing. */
  void freshSolver(
      const std::vector<std::pair<std::string, std::string>>& options = {})
  {
    d_parser.reset();
    d_sm.reset();
    d_solver = std::make_unique<Solver>(d_tm);
    for (const auto& [name, value] : options)
    {
      d_solver->setOption(name, value);
    }
    d_sm = std::make_unique<SymbolManager>(d_solver.get());
  }

  /**
   * Parses the text with the internal parser; each command is invoked
   * (printing nothing) before the next is read, as a driver would, so that
   * the names it declares are bound for the rest of the text.
   */
  Parsed parse(const std::string& text, bool sygus = false)
  {
    d_parser = Parser::mkParser(sygus ? modes::InputLanguage::SYGUS_2_1
                                      : modes::InputLanguage::SMT_LIB_2_6,
                                d_solver.get(),
                                d_sm->toSymManager());
    // As the input parser does: a logic that the symbol manager already
    // has is the parser state's too.
    SymManager* sm = d_sm->toSymManager();
    if (sm->isLogicSet())
    {
      d_parser->setLogic(sm->getLogic());
    }
    d_parser->setStringInput(text, "test");
    Parsed p;
    try
    {
      for (std::unique_ptr<Cmd> c = d_parser->nextCommand(); c != nullptr;
           c = d_parser->nextCommand())
      {
        std::stringstream discard;
        try
        {
          c->invoke(d_solver.get(), d_sm->toSymManager(), discard);
        }
        catch (const std::exception&)
        {
          // A command that lets a failure escape (synth-fun when the
          // solver refuses it): parsing goes on.
        }
        p.d_commands.push_back(std::move(c));
      }
    }
    catch (const ParserEndOfFileException& e)
    {
      p.d_error = e.what();
      p.d_endOfFile = true;
    }
    catch (const ParserException& e)
    {
      p.d_error = e.what();
    }
    return p;
  }

  /** The parse error of the text; fails the test when there is none. */
  std::string parseError(const std::string& text, bool sygus = false)
  {
    Parsed p = parse(text, sygus);
    EXPECT_FALSE(p.d_error.empty()) << "no parse error for: " << text;
    return p.d_error;
  }

  /**
   * The whole output of the script run through the public input parser,
   * as a runner prints it: every response, then for a parse error the
   * (error "...") line of its printed form.
   */
  std::string run(const std::string& text, bool sygus = false)
  {
    InputParser ip(d_solver.get(), d_sm.get());
    ip.setStringInput(sygus ? modes::InputLanguage::SYGUS_2_1
                            : modes::InputLanguage::SMT_LIB_2_6,
                      text,
                      "test");
    std::stringstream out;
    try
    {
      for (Command c = ip.nextCommand(); !c.isNull(); c = ip.nextCommand())
      {
        c.invoke(d_solver.get(), d_sm.get(), out);
      }
    }
    catch (const ParserException& e)
    {
      std::stringstream msg;
      e.toStream(msg);
      out << "(parse-error " << msg.str() << ")\n";
    }
    return out.str();
  }

  TermManager d_tm;
  std::unique_ptr<Solver> d_solver;
  std::unique_ptr<SymbolManager> d_sm =
      std::make_unique<SymbolManager>(d_solver.get());
  std::unique_ptr<Parser> d_parser;
};

/** The command of a parse, cast to its class; null when it is another. */
template <class C>
C* as(const Parsed& p, size_t i)
{
  return i < p.d_commands.size() ? dynamic_cast<C*>(p.d_commands[i].get())
                                 : nullptr;
}

}  // namespace quzo::parser::test

#endif
