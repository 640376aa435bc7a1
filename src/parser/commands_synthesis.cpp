/*
 * Synthesis and reasoning-service commands: synth-fun, constraint, assume,
 * inv-constraint, check-synth(-next), find-synth(-next),
 * get-interpolant(-next), get-abduct(-next), get-qe and get-qe-disjunct.
 * A service that finds nothing answers the null term, printed "fail".
 */
#include <ostream>

#include "options/io_utils.h"
#include "parser/commands.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"

namespace quzo::parser
{

using internal::Printer;

namespace
{

/** Every std::exception, recoverable ones included, is a CommandFailure. */
constexpr StatusGuard kFailureOnly{};

/** "fail" for a null answer, else the term; and a newline. */
void printTermOrFail(std::ostream& out, const Term& t)
{
  if (t.isNull())
  {
    out << "fail" << std::endl;
  }
  else
  {
    out << t << std::endl;
  }
}

/** "(define-fun <name> () Bool <t>)" for an answer, "fail" for none. */
void printNamedFormula(std::ostream& out,
                       const std::string& name,
                       const Term& t)
{
  if (t.isNull())
  {
    out << "fail" << std::endl;
  }
  else
  {
    out << "(define-fun " << name << " () Bool " << t << ")" << std::endl;
  }
}

}  // namespace

/* SynthFunCommand ------------------------------------------------------- */

SynthFunCommand::SynthFunCommand(const std::string& id,
                                 const std::vector<Term>& vars,
                                 Sort sort,
                                 Grammar* g)
    : DeclarationDefinitionCommand(id), d_vars(vars), d_sort(sort), d_grammar(g)
{
}
const std::vector<Term>& SynthFunCommand::getVars() const { return d_vars; }
Sort SynthFunCommand::getSort() const { return d_sort; }
const Grammar* SynthFunCommand::getGrammar() const { return d_grammar; }
void SynthFunCommand::invoke(Solver* solver, SymManager* sm)
{
  guardedSteps(
      StatusGuard(),
      [&]
      {
        Term fun =
            d_grammar == nullptr
                ? solver->synthFun(d_symbol, d_vars, d_sort)
                : solver->synthFun(d_symbol, d_vars, d_sort, *d_grammar);
        if (bindToTerm(sm, fun, true))
        {
          sm->addFunctionToSynthesize(fun);
          setSuccess();
        }
      });
}
std::string SynthFunCommand::getCommandName() const { return "synth-fun"; }
void SynthFunCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSynthFun(
      out, d_symbol, termVectorToNodes(d_vars), sortToTypeNode(d_sort),
      grammarToTypeNode(d_grammar));
}

/* SygusConstraintCommand, SygusInvConstraintCommand --------------------- */

SygusConstraintCommand::SygusConstraintCommand(const Term& t, bool isAssume)
    : d_term(t), d_isAssume(isAssume)
{
}
Term SygusConstraintCommand::getTerm() const { return d_term; }
void SygusConstraintCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly,
          [&]
          {
            if (d_isAssume)
            {
              solver->addSygusAssume(d_term);
            }
            else
            {
              solver->addSygusConstraint(d_term);
            }
          });
}
std::string SygusConstraintCommand::getCommandName() const
{
  return d_isAssume ? "assume" : "constraint";
}
void SygusConstraintCommand::toStream(std::ostream& out) const
{
  if (d_isAssume)
  {
    Printer::getPrinter(out)->toStreamCmdAssume(out, termToNode(d_term));
  }
  else
  {
    Printer::getPrinter(out)->toStreamCmdConstraint(out, termToNode(d_term));
  }
}

SygusInvConstraintCommand::SygusInvConstraintCommand(
    const std::vector<Term>& predicates)
    : d_predicates(predicates)
{
}
SygusInvConstraintCommand::SygusInvConstraintCommand(const Term& inv,
                                                     const Term& pre,
                                                     const Term& trans,
                                                     const Term& post)
    : d_predicates({inv, pre, trans, post})
{
}
const std::vector<Term>& SygusInvConstraintCommand::getPredicates() const
{
  return d_predicates;
}
void SygusInvConstraintCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly,
          [&]
          {
            solver->addSygusInvConstraint(d_predicates[0], d_predicates[1],
                                          d_predicates[2], d_predicates[3]);
          });
}
std::string SygusInvConstraintCommand::getCommandName() const
{
  return "inv-constraint";
}
void SygusInvConstraintCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdInvConstraint(
      out, termToNode(d_predicates[0]), termToNode(d_predicates[1]),
      termToNode(d_predicates[2]), termToNode(d_predicates[3]));
}

/* CheckSynthCommand ----------------------------------------------------- */

