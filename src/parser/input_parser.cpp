/* The public input parser. */
#include "parser/input_parser.h"

#include "interface/check.h"
#include "parser/cmd.h"
#include "parser/parser.h"
#include "parser/sym_manager.h"
#include "theory/logic_info.h"

namespace quzo::parser
{

InputParser::InputParser(Solver* solver, SymbolManager* sm)
    : d_solver(solver),
      d_symbolManager(sm),
      d_incrementalActive(false),
      d_incrementalLanguage(modes::InputLanguage::SMT_LIB_2_6)
{
  initialize();
}

InputParser::InputParser(Solver* solver)
    : d_solver(solver),
      d_ownedSymbolManager(std::make_unique<SymbolManager>(solver)),
      d_symbolManager(d_ownedSymbolManager.get()),
      d_incrementalActive(false),
      d_incrementalLanguage(modes::InputLanguage::SMT_LIB_2_6)
{
  initialize();
}

InputParser::~InputParser() = default;

Solver* InputParser::getSolver() { return d_solver; }

SymbolManager* InputParser::getSymbolManager() { return d_symbolManager; }

void InputParser::initialize()
{
  QUZO_API_CHECK(d_solver != nullptr) << "invalid null argument for 'solver'";
  QUZO_API_CHECK(d_symbolManager != nullptr)
      << "invalid null argument for 'sm'";
  // Four options of the solver that the user set take effect in the symbol
  // manager; the others leave its defaults.
  SymManager* sm = d_symbolManager->toSymManager();
  OptionInfo fl = d_solver->getOptionInfo("force-logic");
  if (fl.setByUser)
  {
    std::string logic =
        internal::LogicInfo(fl.stringValue()).getLogicString();
    if (!d_solver->isLogicSet())
    {
      d_solver->setLogic(logic);
    }
    sm->setLogic(logic, true);
  }
  OptionInfo gd = d_solver->getOptionInfo("global-declarations");
  if (gd.setByUser)
  {
    sm->setGlobalDeclarations(gd.boolValue());
  }
  OptionInfo fd = d_solver->getOptionInfo("fresh-declarations");
  if (fd.setByUser)
  {
    sm->setFreshDeclarations(fd.boolValue());
  }
  OptionInfo tso = d_solver->getOptionInfo("term-sort-overload");
  if (tso.setByUser)
  {
    sm->setTermSortOverload(tso.boolValue());
  }
}

void InputParser::initializeInternal()
{
  SymManager* sm = d_symbolManager->toSymManager();
  bool solverHasLogic = d_solver->isLogicSet();
  bool smHasLogic = sm->isLogicSet();
  if (solverHasLogic && smHasLogic)
  {
    const std::string& slogic = d_solver->getLogic();
    if (slogic != sm->getLogic())
    {
      throw QUZOApiException(
          "Logic mismatch when initializing InputParser.\nThe solver's "
          "logic: "
          + slogic + "\nThe symbol manager's logic: " + sm->getLogic()
          + "\n");
    }
    d_parser->setLogic(slogic);
  }
  else if (solverHasLogic)
  {
    std::string logic = d_solver->getLogic();
    sm->setLogic(logic, false);
    d_parser->setLogic(logic);
  }
  else if (smHasLogic)
  {
    std::string logic = sm->getLogic();
    d_solver->setLogic(logic);
    d_parser->setLogic(logic);
  }
}

template <class SetInput>
void InputParser::setInput(modes::InputLanguage lang, SetInput&& setInput)
{
  QUZO_API_TRY_CATCH_BEGIN;
  d_parser = Parser::mkParser(lang, d_solver, d_symbolManager->toSymManager());
  d_incrementalActive = false;
  initializeInternal();
  setInput(*d_parser);
  QUZO_API_TRY_CATCH_END;
}

void InputParser::setFileInput(modes::InputLanguage lang,
                               const std::string& filename)
{
  setInput(lang, [&](Parser& p) { p.setFileInput(filename); });
}

void InputParser::setStreamInput(modes::InputLanguage lang,
                                 std::istream& input,
                                 const std::string& name)
{
  setInput(lang, [&](Parser& p) { p.setStreamInput(input, name); });
}

void InputParser::setStringInput(modes::InputLanguage lang,
                                 const std::string& input,
                                 const std::string& name)
{
  setInput(lang, [&](Parser& p) { p.setStringInput(input, name); });
}

void InputParser::setIncrementalStringInput(modes::InputLanguage lang,
                                            const std::string& name)
{
  QUZO_API_TRY_CATCH_BEGIN;
  d_incrementalActive = false;
  setIncrementalStringInputInternal(lang, name);
  d_incrementalLanguage = lang;
  d_incrementalName = name;
  d_incrementalActive = true;
  QUZO_API_TRY_CATCH_END;
}

void InputParser::setIncrementalStringInputInternal(modes::InputLanguage lang,
                                                    const std::string& name)
{
  d_parser = Parser::mkParser(lang, d_solver, d_symbolManager->toSymManager());
  initializeInternal();
  d_incrementalBuffer.str("");
  d_incrementalBuffer.clear();
  d_parser->setStreamInput(d_incrementalBuffer, name);
}

void InputParser::appendIncrementalStringInput(const std::string& input)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK(d_parser != nullptr) << "Input to parser not initialized";
  QUZO_API_CHECK(d_incrementalActive)
      << "Must call setIncrementalStringInput prior to using "
         "appendIncrementalStringInput";
  if (d_parser->done())
  {
    // What was left of the earlier text is dropped; the declarations stay.
    setIncrementalStringInputInternal(d_incrementalLanguage,
                                      d_incrementalName);
  }
  // The lexer may have met the end of the buffer: clear the end-of-file
  // state so that it reads the new text.
  d_incrementalBuffer.clear();
  d_incrementalBuffer << input;
  QUZO_API_TRY_CATCH_END;
}

Command InputParser::nextCommand()
{
  if (d_parser == nullptr)
  {
    throw QUZOApiException("Input to parser not initialized");
  }
  std::unique_ptr<Cmd> cmd = d_parser->nextCommand();
  if (cmd == nullptr)
  {
    return Command();
  }
  return Command(std::shared_ptr<Cmd>(std::move(cmd)));
}

Term InputParser::nextTerm()
{
  if (d_parser == nullptr)
  {
    throw QUZOApiException("Input to parser not initialized");
  }
  return d_parser->nextTerm();
}

bool InputParser::done() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  return d_parser == nullptr || d_parser->done();
  QUZO_API_TRY_CATCH_END;
}

}  // namespace quzo::parser
