/* Printed names of the operation modes. */
#include "util/operation_modes.h"

#include <iterator>
#include <ostream>

namespace quzo::modes
{

#define QUZO_API_MODE_VALUE(name, printed) printed,
#define QUZO_API_MODE(Enum, values)                                     \
  std::ostream& operator<<(std::ostream& out, Enum mode)               \
  {                                                                     \
    static constexpr const char* names[] = {values};                    \
    auto v = static_cast<int32_t>(mode);                                \
    bool known = v >= 0 && static_cast<size_t>(v) < std::size(names);   \
    return out << (known ? names[v] : "?");                             \
  }
#include "util/operation_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE

}  // namespace quzo::modes
