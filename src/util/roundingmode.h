/*
 * The internal IEEE 754 rounding modes (distinct from the interface's
 * numbering). The values are fixed: they are stored in constant nodes and
 * hashed as they are.
 */
#ifndef QUZO__UTIL__ROUNDINGMODE_H
#define QUZO__UTIL__ROUNDINGMODE_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace quzo::internal
{

enum class RoundingMode : uint32_t
{
#define QUZO_ROUNDING_MODE(name, value, smt) name = value,
#include "util/roundingmode.def"
#undef QUZO_ROUNDING_MODE
};

/** The number of rounding modes, which is also the sort's cardinality. */
inline constexpr size_t kNumRoundingModes = 0
#define QUZO_ROUNDING_MODE(name, value, smt) +1
#include "util/roundingmode.def"
#undef QUZO_ROUNDING_MODE
    ;
static_assert(kNumRoundingModes == 5, "IEEE 754 has five rounding modes");

/** The value itself. */
struct RoundingModeHashFunction
{
  size_t operator()(RoundingMode rm) const { return static_cast<size_t>(rm); }
};

/**
 * Writes the mode's identifier ("ROUND_TOWARD_ZERO", ...). A value that is
 * not a mode is a broken invariant and ends the process.
 */
std::ostream& operator<<(std::ostream& os, RoundingMode rm);

/** The mode's SMT-LIB constant ("roundTowardZero", ...). */
const char* smtName(RoundingMode rm);

}  // namespace quzo::internal

#endif
