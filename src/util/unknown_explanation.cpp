/* Names of the unknown explanations. */
#include "util/unknown_explanation.h"

#include <ostream>

namespace quzo::internal
{

namespace
{
#define QUZO_UNKNOWN_EXPLANATION(id, value) +1
constexpr int s_count = 0
#include "util/unknown_explanation.def"
    ;
#undef QUZO_UNKNOWN_EXPLANATION
static_assert(s_count == 10, "the unknown explanations changed");
}  // namespace

const char* toString(UnknownExplanation e)
{
  switch (e)
  {
#define QUZO_UNKNOWN_EXPLANATION(id, value) \
  case UnknownExplanation::id:              \
    return #id;
#include "util/unknown_explanation.def"
#undef QUZO_UNKNOWN_EXPLANATION
  }
  return "?UnknownExplanation?";
}

std::ostream& operator<<(std::ostream& os, UnknownExplanation e)
{
  return os << toString(e);
}

}  // namespace quzo::internal
