/*
 * Printed names of the public rounding modes, unknown explanations and
 * modes.
 */
#include "interface/quzo_types.h"

#include <ostream>
#include <sstream>

#include "interface/check.h"

namespace quzo
{

namespace
{

constexpr const char* s_roundingModeNames[] = {
#define QUZO_API_ROUNDING_MODE(name, printed, internalMode) printed,
#include "interface/quzo_rounding_mode.def"
#undef QUZO_API_ROUNDING_MODE
};

constexpr const char* s_unknownExplanationNames[] = {
#define QUZO_UNKNOWN_EXPLANATION(id, value) #id,
#include "util/unknown_explanation.def"
#undef QUZO_UNKNOWN_EXPLANATION
};

/** The name at value v of a dense name table, or null outside it. */
template <size_t N>
const char* nameAt(const char* const (&names)[N], int32_t v)
{
  return v >= 0 && static_cast<size_t>(v) < N ? names[v] : nullptr;
}

/** Raised (not through a check stream) for a value outside an enumeration
 * whose stream operator must not print a placeholder. */
[[noreturn]] void throwUnhandled(int32_t v)
{
  throw QUZOApiException("unhandled enum value '" + std::to_string(v) +
                         "' encountered");
}

}  // namespace

std::ostream& operator<<(std::ostream& out, RoundingMode rm)
{
  const char* name = nameAt(s_roundingModeNames, static_cast<int32_t>(rm));
  if (name == nullptr) throwUnhandled(static_cast<int32_t>(rm));
  return out << name;
}

std::ostream& operator<<(std::ostream& out, UnknownExplanation e)
{
  const char* name =
      nameAt(s_unknownExplanationNames, static_cast<int32_t>(e));
  if (name == nullptr) throwUnhandled(static_cast<int32_t>(e));
  return out << name;
}

namespace modes
{

#define QUZO_API_MODE_VALUE(name, printed) printed,
#define QUZO_API_MODE(Enum, values)                                      \
  std::ostream& operator<<(std::ostream& out, Enum mode)                \
  {                                                                      \
    static constexpr const char* names[] = {values};                     \
    const char* name = nameAt(names, static_cast<int32_t>(mode));        \
    return out << (name == nullptr ? "?" : name);                        \
  }
#include "interface/quzo_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE

}  // namespace modes
}  // namespace quzo

namespace quzo::internal
{

#define QUZO_API_MODE_VALUE(name, printed) printed,
#define QUZO_API_MODE(Enum, values)                               \
  bool isModeValue(modes::Enum mode)                              \
  {                                                               \
    static constexpr const char* names[] = {values};              \
    return nameAt(names, static_cast<int32_t>(mode)) != nullptr;  \
  }
#include "interface/quzo_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE

bool isModeValue(modes::LearnedLitType type)
{
  const int32_t v = static_cast<int32_t>(type);
  return v >= 0 && static_cast<size_t>(v) < modes::kLearnedLitTypeCount;
}

}  // namespace quzo::internal

namespace std
{

std::string to_string(quzo::RoundingMode rm)
{
  return quzo::internal::streamed(rm);
}

std::string to_string(quzo::UnknownExplanation e)
{
  return quzo::internal::streamed(e);
}

std::string to_string(quzo::modes::LearnedLitType t)
{
  return quzo::internal::streamed(t);
}

#define QUZO_API_MODE_VALUE(name, printed)
#define QUZO_API_MODE(Enum, values)                  \
  std::string to_string(quzo::modes::Enum mode)      \
  {                                                  \
    return quzo::internal::streamed(mode);                     \
  }
#include "interface/quzo_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE

}  // namespace std
