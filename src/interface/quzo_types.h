/*
 * The public enumerations besides the kinds: floating-point rounding modes,
 * the reasons for an unknown answer, skolem identifiers, proof rules and the
 * modes that select what an operation does, with their printed names.
 * Skolem identifiers, proof rules and learned-literal types are shared
 * unchanged with the solver's internals, which define them.
 */
#ifndef QUZO__INTERFACE__QUZO_TYPES_H
#define QUZO__INTERFACE__QUZO_TYPES_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "expr/skolem_id.h"
#include "proof/proof_rule.h"
#include "util/learned_lit_type.h"

namespace quzo
{

/** The floating-point rounding modes of SMT-LIB, values 0 to 4. */
enum class RoundingMode : int32_t
{
#define QUZO_API_ROUNDING_MODE(name, printed, internalMode) name,
#include "interface/quzo_rounding_mode.def"
#undef QUZO_API_ROUNDING_MODE
};

/** Why a result is unknown, values 0 to 9 (UNKNOWN_REASON: none given). */
enum class UnknownExplanation : int32_t
{
#define QUZO_UNKNOWN_EXPLANATION(id, value) id = value,
#include "util/unknown_explanation.def"
#undef QUZO_UNKNOWN_EXPLANATION
};

/**
 * Writes the abbreviation ("RNE"). A value outside the enumeration raises
 * QUZOApiException "unhandled enum value '<value>' encountered".
 */
std::ostream& operator<<(std::ostream& out, RoundingMode rm);
/**
 * Writes the identifier ("TIMEOUT"). A value outside the enumeration raises
 * QUZOApiException "unhandled enum value '<value>' encountered".
 */
std::ostream& operator<<(std::ostream& out, UnknownExplanation e);

namespace modes
{

/* BlockModelsMode, ProofComponent, ProofFormat, FindSynthTarget and
 * InputLanguage, each with values from 0 and a stream operator that writes
 * the printed name, or "?" for a value outside the enumeration. */
#define QUZO_API_MODE_VALUE(name, printed) name,
#define QUZO_API_MODE(Enum, values) \
  enum class Enum : int32_t         \
  {                                 \
    values                          \
  };                                \
  std::ostream& operator<<(std::ostream& out, Enum mode);
#include "interface/quzo_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE

}  // namespace modes
}  // namespace quzo

namespace std
{

/* The text that the stream operator writes; for RoundingMode and
 * UnknownExplanation the same exception for a value outside them. */
std::string to_string(quzo::RoundingMode rm);
std::string to_string(quzo::UnknownExplanation e);
std::string to_string(quzo::modes::LearnedLitType t);
#define QUZO_API_MODE_VALUE(name, printed)
#define QUZO_API_MODE(Enum, values) std::string to_string(quzo::modes::Enum mode);
#include "interface/quzo_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE

}  // namespace std

#endif
