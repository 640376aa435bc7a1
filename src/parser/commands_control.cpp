/*
 * Control, information, option and assertion commands: the empty command,
 * echo, assert, push, pop, reset, reset-assertions, exit, set-logic,
 * set-info, get-info, set-option, get-option, check-sat,
 * check-sat-assuming, get-assertions and simplify.
 */
#include <ostream>
#include <sstream>

#include "parser/commands.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"
#include "support/quoting.h"

namespace quzo::parser
{

using internal::Printer;

namespace
{

/** Unsupported is a CommandUnsupported, recoverable a recoverable failure. */
constexpr StatusGuard kAllClauses{StatusGuard::Unsupported::UNSUPPORTED, true,
                                  true};
/** Every std::exception is a CommandFailure. */
constexpr StatusGuard kFailureOnly{};

}  // namespace

/* EmptyCommand ---------------------------------------------------------- */

EmptyCommand::EmptyCommand(std::string name) : d_name(std::move(name)) {}
std::string EmptyCommand::getName() const { return d_name; }
void EmptyCommand::invoke(Solver*, SymManager*) { setSuccess(); }
std::string EmptyCommand::getCommandName() const { return "empty"; }
void EmptyCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdEmpty(out, d_name);
}

/* EchoCommand ----------------------------------------------------------- */

EchoCommand::EchoCommand(std::string output) : d_output(std::move(output)) {}
std::string EchoCommand::getOutput() const { return d_output; }
void EchoCommand::invoke(Solver*, SymManager*) { setSuccess(); }
void EchoCommand::printResult(Solver*, std::ostream& out) const
{
  out << internal::quoteString(d_output) << std::endl;
}
std::string EchoCommand::getCommandName() const { return "echo"; }
void EchoCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdEcho(out, d_output);
}

/* AssertCommand --------------------------------------------------------- */

AssertCommand::AssertCommand(const Term& t) : d_term(t) {}
Term AssertCommand::getTerm() const { return d_term; }
void AssertCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly, [&] { solver->assertFormula(d_term); });
}
std::string AssertCommand::getCommandName() const { return "assert"; }
void AssertCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdAssert(out, termToNode(d_term));
}

/* PushCommand, PopCommand ----------------------------------------------- */

PushCommand::PushCommand(uint32_t nscopes) : d_nscopes(nscopes) {}
void PushCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly, [&] { solver->push(d_nscopes); });
}
std::string PushCommand::getCommandName() const { return "push"; }
void PushCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdPush(out, d_nscopes);
}

PopCommand::PopCommand(uint32_t nscopes) : d_nscopes(nscopes) {}
void PopCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly, [&] { solver->pop(d_nscopes); });
}
std::string PopCommand::getCommandName() const { return "pop"; }
void PopCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdPop(out, d_nscopes);
}

/* ResetCommand, ResetAssertionsCommand, QuitCommand --------------------- */

void ResetCommand::invoke(Solver* solver, SymManager* sm)
{
  // The symbols go first, then the solver is rebuilt.
  guarded(kFailureOnly,
          [&]
          {
            sm->reset();
            resetSolver(solver);
          });
}
std::string ResetCommand::getCommandName() const { return "reset"; }
void ResetCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdReset(out);
}

void ResetAssertionsCommand::invoke(Solver* solver, SymManager* sm)
{
  guarded(kFailureOnly,
          [&]
          {
            sm->resetAssertions();
            solver->resetAssertions();
          });
}
std::string ResetAssertionsCommand::getCommandName() const
{
  return "reset-assertions";
}
void ResetAssertionsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdResetAssertions(out);
}

void QuitCommand::invoke(Solver*, SymManager*) { setSuccess(); }
std::string QuitCommand::getCommandName() const { return "exit"; }
void QuitCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdQuit(out);
}

/* SetBenchmarkLogicCommand ---------------------------------------------- */

SetBenchmarkLogicCommand::SetBenchmarkLogicCommand(std::string logic)
    : d_logic(std::move(logic))
{
}
std::string SetBenchmarkLogicCommand::getLogic() const { return d_logic; }
void SetBenchmarkLogicCommand::invoke(Solver* solver, SymManager* sm)
{
  // The symbol manager keeps a logic forced before; the solver is the one
  // that refuses a second logic.
  guarded(kFailureOnly,
          [&]
          {
            sm->setLogic(d_logic, false);
            solver->setLogic(d_logic);
          });
}
std::string SetBenchmarkLogicCommand::getCommandName() const
{
  return "set-logic";
}
void SetBenchmarkLogicCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSetBenchmarkLogic(out, d_logic);
}

/* SetInfoCommand, GetInfoCommand ---------------------------------------- */

SetInfoCommand::SetInfoCommand(const std::string& flag,
                               const std::string& value)
    : d_flag(flag), d_value(value)
{
}
const std::string& SetInfoCommand::getFlag() const { return d_flag; }
const std::string& SetInfoCommand::getValue() const { return d_value; }
void SetInfoCommand::invoke(Solver* solver, SymManager*)
{
  // Keys the solver does not know are accepted silently.
  guarded(StatusGuard{StatusGuard::Unsupported::SUCCESS, true, true},
          [&] { solver->setInfo(d_flag, d_value); });
}
std::string SetInfoCommand::getCommandName() const { return "set-info"; }
void SetInfoCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSetInfo(out, d_flag, d_value);
}

