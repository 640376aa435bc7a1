/*
 * TrustId: the reason of a step taken on trust. A TRUST step carries the
 * identifier as its first argument, encoded as an integer constant, so that
 * printers and statistics can name the component that made the fact.
 */
#ifndef QUZO__PROOF__TRUST_ID_H
#define QUZO__PROOF__TRUST_ID_H

#include <cstdint>
#include <iosfwd>

#include "expr/node.h"

namespace quzo::internal
{

class NodeManager;

/** The reasons of trusted steps; the numbers are part of the proof format. */
enum class TrustId : uint32_t
{
#define QUZO_TRUST_ID(id) id,
#include "proof/trust_id.def"
#undef QUZO_TRUST_ID
};

/** The name of the identifier ("THEORY_LEMMA"); "TrustId::Unknown" outside. */
const char* toString(TrustId id);
std::ostream& operator<<(std::ostream& out, TrustId id);

/** The integer constant whose value is the identifier's number. */
Node mkTrustId(NodeManager* nm, TrustId id);

/**
 * Reads an identifier back from an integer constant in the range of unsigned
 * 32-bit values. The number is not tested against the enumeration: such a
 * value prints as "TrustId::Unknown". False, with id untouched, for any other
 * term.
 */
bool getTrustId(TNode n, TrustId& id);

}  // namespace quzo::internal

#endif
