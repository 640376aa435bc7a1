/* Real algebraic numbers (rational values only in this build). */
#include "util/real_algebraic_number.h"

#include <ostream>

#include "support/exception.h"

namespace quzo::internal
{

LogicException RealAlgebraicNumber::irrationalUnsupported(
    const std::string& what)
{
  return LogicException(what +
                        " needs irrational real algebraic numbers, which "
                        "this build does not support (no polynomial "
                        "library)");
}

std::ostream& operator<<(std::ostream& os, const RealAlgebraicNumber& r)
{
  return os << r.toRational();
}

}  // namespace quzo::internal