GetInfoCommand::GetInfoCommand(std::string flag) : d_flag(std::move(flag)) {}
std::string GetInfoCommand::getFlag() const { return d_flag; }
std::string GetInfoCommand::getResult() const { return d_result; }
void GetInfoCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kAllClauses,
          [&]
          {
            // The answer is built as the s-expression (:key value), so that
            // it prints in SMT-LIB form; the value's text is kept verbatim.
            TermManager& tm = solver->getTermManager();
            Sort b = tm.getBooleanSort();
            std::vector<Term> v;
            v.push_back(tm.mkVar(b, ":" + d_flag));
            v.push_back(tm.mkVar(b, solver->getInfo(d_flag)));
            d_result = sexprToString(tm.mkTerm(Kind::SEXPR, v));
          });
}
void GetInfoCommand::printResult(Solver*, std::ostream& out) const
{
  if (!d_result.empty())
  {
    out << d_result << std::endl;
  }
}
std::string GetInfoCommand::getCommandName() const { return "get-info"; }
void GetInfoCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetInfo(out, d_flag);
}

/* SetOptionCommand, GetOptionCommand ------------------------------------ */

SetOptionCommand::SetOptionCommand(const std::string& flag,
                                   const std::string& value)
    : d_flag(flag), d_value(value)
{
}
const std::string& SetOptionCommand::getFlag() const { return d_flag; }
const std::string& SetOptionCommand::getValue() const { return d_value; }
void SetOptionCommand::invoke(Solver* solver, SymManager* sm)
{
  guarded(kAllClauses, [&] { solver->setOption(d_flag, d_value); });
  // The command parser gave the symbol manager the value of these options
  // when it read the command; when the solver refuses it (set after the
  // solver started), the symbol manager goes back to the solver's value, so
  // that the scopes and definitions of both keep to one setting.
  if (!ok())
  {
    if (d_flag == "global-declarations")
    {
      sm->setGlobalDeclarations(solver->getOption(d_flag) == "true");
    }
    else if (d_flag == "fresh-declarations")
    {
      sm->setFreshDeclarations(solver->getOption(d_flag) == "true");
    }
    else if (d_flag == "term-sort-overload")
    {
      sm->setTermSortOverload(solver->getOption(d_flag) == "true");
    }
  }
}
std::string SetOptionCommand::getCommandName() const { return "set-option"; }
void SetOptionCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSetOption(out, d_flag, d_value);
}

GetOptionCommand::GetOptionCommand(std::string flag) : d_flag(std::move(flag))
{
}
std::string GetOptionCommand::getFlag() const { return d_flag; }
std::string GetOptionCommand::getResult() const { return d_result; }
void GetOptionCommand::invoke(Solver* solver, SymManager*)
{
  guarded(StatusGuard{StatusGuard::Unsupported::UNSUPPORTED, false, true},
          [&] { d_result = solver->getOption(d_flag); });
}
void GetOptionCommand::printResult(Solver*, std::ostream& out) const
{
  if (!d_result.empty())
  {
    out << d_result << std::endl;
  }
}
std::string GetOptionCommand::getCommandName() const { return "get-option"; }
void GetOptionCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetOption(out, d_flag);
}

/* CheckSatCommand, CheckSatAssumingCommand ------------------------------ */

Result CheckSatCommand::getResult() const { return d_result; }
void CheckSatCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly, [&] { d_result = solver->checkSat(); });
}
void CheckSatCommand::printResult(Solver*, std::ostream& out) const
{
  out << d_result << std::endl;
}
std::string CheckSatCommand::getCommandName() const { return "check-sat"; }
void CheckSatCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdCheckSat(out);
}

CheckSatAssumingCommand::CheckSatAssumingCommand(Term term)
    : d_terms({term})
{
}
CheckSatAssumingCommand::CheckSatAssumingCommand(
    const std::vector<Term>& terms)
    : d_terms(terms)
{
}
const std::vector<Term>& CheckSatAssumingCommand::getTerms() const
{
  return d_terms;
}
Result CheckSatAssumingCommand::getResult() const { return d_result; }
void CheckSatAssumingCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly,
          [&] { d_result = solver->checkSatAssuming(d_terms); });
}
void CheckSatAssumingCommand::printResult(Solver*, std::ostream& out) const
{
  out << d_result << std::endl;
}
std::string CheckSatAssumingCommand::getCommandName() const
{
  return "check-sat-assuming";
}
void CheckSatAssumingCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdCheckSatAssuming(
      out, termVectorToNodes(d_terms));
}

/* TextResultCommand, GetAssertionsCommand ------------------------------- */

void TextResultCommand::printResult(Solver*, std::ostream& out) const
{
  out << d_result;
}

std::string GetAssertionsCommand::getResult() const { return d_result; }
void GetAssertionsCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly,
          [&]
          {
            std::stringstream ss;
            ss << "(\n";
            for (const Term& t : solver->getAssertions())
            {
              ss << t << "\n";
            }
            ss << ")\n";
            d_result = ss.str();
          });
}
std::string GetAssertionsCommand::getCommandName() const
{
  return "get-assertions";
}
void GetAssertionsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetAssertions(out);
}

/* SimplifyCommand ------------------------------------------------------- */

SimplifyCommand::SimplifyCommand(Term term) : d_term(std::move(term)) {}
Term SimplifyCommand::getTerm() const { return d_term; }
Term SimplifyCommand::getResult() const { return d_result; }
void SimplifyCommand::invoke(Solver* solver, SymManager*)
{
  // The solver's current substitutions are not applied first.
  guarded(kFailureOnly, [&] { d_result = solver->simplify(d_term, false); });
}
void SimplifyCommand::printResult(Solver*, std::ostream& out) const
{
  out << d_result << std::endl;
}
std::string SimplifyCommand::getCommandName() const { return "simplify"; }
void SimplifyCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSimplify(out, termToNode(d_term));
}

}  // namespace quzo::parser
