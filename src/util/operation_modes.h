/*
 * The modes that select what an operation does (block models by literals
 * or values, the component of a proof, the format of a printed proof, the
 * target of find-synth, the input language of the parser), with their
 * printed names. The public interface and the solver's internals share
 * them.
 */
#ifndef QUZO__UTIL__OPERATION_MODES_H
#define QUZO__UTIL__OPERATION_MODES_H

#include <cstdint>
#include <iosfwd>

namespace quzo::modes
{

/* Each mode has values from 0 and a stream operator that writes the
 * printed name, or "?" for a value outside the enumeration. */
#define QUZO_API_MODE_VALUE(name, printed) name,
#define QUZO_API_MODE(Enum, values) \
  enum class Enum : int32_t         \
  {                                 \
    values                          \
  };                                \
  std::ostream& operator<<(std::ostream& out, Enum mode);
#include "util/operation_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE

}  // namespace quzo::modes

#endif
