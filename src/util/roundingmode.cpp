/* Printing of the internal rounding modes. */
#include "util/roundingmode.h"

#include <ostream>

#include "support/check.h"

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& os, RoundingMode rm)
{
  switch (rm)
  {
#define QUZO_ROUNDING_MODE(name, value, smt) \
  case RoundingMode::name:                   \
    return os << #name;
#include "util/roundingmode.def"
#undef QUZO_ROUNDING_MODE
  }
  Unreachable() << "RoundingMode value " << static_cast<uint32_t>(rm);
}

const char* smtName(RoundingMode rm)
{
  switch (rm)
  {
#define QUZO_ROUNDING_MODE(name, value, smt) \
  case RoundingMode::name:                   \
    return smt;
#include "util/roundingmode.def"
#undef QUZO_ROUNDING_MODE
  }
  Unreachable() << "RoundingMode value " << static_cast<uint32_t>(rm);
}

}  // namespace quzo::internal
