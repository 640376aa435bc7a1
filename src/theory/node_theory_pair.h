/*
 * A term tagged with a theory and a timestamp: the unit of the theory
 * engine's propagation map and of its explanations. Two pairs are equal when
 * their terms and theories are; the timestamp plays no part in equality or
 * hashing, so that a map keyed by pairs finds a record whatever stamp the
 * question carries.
 */
#ifndef QUZO__THEORY__NODE_THEORY_PAIR_H
#define QUZO__THEORY__NODE_THEORY_PAIR_H

#include <cstdint>
#include <iosfwd>

#include "expr/node.h"
#include "expr/theory_id.h"
#include "util/hash.h"

namespace quzo::internal::theory
{

struct NodeTheoryPair
{
  NodeTheoryPair() : d_theory(THEORY_LAST), d_timestamp(0) {}
  NodeTheoryPair(TNode n, TheoryId t, uint64_t timestamp = 0)
      : d_node(n), d_theory(t), d_timestamp(timestamp)
  {
  }
  bool operator==(const NodeTheoryPair& o) const
  {
    return d_node == o.d_node && d_theory == o.d_theory;
  }
  bool operator!=(const NodeTheoryPair& o) const { return !(*this == o); }

  Node d_node;
  TheoryId d_theory;
  uint64_t d_timestamp;
};

/** Hashes the term's id and the theory, not the timestamp. */
struct NodeTheoryPairHashFunction
{
  size_t operator()(const NodeTheoryPair& p) const
  {
    uint64_t h = fnv1a::fnv1a_64(static_cast<uint64_t>(p.d_node.getId()));
    return static_cast<size_t>(
        fnv1a::fnv1a_64(static_cast<uint64_t>(p.d_theory), h));
  }
};

std::ostream& operator<<(std::ostream& out, const NodeTheoryPair& p);

}  // namespace quzo::internal::theory

#endif
