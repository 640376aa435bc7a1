/*
 * UnknownExplanation: why a check answered unknown. The values are those of
 * the public enumeration, so that the interface converts by value.
 */
#ifndef QUZO__UTIL__UNKNOWN_EXPLANATION_H
#define QUZO__UTIL__UNKNOWN_EXPLANATION_H

#include <cstdint>
#include <iosfwd>

namespace quzo::internal
{

enum class UnknownExplanation : uint32_t
{
#define QUZO_UNKNOWN_EXPLANATION(id, value) id = value,
#include "util/unknown_explanation.def"
#undef QUZO_UNKNOWN_EXPLANATION
};

/** The identifier's name ("TIMEOUT"); "?UnknownExplanation?" otherwise. */
const char* toString(UnknownExplanation e);
std::ostream& operator<<(std::ostream& os, UnknownExplanation e);

}  // namespace quzo::internal

#endif
