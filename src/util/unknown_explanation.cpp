/* Names of the unknown explanations. */
#include "util/unknown_explanation.h"

#include <ostream>

namespace quzo::internal
{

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
