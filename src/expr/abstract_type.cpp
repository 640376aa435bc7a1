/* Printing of abstract-type payloads. */
#include "expr/abstract_type.h"

#include <ostream>

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& out, const AbstractType& t)
{
  return out << "(AbstractType " << t.getKind() << ")";
}

}  // namespace quzo::internal
