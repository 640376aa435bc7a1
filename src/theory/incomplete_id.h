/*
 * Incompleteness identifiers: why a theory or module marks a model or a
 * refutation as unsound. Generated from incomplete_id.def.
 */
#ifndef QUZO__THEORY__INCOMPLETE_ID_H
#define QUZO__THEORY__INCOMPLETE_ID_H

#include <cstdint>
#include <iosfwd>

namespace quzo::internal::theory
{

enum class IncompleteId : uint32_t
{
#define QUZO_INCOMPLETE(NAME) NAME,
#include "theory/incomplete_id.def"
};

inline constexpr uint32_t kNumIncompleteIds =
    static_cast<uint32_t>(IncompleteId::UNKNOWN) + 1;
static_assert(kNumIncompleteIds == 26, "incompleteness numbers are data");

/** The identifier's name, or "?IncompleteId?" outside the enumeration. */
const char* toString(IncompleteId id);
std::ostream& operator<<(std::ostream& out, IncompleteId id);

}  // namespace quzo::internal::theory

#endif
