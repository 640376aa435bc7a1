/* Printing of unsat cores through the stream's printer. */
#include "proof/unsat_core.h"

#include <ostream>

#include "options/io_utils.h"
#include "printer/printer.h"

namespace quzo::internal
{

void UnsatCore::toStream(std::ostream& out) const
{
  // The stream's print settings are as before afterwards, also when
  // printing fails.
  options::ioutils::Scope scope(out);
  Printer::getPrinter(out)->toStream(out, *this);
}

std::ostream& operator<<(std::ostream& out, const UnsatCore& core)
{
  core.toStream(out);
  return out;
}

}  // namespace quzo::internal
