/*
 * LearnedLitType: the public classification of literals that hold at SAT
 * decision level zero (preprocessing results, input atoms, solved
 * variables, propagated constants, internal literals).
 */
#ifndef QUZO__UTIL__LEARNED_LIT_TYPE_H
#define QUZO__UTIL__LEARNED_LIT_TYPE_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace quzo::modes
{

enum class LearnedLitType : int32_t
{
#define QUZO_LEARNED_LIT_TYPE(id, value, name) id = value,
#include "util/learned_lit_type.def"
#undef QUZO_LEARNED_LIT_TYPE
};

/** The number of learned-literal types. */
inline constexpr size_t kLearnedLitTypeCount = 0
#define QUZO_LEARNED_LIT_TYPE(id, value, name) +1
#include "util/learned_lit_type.def"
#undef QUZO_LEARNED_LIT_TYPE
    ;

/** The printed name ("constant_prop"); "?" outside the enumeration. */
const char* toString(LearnedLitType t);
std::ostream& operator<<(std::ostream& out, LearnedLitType t);

}  // namespace quzo::modes

#endif
