/*
 * Value, model, proof and core commands: get-value, get-assignment,
 * get-model, block-model, block-model-values, get-proof,
 * get-instantiations, get-unsat-assumptions, get-unsat-core,
 * get-unsat-core-lemmas, get-difficulty, get-timeout-core(-assuming) and
 * get-learned-literals. Each asks the solver in invoke and keeps the
 * answer; a recoverable refusal of the solver becomes a recoverable
 * failure, any other error a failure.
 */
#include <ostream>
#include <sstream>

#include "parser/commands.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"
#include "proof/unsat_core.h"

namespace quzo::parser
{

using internal::Printer;

namespace
{

/** A recoverable refusal is a recoverable failure, the rest a failure. */
constexpr StatusGuard kRecoverable{StatusGuard::Unsupported::PASS, true, true};

/**
 * Writes an unsat core through the printer of the stream's language: the
 * names when they are given, else the formulas.
 */
void printCore(std::ostream& out,
               const std::vector<Term>& formulas,
               const std::vector<std::string>* names)
{
  if (names != nullptr)
  {
    out << internal::UnsatCore(*names);
  }
  else
  {
    out << internal::UnsatCore(Cmd::termVectorToNodes(formulas));
  }
}

/**
 * Writes a core of assertions: the formulas when the option
 * print-cores-full is "true", else the names of the named assertions among
 * them, in order.
 */
void printAssertionCore(Solver* solver,
                        SymManager* sm,
                        const std::vector<Term>& core,
                        std::ostream& out)
{
  if (solver->getOption("print-cores-full") == "true")
  {
    printCore(out, core, nullptr);
    return;
  }
  std::vector<std::string> names;
  sm->getExpressionNames(core, names, true);
  printCore(out, core, &names);
}

}  // namespace

/* GetValueCommand ------------------------------------------------------- */

GetValueCommand::GetValueCommand(Term term) : d_terms({term}) {}
GetValueCommand::GetValueCommand(const std::vector<Term>& terms)
    : d_terms(terms)
{
}
const std::vector<Term>& GetValueCommand::getTerms() const { return d_terms; }
const std::vector<Term>& GetValueCommand::getResult() const
{
  return d_result;
}
void GetValueCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kRecoverable, [&] { d_result = solver->getValue(d_terms); });
}
void GetValueCommand::printResult(Solver*, std::ostream& out) const
{
  out << "(";
  for (size_t i = 0; i < d_result.size(); ++i)
  {
    if (i > 0) out << " ";
    out << "(" << d_terms[i] << " " << d_result[i] << ")";
  }
  out << ")" << std::endl;
}
std::string GetValueCommand::getCommandName() const { return "get-value"; }
void GetValueCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetValue(out,
                                                termVectorToNodes(d_terms));
}

/* GetAssignmentCommand -------------------------------------------------- */

Term GetAssignmentCommand::getResult() const { return d_result; }
void GetAssignmentCommand::invoke(Solver* solver, SymManager* sm)
{
  guarded(kRecoverable,
          [&]
          {
            TermManager& tm = solver->getTermManager();
            std::vector<Term> terms;
            std::vector<std::string> names;
            for (const auto& [t, name] : sm->getExpressionNames(false))
            {
              terms.push_back(t);
              names.push_back(name);
            }
            // Asked also for an empty list, so that the solver's state
            // checks apply.
            std::vector<Term> values = solver->getValue(terms);
            Sort b = tm.getBooleanSort();
            std::vector<Term> pairs;
            for (size_t i = 0; i < terms.size(); ++i)
            {
              // The name becomes a symbol of the output, not a string.
              std::vector<Term> pair{tm.mkVar(b, names[i]), values[i]};
              pairs.push_back(tm.mkTerm(Kind::SEXPR, pair));
            }
            // No named terms: an empty list, which no term stands for.
            d_result =
                pairs.empty() ? Term() : tm.mkTerm(Kind::SEXPR, pairs);
          });
}
void GetAssignmentCommand::printResult(Solver*, std::ostream& out) const
{
  if (d_result.isNull())
  {
    out << "()" << std::endl;
    return;
  }
  out << d_result << std::endl;
}
std::string GetAssignmentCommand::getCommandName() const
{
  return "get-assignment";
}
void GetAssignmentCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetAssignment(out);
}

/* GetModelCommand ------------------------------------------------------- */

void GetModelCommand::invoke(Solver* solver, SymManager* sm)
{
  guarded(kRecoverable,
          [&]
          {
            d_result = solver->getModel(sm->getDeclaredSorts(),
                                        sm->getDeclaredTerms());
          });
}
std::string GetModelCommand::getCommandName() const { return "get-model"; }
void GetModelCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetModel(out);
}

/* BlockModelCommand, BlockModelValuesCommand ---------------------------- */

