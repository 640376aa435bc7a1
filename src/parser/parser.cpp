/* The Parser base and its factory. */
#include "parser/parser.h"

#include <exception>

#include "parser/cmd.h"
#include "parser/input.h"
#include "parser/lexer.h"
#include "parser/parser_exception.h"
#include "parser/smt2_parser.h"
#include "parser/sym_manager.h"

namespace quzo::parser
{

Parser::Parser(Solver* solver, SymManager* sm)
    : d_solver(solver), d_symManager(sm), d_lexer(nullptr), d_done(true)
{
}

Parser::~Parser() = default;

void Parser::warning(const std::string& msg) { d_lexer->warning(msg); }

void Parser::parseError(const std::string& msg)
{
  d_lexer->parseError(msg, false);
}

void Parser::unexpectedEOF(const std::string& msg)
{
  d_lexer->parseError(msg, true);
}

void Parser::setLogic(const std::string&) {}

void Parser::closeScopesAbove(size_t level)
{
  try
  {
    for (size_t l = d_symManager->scopeLevel(); l > level;
         l = d_symManager->scopeLevel())
    {
      d_symManager->popScope();
      if (d_symManager->scopeLevel() >= l)
      {
        return;
      }
    }
  }
  catch (const std::exception&)
  {
    // Only reached while the parse error propagates.
  }
}

template <class Step>
auto Parser::parseStep(Step&& step) -> decltype(step())
{
  // The scopes that the failed command or term opened (binders, lets, match
  // cases, parameters) are closed: a later input of the same symbol manager
  // would see their names bound, and could not name terms.
  const size_t level = d_symManager->scopeLevel();
  try
  {
    return step();
  }
  catch (const ParserException&)
  {
    d_done = true;
    closeScopesAbove(level);
    throw;
  }
  catch (const std::exception& e)
  {
    d_done = true;
    closeScopesAbove(level);
    d_lexer->parseError(e.what(), false);
  }
}

std::unique_ptr<Cmd> Parser::nextCommand()
{
  if (d_input == nullptr)
  {
    // No input was set, or setting it failed: nothing to read.
    d_done = true;
    return nullptr;
  }
  std::unique_ptr<Cmd> cmd = parseStep([this] { return parseNextCommand(); });
  d_done = (cmd == nullptr);
  return cmd;
}

Term Parser::nextTerm()
{
  if (d_done || d_input == nullptr)
  {
    return Term();
  }
  Term result = parseStep([this] { return parseNextTerm(); });
  d_done = result.isNull();
  return result;
}

void Parser::setFileInput(const std::string& filename)
{
  d_input = Input::mkFileInput(filename);
  initializeInput(filename);
}

void Parser::setStreamInput(std::istream& input, const std::string& name)
{
  d_input = Input::mkStreamInput(input);
  initializeInput(name);
}

void Parser::setStringInput(const std::string& input, const std::string& name)
{
  d_input = Input::mkStringInput(input);
  initializeInput(name);
}

void Parser::initializeInput(const std::string& name)
{
  d_done = false;
  d_lexer->initialize(d_input.get(), name);
}

std::unique_ptr<Parser> Parser::mkParser(modes::InputLanguage lang,
                                         Solver* solver,
                                         SymManager* sm)
{
  if (lang != modes::InputLanguage::SMT_LIB_2_6
      && lang != modes::InputLanguage::SYGUS_2_1)
  {
    throw QUZOApiException("unable to detect input file format, try --lang");
  }
  std::string mode = solver->getOption("parsing-mode");
  ParsingMode pm = mode == "strict"    ? ParsingMode::STRICT
                   : mode == "lenient" ? ParsingMode::LENIENT
                                       : ParsingMode::DEFAULT;
  return std::make_unique<Smt2Parser>(
      solver, sm, pm, lang == modes::InputLanguage::SYGUS_2_1);
}

}  // namespace quzo::parser
