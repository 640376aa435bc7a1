/* Printing of generic indexed-operator payloads. */
#include "expr/generic_op.h"

#include <ostream>

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& out, const GenericOp& op)
{
  return out << "(GenericOp " << op.getKind() << ")";
}

}  // namespace quzo::internal
