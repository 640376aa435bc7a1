/*
 * Cmd: the base of every command that the SMT-LIB and SyGuS command parser
 * builds, and CommandStatus: the outcome of running one.
 *
 * A command is built by the parser, then invoked on a quzo::Solver and the
 * symbol manager's internals (SymManager). It computes its result in
 * invoke, keeps it, and formats it only in printResult. A failure that a
 * command catches becomes its status and is printed in place of its result:
 *   success              "success" (only under the option print-success)
 *   unsupported          "unsupported"
 *   (recoverable) failure (error "<message, double quotes doubled>")
 * in the SMT-LIB language; each followed by a newline.
 */
#ifndef QUZO__PARSER__CMD_H
#define QUZO__PARSER__CMD_H

#include <iosfwd>
#include <string>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "interface/quzo.h"

namespace quzo::parser
{

class SymManager;

/** The outcome of running a command. */
class CommandStatus
{
 public:
  virtual ~CommandStatus() = default;
  /** Writes the response with the printer of the stream's language. */
  virtual void toStream(std::ostream& out) const = 0;
  /** A copy; the shared success and interrupted statuses return themselves. */
  virtual CommandStatus* clone() const = 0;

 protected:
  CommandStatus() = default;
  CommandStatus(const CommandStatus&) = default;
};

/** The command ran to its end. One shared object. */
class CommandSuccess : public CommandStatus
{
 public:
  void toStream(std::ostream& out) const override;
  CommandStatus* clone() const override;
  /** The shared success status, made when the library is loaded. */
  static CommandSuccess* s_instance;

 private:
  CommandSuccess() = default;
};

/** The command was interrupted. One shared object; no command of this
 * library produces it. */
class CommandInterrupted : public CommandStatus
{
 public:
  void toStream(std::ostream& out) const override;
  CommandStatus* clone() const override;
  /** The shared interrupted status, made when the library is loaded. */
  static CommandInterrupted* s_instance;

 private:
  CommandInterrupted() = default;
};

/** The command asked for something that the solver does not support. */
class CommandUnsupported : public CommandStatus
{
 public:
  CommandUnsupported() = default;
  void toStream(std::ostream& out) const override;
  CommandStatus* clone() const override;
};

/** A status that carries the message of a failure. */
class CommandMessageStatus : public CommandStatus
{
 public:
  const std::string& getMessage() const { return d_message; }

 protected:
  explicit CommandMessageStatus(std::string message)
      : d_message(std::move(message))
  {
  }

 private:
  std::string d_message;
};

/** The command failed; the message is the failure's text. */
class CommandFailure : public CommandMessageStatus
{
 public:
  explicit CommandFailure(std::string message)
      : CommandMessageStatus(std::move(message))
  {
  }
  void toStream(std::ostream& out) const override;
  CommandStatus* clone() const override;
};

/** The solver refused the command in its current state; it stays usable. */
class CommandRecoverableFailure : public CommandMessageStatus
{
 public:
  explicit CommandRecoverableFailure(std::string message)
      : CommandMessageStatus(std::move(message))
  {
  }
  void toStream(std::ostream& out) const override;
  CommandStatus* clone() const override;
};

/**
 * Which exceptions a command's invoke turns into its status, most specific
 * first; an exception that no clause takes leaves invoke.
 */
struct StatusGuard
{
  /** What a QUZOApiUnsupportedException becomes. */
  enum class Unsupported
  {
    /** No clause: it falls to the later ones. */
    PASS,
    /** A CommandUnsupported status. */
    UNSUPPORTED,
    /** The success status (set-info ignores keys it does not know). */
    SUCCESS,
  };
  Unsupported d_unsupported = Unsupported::PASS;
  /** A QUZOApiRecoverableException becomes a CommandRecoverableFailure. */
  bool d_recoverable = false;
  /** Any other std::exception becomes a CommandFailure. */
  bool d_failure = true;
};

class Cmd
{
 public:
  Cmd();
  /** The copy's status is a clone of the original's. */
  Cmd(const Cmd& cmd);
  Cmd& operator=(const Cmd&) = delete;
  virtual ~Cmd();

  /** Runs the command and sets its status. */
  virtual void invoke(Solver* solver, SymManager* sm) = 0;
  /**
   * Runs the command, then prints its result (when the status is empty or
   * success) or its status, and flushes out. Catches nothing.
   */
  virtual void invoke(Solver* solver, SymManager* sm, std::ostream& out);
  /** As invoke, printing to the solver's regular output stream. */
  virtual void invokeAndPrintResult(Solver* solver, SymManager* sm);
  /** The command's SMT-LIB keyword. */
  virtual std::string getCommandName() const = 0;
  /** Writes the command with the printer of the stream's language. */
  virtual void toStream(std::ostream& out) const = 0;
  /**
   * Writes the result of a successful run. The default writes the success
   * response when the option print-success is "true", another status
   * always, and nothing for an empty status.
   */
  virtual void printResult(Solver* solver, std::ostream& out) const;

