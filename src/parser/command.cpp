/* The public command handle. */
#include "parser/command.h"

#include <ostream>

#include "interface/check.h"
#include "parser/cmd.h"
#include "parser/symbol_manager.h"

namespace quzo::parser
{

Command::Command() {}

Command::Command(std::shared_ptr<Cmd> cmd) : d_command(std::move(cmd)) {}

bool Command::isNull() const { return d_command == nullptr; }

void Command::invoke(Solver* solver, SymbolManager* sm, std::ostream& out)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK(d_command != nullptr) << "Invoking a null command";
  QUZO_API_CHECK(solver != nullptr) << "invalid null argument for 'solver'";
  QUZO_API_CHECK(sm != nullptr) << "invalid null argument for 'sm'";
  d_command->invoke(solver, sm->toSymManager(), out);
  QUZO_API_TRY_CATCH_END;
}

std::string Command::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  return d_command == nullptr ? "null" : d_command->toString();
  QUZO_API_TRY_CATCH_END;
}

std::string Command::getCommandName() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK(d_command != nullptr)
      << "getCommandName called on a null command";
  return d_command->getCommandName();
  QUZO_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const Command& c)
{
  return out << c.toString();
}

}  // namespace quzo::parser