BlockModelCommand::BlockModelCommand(modes::BlockModelsMode mode)
    : d_mode(mode)
{
}
void BlockModelCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kRecoverable, [&] { solver->blockModel(d_mode); });
}
std::string BlockModelCommand::getCommandName() const
{
  return "block-model";
}
void BlockModelCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdBlockModel(out, d_mode);
}

BlockModelValuesCommand::BlockModelValuesCommand(
    const std::vector<Term>& terms)
    : d_terms(terms)
{
}
const std::vector<Term>& BlockModelValuesCommand::getTerms() const
{
  return d_terms;
}
void BlockModelValuesCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kRecoverable, [&] { solver->blockModelValues(d_terms); });
}
std::string BlockModelValuesCommand::getCommandName() const
{
  return "block-model-values";
}
void BlockModelValuesCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdBlockModelValues(
      out, termVectorToNodes(d_terms));
}

/* GetProofCommand ------------------------------------------------------- */

GetProofCommand::GetProofCommand(modes::ProofComponent c) : d_component(c) {}
void GetProofCommand::invoke(Solver* solver, SymManager* sm)
{
  guarded(
      kRecoverable,
      [&]
      {
        using modes::ProofComponent;
        std::vector<Proof> proofs = solver->getProof(d_component);
        // The full proof is the proof printer's text alone; the proofs of a
        // component are listed in one pair of parentheses, each (but those
        // of the SAT component) annotated with its conclusion.
        bool commentProves = d_component != ProofComponent::SAT
                             && d_component != ProofComponent::FULL;
        modes::ProofFormat format = d_component == ProofComponent::FULL
                                        ? modes::ProofFormat::DEFAULT
                                        : modes::ProofFormat::NONE;
        std::stringstream ss;
        if (format == modes::ProofFormat::NONE)
        {
          ss << "(" << std::endl;
        }
        for (const Proof& p : proofs)
        {
          if (commentProves)
          {
            ss << "(!" << std::endl;
          }
          std::map<Term, std::string> names = sm->getExpressionNames(true);
          ss << solver->proofToString(p, format, names);
          if (commentProves)
          {
            ss << ":proves " << p.getResult() << ")" << std::endl;
          }
        }
        if (format == modes::ProofFormat::NONE)
        {
          ss << ")" << std::endl;
        }
        d_result = ss.str();
      });
}
std::string GetProofCommand::getCommandName() const { return "get-proof"; }
void GetProofCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetProof(out, d_component);
}

/* GetInstantiationsCommand ---------------------------------------------- */

GetInstantiationsCommand::GetInstantiationsCommand() {}
bool GetInstantiationsCommand::isEnabled(Solver*, const Result& res)
{
  return res.isSat()
         || (res.isUnknown()
             && res.getUnknownExplanation()
                    == UnknownExplanation::INCOMPLETE)
         || res.isUnsat();
}
void GetInstantiationsCommand::invoke(Solver* solver, SymManager*)
{
  // Asked for here, so that a refusal is the command's status.
  guarded(kRecoverable, [&] { d_result = solver->getInstantiations(); });
}
void GetInstantiationsCommand::printResult(Solver*, std::ostream& out) const
{
  out << d_result;
}
std::string GetInstantiationsCommand::getCommandName() const
{
  return "get-instantiations";
}
void GetInstantiationsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetInstantiations(out);
}

/* GetUnsatAssumptionsCommand -------------------------------------------- */

std::vector<Term> GetUnsatAssumptionsCommand::getResult() const
{
  return d_result;
}
void GetUnsatAssumptionsCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kRecoverable, [&] { d_result = solver->getUnsatAssumptions(); });
}
void GetUnsatAssumptionsCommand::printResult(Solver*, std::ostream& out) const
{
  // The line ends without a flush; the caller's frame flushes.
  out << "(";
  for (size_t i = 0; i < d_result.size(); ++i)
  {
    if (i > 0) out << " ";
    out << d_result[i];
  }
  out << ")\n";
}
std::string GetUnsatAssumptionsCommand::getCommandName() const
{
  return "get-unsat-assumptions";
}
void GetUnsatAssumptionsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetUnsatAssumptions(out);
}

/* GetUnsatCoreCommand, GetUnsatCoreLemmasCommand ------------------------ */

GetUnsatCoreCommand::GetUnsatCoreCommand() : d_solver(nullptr), d_sm(nullptr)
{
}
const std::vector<Term>& GetUnsatCoreCommand::getUnsatCore() const
{
  return d_result;
}
void GetUnsatCoreCommand::invoke(Solver* solver, SymManager* sm)
{
  d_solver = solver;
  d_sm = sm;
  guarded(kRecoverable, [&] { d_result = solver->getUnsatCore(); });
}
void GetUnsatCoreCommand::printResult(Solver*, std::ostream& out) const
{
  printAssertionCore(d_solver, d_sm, d_result, out);
}
std::string GetUnsatCoreCommand::getCommandName() const
{
  return "get-unsat-core";
}
void GetUnsatCoreCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetUnsatCore(out);
}

void GetUnsatCoreLemmasCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kRecoverable, [&] { d_result = solver->getUnsatCoreLemmas(); });
}
void GetUnsatCoreLemmasCommand::printResult(Solver*, std::ostream& out) const
{
  printCore(out, d_result, nullptr);
}
std::string GetUnsatCoreLemmasCommand::getCommandName() const
{
  return "get-unsat-core-lemmas";
}
void GetUnsatCoreLemmasCommand::toStream(std::ostream& out) const
{
  // The printer has no text of its own for this command.
  Printer::getPrinter(out)->toStreamCmdGetUnsatCore(out);
}

/* GetDifficultyCommand -------------------------------------------------- */

GetDifficultyCommand::GetDifficultyCommand() : d_sm(nullptr) {}
const std::map<Term, Term>& GetDifficultyCommand::getDifficultyMap() const
{
  return d_result;
}
void GetDifficultyCommand::invoke(Solver* solver, SymManager* sm)
{
  d_sm = sm;
  guarded(kRecoverable, [&] { d_result = solver->getDifficulty(); });
}
void GetDifficultyCommand::printResult(Solver*, std::ostream& out) const
{
  out << "(" << std::endl;
  for (const auto& [t, value] : d_result)
  {
    out << "(";
    std::string name;
    if (d_sm->getExpressionName(t, name, true))
    {
      out << name;
    }
    else
    {
      out << t;
    }
    out << " " << value << ")" << std::endl;
  }
  out << ")" << std::endl;
}
std::string GetDifficultyCommand::getCommandName() const
{
  return "get-difficulty";
}
void GetDifficultyCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetDifficulty(out);
}

/* GetTimeoutCoreCommand ------------------------------------------------- */

GetTimeoutCoreCommand::GetTimeoutCoreCommand()
    : d_solver(nullptr), d_sm(nullptr)
{
}
GetTimeoutCoreCommand::GetTimeoutCoreCommand(
    const std::vector<Term>& assumptions)
    : d_solver(nullptr), d_sm(nullptr), d_assumptions(assumptions)
{
}
Result GetTimeoutCoreCommand::getResult() const { return d_result; }
const std::vector<Term>& GetTimeoutCoreCommand::getTimeoutCore() const
{
  return d_core;
}
void GetTimeoutCoreCommand::invoke(Solver* solver, SymManager* sm)
{
  d_solver = solver;
  d_sm = sm;
  guarded(kRecoverable,
          [&]
          {
            std::pair<Result, std::vector<Term>> res =
                d_assumptions.empty()
                    ? solver->getTimeoutCore()
                    : solver->getTimeoutCoreAssuming(d_assumptions);
            d_result = res.first;
            d_core = res.second;
          });
}
void GetTimeoutCoreCommand::printResult(Solver*, std::ostream& out) const
{
  out << d_result << std::endl;
  if (d_result.isUnsat()
      || (d_result.isUnknown()
          && d_result.getUnknownExplanation() == UnknownExplanation::TIMEOUT))
  {
    printAssertionCore(d_solver, d_sm, d_core, out);
  }
}
std::string GetTimeoutCoreCommand::getCommandName() const
{
  return d_assumptions.empty() ? "get-timeout-core"
                               : "get-timeout-core-assuming";
}
void GetTimeoutCoreCommand::toStream(std::ostream& out) const
{
  if (d_assumptions.empty())
  {
    Printer::getPrinter(out)->toStreamCmdGetTimeoutCore(out);
  }
  else
  {
    Printer::getPrinter(out)->toStreamCmdGetTimeoutCoreAssuming(
        out, termVectorToNodes(d_assumptions));
  }
}

/* GetLearnedLiteralsCommand --------------------------------------------- */

GetLearnedLiteralsCommand::GetLearnedLiteralsCommand(modes::LearnedLitType t)
    : d_type(t)
{
}
const std::vector<Term>& GetLearnedLiteralsCommand::getLearnedLiterals() const
{
  return d_result;
}
void GetLearnedLiteralsCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kRecoverable,
          [&] { d_result = solver->getLearnedLiterals(d_type); });
}
void GetLearnedLiteralsCommand::printResult(Solver*, std::ostream& out) const
{
  out << "(" << std::endl;
  for (const Term& lit : d_result)
  {
    out << lit << std::endl;
  }
  out << ")" << std::endl;
}
std::string GetLearnedLiteralsCommand::getCommandName() const
{
  return "get-learned-literals";
}
void GetLearnedLiteralsCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetLearnedLiterals(out, d_type);
}

}  // namespace quzo::parser
