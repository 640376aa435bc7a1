/* Names and statistics prefixes of the theory identifiers. */
#include "expr/theory_id.h"

#include <ostream>

namespace quzo::internal::theory
{

namespace
{

const char* const s_names[] = {
#define QUZO_THEORY(NAME, PREFIX) #NAME,
#include "expr/theory_id.def"
};

const char* const s_prefixes[] = {
#define QUZO_THEORY(NAME, PREFIX) PREFIX,
#include "expr/theory_id.def"
};

static_assert(sizeof(s_names) / sizeof(s_names[0]) == THEORY_LAST);

}  // namespace

const char* toString(TheoryId id)
{
  return id < THEORY_LAST ? s_names[id] : "UNKNOWN_THEORY";
}

std::ostream& operator<<(std::ostream& out, TheoryId id)
{
  return out << toString(id);
}

TheoryId& operator++(TheoryId& id)
{
  id = static_cast<TheoryId>(static_cast<uint32_t>(id) + 1);
  return id;
}

std::string getStatsPrefix(TheoryId id)
{
  return id < THEORY_SAT_SOLVER ? s_prefixes[id] : "unknown::";
}

}  // namespace quzo::internal::theory