  /** True when the status is empty or success. */
  bool ok() const;
  /** True when the status is a CommandFailure (not a recoverable one). */
  bool fail() const;
  /** True when the status is the interrupted status. */
  bool interrupted() const;
  /** The status of the latest run; null before the first. */
  const CommandStatus* getCommandStatus() const { return d_commandStatus; }

  /** The command as text, in the thread's default output language. */
  std::string toString() const;

  /**
   * Rebuilds the solver in place on the same term manager, with a copy of
   * the options it was constructed with: options set since are dropped,
   * terms and sorts made before stay usable. When rebuilding fails, the
   * solver is left as it was and the failure is raised.
   */
  static void resetSolver(Solver* solver);
  static internal::Node termToNode(const Term& term);
  static std::vector<internal::Node> termVectorToNodes(
      const std::vector<Term>& terms);
  static internal::TypeNode sortToTypeNode(const Sort& sort);
  static std::vector<internal::TypeNode> sortVectorToTypeNodes(
      const std::vector<Sort>& sorts);
  /** The type of the grammar's sygus datatype; null for a null pointer. */
  static internal::TypeNode grammarToTypeNode(Grammar* grammar);

 protected:
  /** Replaces the status, freeing the old one unless it is shared. */
  void setStatus(CommandStatus* status);
  /** Sets the shared success status. */
  void setSuccess();
  /**
   * Runs the steps of an invoke: the status becomes success when they
   * return, or what the guard makes of the exception they throw.
   */
  template <class Steps>
  void guarded(const StatusGuard& guard, Steps&& steps);
  /**
   * Runs steps that set the status themselves (a declaration whose name
   * cannot be bound fails without an exception); an exception they throw
   * becomes what the guard makes of it.
   */
  template <class Steps>
  void guardedSteps(const StatusGuard& guard, Steps&& steps);

  /** The outcome of the latest run; owned unless it is a shared one. */
  CommandStatus* d_commandStatus;
};

/** Writes the status's response. */
std::ostream& operator<<(std::ostream& out, const CommandStatus& s);
/** Writes "null" for a null pointer, else the status's response. */
std::ostream& operator<<(std::ostream& out, const CommandStatus* s);
/** Writes the command's text. */
std::ostream& operator<<(std::ostream& out, const Cmd& c);
/** Writes "null" for a null pointer, else the command's text. */
std::ostream& operator<<(std::ostream& out, const Cmd* c);

/**
 * The text of an s-expression term: the symbol of a term that has one,
 * else "(" and its children's texts separated by single blanks and ")".
 * A term without a symbol and without children renders as "()".
 */
std::string sexprToString(const Term& sexpr);

/**
 * Binds the symbol to the term, allowing overloads. When the binding is
 * refused and out is given, writes "Cannot bind <symbol> to symbol of type
 * <sort>, maybe the symbol has already been defined?" to it.
 */
bool tryBindToTerm(SymManager* sm,
                   const std::string& sym,
                   const Term& term,
                   std::ostream* out);

template <class Steps>
void Cmd::guarded(const StatusGuard& guard, Steps&& steps)
{
  guardedSteps(guard,
               [&]
               {
                 steps();
                 setSuccess();
               });
}

template <class Steps>
void Cmd::guardedSteps(const StatusGuard& guard, Steps&& steps)
{
  try
  {
    steps();
  }
  catch (const QUZOApiUnsupportedException& e)
  {
    switch (guard.d_unsupported)
    {
      case StatusGuard::Unsupported::UNSUPPORTED:
        setStatus(new CommandUnsupported());
        return;
      case StatusGuard::Unsupported::SUCCESS: setSuccess(); return;
      case StatusGuard::Unsupported::PASS: break;
    }
    if (guard.d_recoverable)
    {
      setStatus(new CommandRecoverableFailure(e.what()));
    }
    else if (guard.d_failure)
    {
      setStatus(new CommandFailure(e.what()));
    }
    else
    {
      throw;
    }
  }
  catch (const QUZOApiRecoverableException& e)
  {
    if (guard.d_recoverable)
    {
      setStatus(new CommandRecoverableFailure(e.what()));
    }
    else if (guard.d_failure)
    {
      setStatus(new CommandFailure(e.what()));
    }
    else
    {
      throw;
    }
  }
  catch (const std::exception& e)
  {
    if (!guard.d_failure)
    {
      throw;
    }
    setStatus(new CommandFailure(e.what()));
  }
}

}  // namespace quzo::parser

#endif
