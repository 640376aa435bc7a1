/* Printing of the integer bitwise-and payload. */
#include "util/iand.h"

#include <ostream>

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& os, const IntAnd& p)
{
  return os << "(_ iand " << p.d_size << ")";
}

}  // namespace quzo::internal