CheckSynthCommand::CheckSynthCommand(bool isNext) : d_isNext(isNext) {}
SynthResult CheckSynthCommand::getResult() const { return d_result; }
void CheckSynthCommand::invoke(Solver* solver, SymManager* sm)
{
  try
  {
    d_result = d_isNext ? solver->checkSynthNext() : solver->checkSynth();
    setSuccess();
    d_solution.clear();
    std::string mode = solver->getOption("sygus-out");
    if (!d_result.hasSolution() || mode == "status-and-def"
        || mode == "status")
    {
      d_solution << (d_result.hasSolution()     ? "feasible"
                     : d_result.hasNoSolution() ? "infeasible"
                                                : "fail")
                 << std::endl;
    }
    if (d_result.hasSolution() && mode != "status")
    {
      std::vector<Term> funs = sm->getFunctionsToSynthesize();
      d_solution << "(" << std::endl;
      {
        // Solutions are written in the SyGuS language whatever the stream
        // that later prints them.
        internal::options::ioutils::Scope scope(d_solution);
        internal::options::ioutils::applyOutputLanguage(
            d_solution, internal::Language::LANG_SYGUS_V2);
        Printer* printer = Printer::getPrinter(d_solution);
        for (const Term& f : funs)
        {
          Term sol = solver->getSynthSolution(f);
          std::vector<internal::Node> formals;
          if (sol.getKind() == Kind::LAMBDA)
          {
            for (const Term& v : sol[0])
            {
              formals.push_back(termToNode(v));
            }
            sol = sol[1];
          }
          Sort range = f.getSort();
          if (range.isFunction())
          {
            range = range.getFunctionCodomainSort();
          }
          printer->toStreamCmdDefineFunction(d_solution, f.toString(), formals,
                                             sortToTypeNode(range),
                                             termToNode(sol));
          d_solution << std::endl;
        }
      }
      d_solution << ")" << std::endl;
    }
  }
  catch (const std::exception& e)
  {
    setStatus(new CommandFailure(e.what()));
  }
}
void CheckSynthCommand::printResult(Solver*, std::ostream& out) const
{
  out << d_solution.str();
}
std::string CheckSynthCommand::getCommandName() const
{
  return d_isNext ? "check-synth-next" : "check-synth";
}
void CheckSynthCommand::toStream(std::ostream& out) const
{
  if (d_isNext)
  {
    Printer::getPrinter(out)->toStreamCmdCheckSynthNext(out);
  }
  else
  {
    Printer::getPrinter(out)->toStreamCmdCheckSynth(out);
  }
}

/* FindSynthCommand, FindSynthNextCommand -------------------------------- */

FindSynthCommand::FindSynthCommand(modes::FindSynthTarget fst, Grammar* g)
    : d_fst(fst), d_grammar(g)
{
}
Term FindSynthCommand::getResult() const { return d_result; }
void FindSynthCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly,
          [&]
          {
            d_result = d_grammar == nullptr
                           ? solver->findSynth(d_fst)
                           : solver->findSynth(d_fst, *d_grammar);
          });
}
void FindSynthCommand::printResult(Solver*, std::ostream& out) const
{
  printTermOrFail(out, d_result);
}
std::string FindSynthCommand::getCommandName() const { return "find-synth"; }
void FindSynthCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdFindSynth(
      out, d_fst, grammarToTypeNode(d_grammar));
}

Term FindSynthNextCommand::getResult() const { return d_result; }
void FindSynthNextCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly, [&] { d_result = solver->findSynthNext(); });
}
void FindSynthNextCommand::printResult(Solver*, std::ostream& out) const
{
  printTermOrFail(out, d_result);
}
std::string FindSynthNextCommand::getCommandName() const
{
  return "find-synth-next";
}
void FindSynthNextCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdFindSynthNext(out);
}

/* GetInterpolantCommand, GetInterpolantNextCommand ---------------------- */

GetInterpolantCommand::GetInterpolantCommand(const std::string& name,
                                             Term conj)
    : d_name(name), d_conj(conj), d_sygus_grammar(nullptr)
{
}
GetInterpolantCommand::GetInterpolantCommand(const std::string& name,
                                             Term conj,
                                             Grammar* g)
    : d_name(name), d_conj(conj), d_sygus_grammar(g)
{
}
Term GetInterpolantCommand::getConjecture() const { return d_conj; }
const Grammar* GetInterpolantCommand::getGrammar() const
{
  return d_sygus_grammar;
}
Term GetInterpolantCommand::getResult() const { return d_result; }
void GetInterpolantCommand::invoke(Solver* solver, SymManager* sm)
{
  guarded(kFailureOnly,
          [&]
          {
            // The name is remembered first, so that a next form finds it
            // even when this call fails.
            sm->setLastSynthName(d_name);
            d_result = d_sygus_grammar == nullptr
                           ? solver->getInterpolant(d_conj)
                           : solver->getInterpolant(d_conj, *d_sygus_grammar);
          });
}
void GetInterpolantCommand::printResult(Solver*, std::ostream& out) const
{
  printNamedFormula(out, d_name, d_result);
}
std::string GetInterpolantCommand::getCommandName() const
{
  return "get-interpolant";
}
void GetInterpolantCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetInterpol(
      out, d_name, termToNode(d_conj), grammarToTypeNode(d_sygus_grammar));
}

