/* Printed names of the learned-literal types. */
#include "util/learned_lit_type.h"

#include <ostream>

namespace quzo::modes
{

const char* toString(LearnedLitType t)
{
  switch (t)
  {
#define QUZO_LEARNED_LIT_TYPE(id, value, name) \
  case LearnedLitType::id:                     \
    return name;
#include "util/learned_lit_type.def"
#undef QUZO_LEARNED_LIT_TYPE
  }
  return "?";
}

std::ostream& operator<<(std::ostream& out, LearnedLitType t)
{
  return out << toString(t);
}

}  // namespace quzo::modes
