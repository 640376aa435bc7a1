/*
 * Skolem identifiers: what a skolem stands for. This enumeration is shared
 * unchanged by the public interface, hence namespace quzo; the header is
 * self-contained so that the interface can include it. Generated from
 * skolem_id.def.
 */
#ifndef QUZO__EXPR__SKOLEM_ID_H
#define QUZO__EXPR__SKOLEM_ID_H

#include <cstdint>
#include <iosfwd>
#include <string>

namespace quzo
{

enum class SkolemId : uint32_t
{
#define QUZO_SKOLEM_ID(NAME, PRINTED, NUM, COMM) NAME,
#include "expr/skolem_id.def"
};

static_assert(static_cast<uint32_t>(SkolemId::GROUND_TERM) == 2 &&
                  static_cast<uint32_t>(SkolemId::NONE) == 64,
              "skolem identifier numbers are fixed");

/** The printed name, or "?" for a value outside the enumeration. */
const char* toString(SkolemId id);
std::ostream& operator<<(std::ostream& out, SkolemId id);
/** True for the four identifiers whose two index terms are unordered. */
bool isCommutativeSkolemId(SkolemId id);
/** The number of index terms of an identifier, or -1 when it has none. */
int32_t numIndicesForSkolemId(SkolemId id);

}  // namespace quzo

namespace std
{
std::string to_string(quzo::SkolemId id);
template <>
struct hash<quzo::SkolemId>
{
  size_t operator()(quzo::SkolemId id) const { return static_cast<size_t>(id); }
};
}  // namespace std

namespace quzo::internal
{
using SkolemId = ::quzo::SkolemId;
}

#endif
