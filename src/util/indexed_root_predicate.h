/*
 * The payload of the indexed root predicate operator of nonlinear real
 * arithmetic: the (unsigned 64-bit) index of the root it refers to.
 */
#ifndef QUZO__UTIL__INDEXED_ROOT_PREDICATE_H
#define QUZO__UTIL__INDEXED_ROOT_PREDICATE_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace quzo::internal
{

struct IndexedRootPredicate
{
  IndexedRootPredicate(uint64_t index) : d_index(index) {}
  bool operator==(const IndexedRootPredicate& y) const
  {
    return d_index == y.d_index;
  }
  /** The root index. */
  uint64_t d_index;
};

/** The index itself. */
struct IndexedRootPredicateHashFunction
{
  size_t operator()(const IndexedRootPredicate& p) const
  {
    return static_cast<size_t>(p.d_index);
  }
};

/** Writes "k=" and the index. */
std::ostream& operator<<(std::ostream& os, const IndexedRootPredicate& p);

}  // namespace quzo::internal

#endif
