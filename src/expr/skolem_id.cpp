/* Names and properties of the skolem identifiers. */
#include "expr/skolem_id.h"

#include <ostream>

namespace quzo
{

namespace
{
struct SkolemIdInfo
{
  const char* d_name;
  int32_t d_numIndices;
  bool d_commutative;
};
constexpr SkolemIdInfo s_info[] = {
#define QUZO_SKOLEM_ID(NAME, PRINTED, NUM, COMM) {PRINTED, NUM, COMM},
#include "expr/skolem_id.def"
};
constexpr size_t s_count = sizeof(s_info) / sizeof(s_info[0]);
static_assert(s_count == 65);
}  // namespace

const char* toString(SkolemId id)
{
  uint32_t v = static_cast<uint32_t>(id);
  return v < s_count ? s_info[v].d_name : "?";
}

std::ostream& operator<<(std::ostream& out, SkolemId id)
{
  return out << toString(id);
}

bool isCommutativeSkolemId(SkolemId id)
{
  uint32_t v = static_cast<uint32_t>(id);
  return v < s_count && s_info[v].d_commutative;
}

int32_t numIndicesForSkolemId(SkolemId id)
{
  uint32_t v = static_cast<uint32_t>(id);
  return v < s_count ? s_info[v].d_numIndices : -1;
}

}  // namespace quzo

std::string std::to_string(quzo::SkolemId id)
{
  return quzo::toString(id);
}
