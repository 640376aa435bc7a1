/* Names and term encoding of the trust identifiers. */
#include "proof/trust_id.h"

#include <ostream>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "util/rational.h"

namespace quzo::internal
{

namespace
{
constexpr uint32_t s_count = 0
#define QUZO_TRUST_ID(id) +1
#include "proof/trust_id.def"
#undef QUZO_TRUST_ID
    ;
static_assert(s_count == 72, "the trust identifier table changed");
static_assert(static_cast<uint32_t>(TrustId::THEORY_LEMMA) == 2 &&
              static_cast<uint32_t>(TrustId::UNKNOWN_PREPROCESS_LEMMA) == 71);
}  // namespace

const char* toString(TrustId id)
{
  switch (id)
  {
#define QUZO_TRUST_ID(name) \
  case TrustId::name:       \
    return #name;
#include "proof/trust_id.def"
#undef QUZO_TRUST_ID
  }
  return "TrustId::Unknown";
}

std::ostream& operator<<(std::ostream& out, TrustId id)
{
  return out << toString(id);
}

Node mkTrustId(NodeManager* nm, TrustId id)
{
  return nm->mkConstInt(Rational(static_cast<uint32_t>(id)));
}

bool getTrustId(TNode n, TrustId& id)
{
  uint32_t i;
  if (!proof::getUInt32(n, i))
  {
    return false;
  }
  id = static_cast<TrustId>(i);
  return true;
}

}  // namespace quzo::internal
