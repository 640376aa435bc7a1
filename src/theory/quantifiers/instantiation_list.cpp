/* Printing of instantiation and skolem lists through the stream's printer. */
#include "theory/quantifiers/instantiation_list.h"

#include <ostream>

#include "printer/printer.h"

namespace quzo::internal::theory::quantifiers
{

std::ostream& operator<<(std::ostream& out, const InstantiationList& ilist)
{
  Printer::getPrinter(out)->toStream(out, ilist);
  return out;
}

std::ostream& operator<<(std::ostream& out, const SkolemList& skl)
{
  Printer::getPrinter(out)->toStream(out, skl);
  return out;
}

}  // namespace quzo::internal::theory::quantifiers
