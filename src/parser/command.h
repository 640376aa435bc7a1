/*
 * quzo::parser::Command: a client's handle on one parsed command, as
 * InputParser::nextCommand returns it. Copies share the command.
 */
#ifndef QUZO__PARSER__COMMAND_H
#define QUZO__PARSER__COMMAND_H

#include <iosfwd>
#include <memory>
#include <string>

#include "interface/quzo.h"

namespace quzo::parser
{

class Cmd;
class SymbolManager;

class Command
{
 public:
  /** The null command. */
  Command();
  explicit Command(std::shared_ptr<Cmd> cmd);

  /** Whether no command is held. */
  bool isNull() const;
  /**
   * Runs the command on the solver and the symbol manager (both non-null)
   * and prints its response to out: its result, or its status when it did
   * not succeed. A failure of the command is its printed status, not an
   * exception. Throws QUZOApiException "Invoking a null command" on the
   * null command.
   */
  void invoke(Solver* solver, SymbolManager* sm, std::ostream& out);
  /** The command as text; "null" for the null command. */
  std::string toString() const;
  /** The command's SMT-LIB keyword. Throws QUZOApiException on the null
   * command. */
  std::string getCommandName() const;

 private:
  std::shared_ptr<Cmd> d_command;
};

/** Writes the command's toString. */
std::ostream& operator<<(std::ostream& out, const Command& c);

}  // namespace quzo::parser

#endif
