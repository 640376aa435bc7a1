/*
 * Walks over an equality engine without copying it: EqClassesIterator
 * visits the representative of every class in ascending node id, and
 * EqClassIterator the members of one class in member-list order. Internal
 * nodes (operators and partial applications) are never shown. Both read the
 * engine at every step, so a registration or a merge between two steps is
 * seen by the next step.
 */
#ifndef QUZO__THEORY__UF__EQUALITY_ENGINE_ITERATOR_H
#define QUZO__THEORY__UF__EQUALITY_ENGINE_ITERATOR_H

#include <cstdint>

#include "expr/node.h"
#include "theory/uf/equality_engine_types.h"

namespace quzo::internal::theory::eq
{

class EqualityEngine;

class EqClassesIterator
{
 public:
  /** A finished iterator without engine. */
  EqClassesIterator() = default;
  /** Positioned on the first representative that is not internal. */
  explicit EqClassesIterator(const EqualityEngine* ee);

  /** The representative at the position. */
  Node operator*() const;
  EqClassesIterator& operator++();
  EqClassesIterator operator++(int);
  bool operator==(const EqClassesIterator& i) const
  {
    return d_ee == i.d_ee && d_position == i.d_position;
  }
  bool operator!=(const EqClassesIterator& i) const { return !(*this == i); }
  /** Whether the position is at or beyond the engine's node count. */
  bool isFinished() const;

 private:
  /** Moves forward to the next representative that is not internal,
   * starting at the current position. */
  void skip();

  const EqualityEngine* d_ee = nullptr;
  uint64_t d_position = 0;
};

class EqClassIterator
{
 public:
  /** A finished iterator without engine. */
  EqClassIterator() = default;
  /**
   * Starts at eqc, which must be registered and not internal (normally a
   * representative); eqc itself is the first element.
   */
  EqClassIterator(Node eqc, const EqualityEngine* ee);

  /** The term of the current member. */
  Node operator*() const;
  EqClassIterator& operator++();
  EqClassIterator operator++(int);
  bool operator==(const EqClassIterator& i) const
  {
    return d_ee == i.d_ee && d_current == i.d_current;
  }
  bool operator!=(const EqClassIterator& i) const { return !(*this == i); }
  bool isFinished() const { return d_current == EQ_NULL_ID; }

 private:
  const EqualityEngine* d_ee = nullptr;
  EqNodeId d_start = EQ_NULL_ID;
  EqNodeId d_current = EQ_NULL_ID;
};

}  // namespace quzo::internal::theory::eq

#endif
