/* Printing of the regular-expression repetition payloads. */
#include "util/regexp.h"

#include <ostream>

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& os, const RegExpRepeat& r)
{
  return os << r.d_repeatAmount;
}

std::ostream& operator<<(std::ostream& os, const RegExpLoop& r)
{
  return os << "[" << r.d_loopMinOcc << ".." << r.d_loopMaxOcc << "]";
}

}  // namespace quzo::internal
