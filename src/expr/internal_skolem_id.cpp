/* Names of the internal skolem identifiers. */
#include "expr/internal_skolem_id.h"

#include <ostream>

namespace quzo::internal
{

const char* toString(InternalSkolemId id)
{
  switch (static_cast<uint32_t>(id))
  {
#define QUZO_INTERNAL_SKOLEM_ID(NAME, VALUE) \
  case VALUE:                                \
    return #NAME;
#include "expr/internal_skolem_id.def"
    default:
      return "?";
  }
}

std::ostream& operator<<(std::ostream& out, InternalSkolemId id)
{
  return out << toString(id);
}

}  // namespace quzo::internal
