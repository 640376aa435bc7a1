/* Printing of the divisibility payload. */
#include "util/divisible.h"

#include <ostream>

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& os, const Divisible& d)
{
  return os << "divisible-by-" << d.d_divisor;
}

}  // namespace quzo::internal
