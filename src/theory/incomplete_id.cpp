/* Names of the incompleteness identifiers. */
#include "theory/incomplete_id.h"

#include <ostream>

namespace quzo::internal::theory
{

namespace
{
constexpr const char* s_names[] = {
#define QUZO_INCOMPLETE(NAME) #NAME,
#include "theory/incomplete_id.def"
};
static_assert(sizeof(s_names) / sizeof(s_names[0]) == kNumIncompleteIds);
}  // namespace

const char* toString(IncompleteId id)
{
  uint32_t i = static_cast<uint32_t>(id);
  return i < kNumIncompleteIds ? s_names[i] : "?IncompleteId?";
}

std::ostream& operator<<(std::ostream& out, IncompleteId id)
{
  return out << toString(id);
}

}  // namespace quzo::internal::theory
