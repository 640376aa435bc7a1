/*
 * Sets of theory identifiers as 32-bit words: bit i set means that theory i
 * is a member. The equality engine uses them to remember which theories are
 * interested in a term; the theory engine uses them to walk theories in
 * increasing order.
 */
#ifndef QUZO__THEORY__THEORY_ID_SET_H
#define QUZO__THEORY__THEORY_ID_SET_H

#include <cstdint>
#include <string>

#include "expr/theory_id.h"

namespace quzo::internal::theory
{

using TheoryIdSet = uint32_t;

/** The set of all real theories (ids 0 to 13). */
inline constexpr TheoryIdSet kAllTheories = (1u << THEORY_SAT_SOLVER) - 1;

/**
 * Removes and returns the smallest member; THEORY_SAT_SOLVER, leaving the set
 * unchanged, when it is empty.
 */
inline TheoryId theorySetPop(TheoryIdSet& set)
{
  if (set == 0) return THEORY_SAT_SOLVER;
  uint32_t i = static_cast<uint32_t>(__builtin_ctz(set));
  set &= ~(1u << i);
  return static_cast<TheoryId>(i);
}

/**
 * The number of members below id. The id must be a member (or
 * THEORY_SAT_SOLVER, which counts all members); anything else is a broken
 * invariant and a fatal failure rather than an endless loop.
 */
uint32_t theorySetIndex(TheoryId id, TheoryIdSet set);

inline TheoryIdSet theorySetInsert(TheoryId id, TheoryIdSet set)
{
  return set | (1u << id);
}
inline TheoryIdSet theorySetRemove(TheoryId id, TheoryIdSet set)
{
  return set & ~(1u << id);
}
inline bool theorySetContains(TheoryId id, TheoryIdSet set)
{
  return (set & (1u << id)) != 0;
}
inline TheoryIdSet theorySetIntersection(TheoryIdSet a, TheoryIdSet b)
{
  return a & b;
}
inline TheoryIdSet theorySetUnion(TheoryIdSet a, TheoryIdSet b)
{
  return a | b;
}
inline TheoryIdSet theorySetDifference(TheoryIdSet a, TheoryIdSet b)
{
  return a & ~b;
}
/** "[" then each member's name followed by a blank, then "]". */
std::string theorySetToString(TheoryIdSet set);

}  // namespace quzo::internal::theory

#endif
