/*
 * Theory identifiers: the small integers that name the solver's theories.
 * Generated from theory_id.def. The node kernel needs them to say which
 * theory owns a kind or a type constant; the theory layer builds on them.
 */
#ifndef QUZO__EXPR__THEORY_ID_H
#define QUZO__EXPR__THEORY_ID_H

#include <cstdint>
#include <iosfwd>
#include <string>

namespace quzo::internal::theory
{

enum TheoryId : uint32_t
{
#define QUZO_THEORY(NAME, PREFIX) NAME,
#include "expr/theory_id.def"
  THEORY_LAST
};

static_assert(THEORY_SAT_SOLVER == 14 && THEORY_LAST == 15,
              "theory numbers are part of the data");

/** The printed name; "UNKNOWN_THEORY" for a value outside 0 to 14. */
const char* toString(TheoryId id);
std::ostream& operator<<(std::ostream& out, TheoryId id);
/** Adds one in place, without bound check. */
TheoryId& operator++(TheoryId& id);
/** The statistics prefix; "unknown::" for 14 and any larger value. */
std::string getStatsPrefix(TheoryId id);

}  // namespace quzo::internal::theory

#endif
