/*
 * Internal skolem identifiers: the kinds of skolems that the solver makes
 * for its own bookkeeping under the skolem identifier "internal". The number
 * is stored in the skolem as an integer index term, so the numbers are data.
 */
#ifndef QUZO__EXPR__INTERNAL_SKOLEM_ID_H
#define QUZO__EXPR__INTERNAL_SKOLEM_ID_H

#include <cstdint>
#include <iosfwd>

namespace quzo::internal
{

enum class InternalSkolemId : uint32_t
{
  NONE = 0,
#define QUZO_INTERNAL_SKOLEM_ID(NAME, VALUE) NAME = VALUE,
#include "expr/internal_skolem_id.def"
};

/** The name for 1 to 10, "?" for any other value. Allocates nothing. */
const char* toString(InternalSkolemId id);
/** Writes toString(id) as one string insertion. */
std::ostream& operator<<(std::ostream& out, InternalSkolemId id);

}  // namespace quzo::internal

#endif