Term GetInterpolantNextCommand::getResult() const { return d_result; }
void GetInterpolantNextCommand::invoke(Solver* solver, SymManager* sm)
{
  std::string name = sm->getLastSynthName();
  guarded(kFailureOnly,
          [&]
          {
            d_name = name;
            d_result = solver->getInterpolantNext();
          });
}
void GetInterpolantNextCommand::printResult(Solver*, std::ostream& out) const
{
  printNamedFormula(out, d_name, d_result);
}
std::string GetInterpolantNextCommand::getCommandName() const
{
  return "get-interpolant-next";
}
void GetInterpolantNextCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetInterpolNext(out);
}

/* GetAbductCommand, GetAbductNextCommand -------------------------------- */

GetAbductCommand::GetAbductCommand(const std::string& name, Term conj)
    : d_name(name), d_conj(conj), d_sygus_grammar(nullptr)
{
}
GetAbductCommand::GetAbductCommand(const std::string& name,
                                   Term conj,
                                   Grammar* g)
    : d_name(name), d_conj(conj), d_sygus_grammar(g)
{
}
Term GetAbductCommand::getConjecture() const { return d_conj; }
const Grammar* GetAbductCommand::getGrammar() const { return d_sygus_grammar; }
std::string GetAbductCommand::getAbductName() const { return d_name; }
Term GetAbductCommand::getResult() const { return d_result; }
void GetAbductCommand::invoke(Solver* solver, SymManager* sm)
{
  guarded(kFailureOnly,
          [&]
          {
            sm->setLastSynthName(d_name);
            d_result = d_sygus_grammar == nullptr
                           ? solver->getAbduct(d_conj)
                           : solver->getAbduct(d_conj, *d_sygus_grammar);
          });
}
void GetAbductCommand::printResult(Solver*, std::ostream& out) const
{
  printNamedFormula(out, d_name, d_result);
}
std::string GetAbductCommand::getCommandName() const { return "get-abduct"; }
void GetAbductCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetAbduct(
      out, d_name, termToNode(d_conj), grammarToTypeNode(d_sygus_grammar));
}

Term GetAbductNextCommand::getResult() const { return d_result; }
void GetAbductNextCommand::invoke(Solver* solver, SymManager* sm)
{
  std::string name = sm->getLastSynthName();
  guarded(kFailureOnly,
          [&]
          {
            d_name = name;
            d_result = solver->getAbductNext();
          });
}
void GetAbductNextCommand::printResult(Solver*, std::ostream& out) const
{
  printNamedFormula(out, d_name, d_result);
}
std::string GetAbductNextCommand::getCommandName() const
{
  return "get-abduct-next";
}
void GetAbductNextCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetAbductNext(out);
}

/* GetQuantifierEliminationCommand --------------------------------------- */

GetQuantifierEliminationCommand::GetQuantifierEliminationCommand()
    : d_doFull(true)
{
}
GetQuantifierEliminationCommand::GetQuantifierEliminationCommand(
    const Term& term, bool doFull)
    : d_term(term), d_doFull(doFull)
{
}
Term GetQuantifierEliminationCommand::getTerm() const { return d_term; }
bool GetQuantifierEliminationCommand::getDoFull() const { return d_doFull; }
Term GetQuantifierEliminationCommand::getResult() const { return d_result; }
void GetQuantifierEliminationCommand::invoke(Solver* solver, SymManager*)
{
  guarded(kFailureOnly,
          [&]
          {
            d_result = d_doFull
                           ? solver->getQuantifierElimination(d_term)
                           : solver->getQuantifierEliminationDisjunct(d_term);
          });
}
void GetQuantifierEliminationCommand::printResult(Solver*,
                                                  std::ostream& out) const
{
  out << d_result << std::endl;
}
std::string GetQuantifierEliminationCommand::getCommandName() const
{
  return d_doFull ? "get-qe" : "get-qe-disjunct";
}
void GetQuantifierEliminationCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdGetQuantifierElimination(
      out, termToNode(d_term), d_doFull);
}

}  // namespace quzo::parser
