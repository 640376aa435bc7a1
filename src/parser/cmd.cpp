/* The command base, the command statuses and the helpers all commands share. */
#include "parser/cmd.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "parser/sym_manager.h"
#include "printer/printer.h"

namespace quzo::parser
{

using internal::Printer;

CommandSuccess* CommandSuccess::s_instance = new CommandSuccess();
CommandInterrupted* CommandInterrupted::s_instance = new CommandInterrupted();

void CommandSuccess::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdSuccess(out);
}

CommandStatus* CommandSuccess::clone() const
{
  return const_cast<CommandSuccess*>(this);
}

void CommandInterrupted::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdInterrupted(out);
}

CommandStatus* CommandInterrupted::clone() const
{
  return const_cast<CommandInterrupted*>(this);
}

void CommandUnsupported::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdUnsupported(out);
}

CommandStatus* CommandUnsupported::clone() const
{
  return new CommandUnsupported();
}

void CommandFailure::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdFailure(out, getMessage());
}

CommandStatus* CommandFailure::clone() const
{
  return new CommandFailure(getMessage());
}

void CommandRecoverableFailure::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdRecoverableFailure(out, getMessage());
}

CommandStatus* CommandRecoverableFailure::clone() const
{
  return new CommandRecoverableFailure(getMessage());
}

namespace
{

/** Whether a status is one of the two shared objects, which are never freed. */
bool isShared(const CommandStatus* s)
{
  return s == CommandSuccess::s_instance || s == CommandInterrupted::s_instance;
}

}  // namespace

Cmd::Cmd() : d_commandStatus(nullptr) {}

Cmd::Cmd(const Cmd& cmd)
    : d_commandStatus(cmd.d_commandStatus == nullptr
                          ? nullptr
                          : cmd.d_commandStatus->clone())
{
}

Cmd::~Cmd()
{
  if (!isShared(d_commandStatus))
  {
    delete d_commandStatus;
  }
}

void Cmd::setStatus(CommandStatus* status)
{
  if (status != d_commandStatus && !isShared(d_commandStatus))
  {
    delete d_commandStatus;
  }
  d_commandStatus = status;
}

void Cmd::setSuccess() { setStatus(CommandSuccess::s_instance); }

bool Cmd::ok() const
{
  // The success status is one shared object.
  return d_commandStatus == nullptr
         || d_commandStatus == CommandSuccess::s_instance;
}

bool Cmd::fail() const
{
  return dynamic_cast<const CommandFailure*>(d_commandStatus) != nullptr;
}

bool Cmd::interrupted() const
{
  return d_commandStatus == CommandInterrupted::s_instance;
}

void Cmd::invoke(Solver* solver, SymManager* sm, std::ostream& out)
{
  invoke(solver, sm);
  if (ok())
  {
    printResult(solver, out);
  }
  else
  {
    out << *d_commandStatus;
  }
  out.flush();
}

void Cmd::invokeAndPrintResult(Solver* solver, SymManager* sm)
{
  invoke(solver, sm);
  std::ostream& out = solver->getDriverOptions().out();
  if (ok())
  {
    printResult(solver, out);
  }
  else
  {
    out << *d_commandStatus;
  }
  out.flush();
}

void Cmd::printResult(Solver* solver, std::ostream& out) const
{
  if (d_commandStatus == nullptr)
  {
    return;
  }
  if (d_commandStatus == CommandSuccess::s_instance
      && solver->getOption("print-success") != "true")
  {
    return;
  }
  out << *d_commandStatus;
}

std::string Cmd::toString() const
{
  std::stringstream ss;
  toStream(ss);
  return ss.str();
}

void Cmd::resetSolver(Solver* solver)
{
  // The solver object stays, so that every pointer to it stays valid; the
  // term manager, and every term and sort, survive.
  solver->rebuild();
}

internal::Node Cmd::termToNode(const Term& term) { return term.getNode(); }

std::vector<internal::Node> Cmd::termVectorToNodes(
    const std::vector<Term>& terms)
{
  return Term::termVectorToNodes(terms);
}

internal::TypeNode Cmd::sortToTypeNode(const Sort& sort)
{
  return sort.getTypeNode();
}

std::vector<internal::TypeNode> Cmd::sortVectorToTypeNodes(
    const std::vector<Sort>& sorts)
{
  return Sort::sortVectorToTypeNodes(sorts);
}

internal::TypeNode Cmd::grammarToTypeNode(Grammar* grammar)
{
  return grammar == nullptr ? internal::TypeNode()
                            : sortToTypeNode(grammar->resolve());
}

std::ostream& operator<<(std::ostream& out, const CommandStatus& s)
{
  s.toStream(out);
  return out;
}

std::ostream& operator<<(std::ostream& out, const CommandStatus* s)
{
  if (s == nullptr)
  {
    return out << "null";
  }
  return out << *s;
}

std::ostream& operator<<(std::ostream& out, const Cmd& c)
{
  return out << c.toString();
}

std::ostream& operator<<(std::ostream& out, const Cmd* c)
{
  if (c == nullptr)
  {
    return out << "null";
  }
  return out << *c;
}

std::string sexprToString(const Term& sexpr)
{
  // An explicit stack: s-expressions nest as deep as the input does.
  std::ostringstream out;
  std::vector<std::pair<Term, size_t>> stack;
  stack.emplace_back(sexpr, 0);
  while (!stack.empty())
  {
    auto& [t, next] = stack.back();
    if (next == 0 && t.hasSymbol())
    {
      out << t.getSymbol();
      stack.pop_back();
      continue;
    }
    if (next == 0)
    {
      out << "(";
    }
    if (next == t.getNumChildren())
    {
      out << ")";
      stack.pop_back();
      continue;
    }
    if (next > 0)
    {
      out << " ";
    }
    Term child = t[next];
    ++next;
    stack.emplace_back(child, 0);
  }
  return out.str();
}

bool tryBindToTerm(SymManager* sm,
                   const std::string& sym,
                   const Term& term,
                   std::ostream* out)
{
  bool bound = sm->bind(sym, term, true);
  if (!bound && out != nullptr)
  {
    (*out) << "Cannot bind " << sym << " to symbol of type " << term.getSort()
           << ", maybe the symbol has already been defined?";
  }
  return bound;
}

}  // namespace quzo::parser
