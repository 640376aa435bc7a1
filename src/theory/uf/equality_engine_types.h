/*
 * The small records of the equality engine: node identifiers, merge reasons,
 * applications, class links, use entries, pending merges, proof-forest
 * edges, trigger records and the keys of its hash maps. They are plain
 * values kept in the engine's dense tables.
 */
#ifndef QUZO__THEORY__UF__EQUALITY_ENGINE_TYPES_H
#define QUZO__THEORY__UF__EQUALITY_ENGINE_TYPES_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "expr/node.h"
#include "theory/theory_id_set.h"
#include "util/hash.h"

namespace quzo::internal::theory::eq
{

/** The number of an engine node; nodes are numbered densely from 0. */
using EqNodeId = uint32_t;

/** The null value of node ids and of every other index of the engine. */
inline constexpr uint32_t EQ_NULL_ID = UINT32_MAX;

/**
 * Why two classes were merged. Values from 5 up belong to the theories and
 * are carried through unchanged.
 */
enum MergeReason : uint32_t
{
#define QUZO_MERGE_REASON(NAME, PRINTED) NAME,
#include "theory/uf/merge_reason.def"
  /** The first value that the theories may use for their own reasons. */
  REASON_FIRST_THEORY
};
static_assert(REASON_CONGRUENCE == 0 && REASON_PURE_EQUALITY == 1 &&
                  REASON_REFLEXIVITY == 2 && REASON_THEORY_CONSTANTS == 3 &&
                  REASON_TRANSITIVITY == 4 && REASON_FIRST_THEORY == 5,
              "merge reason values are part of proof records");

/** The printed name of a reason; "[theory]" for the theories' values. */
const char* toString(uint32_t reason);
/** Writes toString(reason). */
void printMergeReason(std::ostream& out, uint32_t reason);

/** The kind of an engine application. */
enum EqAppKind : uint32_t
{
  /** An equality term a = b. */
  EQ_APP_EQUALITY = 0,
  /** An application of an uninterpreted congruence kind. */
  EQ_APP_UNINTERPRETED = 1,
  /** An application of an interpreted congruence kind. */
  EQ_APP_INTERPRETED = 2,
};

/**
 * A two-argument application node: ((f a) b) is the application of the
 * node of (f a) to the node of b. Also the key of the application lookup.
 */
struct EqApplication
{
  uint32_t d_kind = EQ_APP_EQUALITY;
  EqNodeId d_a = EQ_NULL_ID;
  EqNodeId d_b = EQ_NULL_ID;

  EqApplication() = default;
  EqApplication(uint32_t kind, EqNodeId a, EqNodeId b)
      : d_kind(kind), d_a(a), d_b(b)
  {
  }
  bool isNull() const { return d_a == EQ_NULL_ID; }
  bool operator==(const EqApplication& o) const
  {
    return d_kind == o.d_kind && d_a == o.d_a && d_b == o.d_b;
  }
};

/** Hash of a lookup key: golden-ratio mixing of the two node ids. */
struct EqApplicationHash
{
  size_t operator()(const EqApplication& app) const
  {
    uint64_t h = static_cast<uint64_t>(app.d_a) + 0x9e3779b9ULL;
    h ^= static_cast<uint64_t>(app.d_b) + 0x9e3779b9ULL + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
  }
};

/**
 * An application node as made, and as first normalized (both sides replaced
 * by their representatives at the moment the node was made; never updated).
 * Both halves are null applications for the other nodes.
 */
struct EqApplicationPair
{
  EqApplication d_given;
  EqApplication d_normalized;
};

/**
 * Union-find and member-list links of one node. d_find is exact for every
 * member (no path compression); d_next links the members of a class in a
 * circle; d_size counts the members and is meaningful at the representative
 * only; d_useHead starts the node's own use list.
 */
struct EqClassLink
{
  uint32_t d_size;
  EqNodeId d_find;
  EqNodeId d_next;
  uint32_t d_useHead;
};

/** One entry of a use list: an application that has the node as a or b. */
struct EqUseEntry
{
  EqNodeId d_app;
  uint32_t d_next;
};

/** A merge waiting in the queue of propagate. */
struct EqPendingMerge
{
  EqNodeId d_t1;
  EqNodeId d_t2;
  uint32_t d_reasonType;
  /** The fact that justifies it; null for merges the engine derives. */
  TNode d_reason;
};

/**
 * A proof-forest edge. Edges come in pairs: edge 2k leaves t1 for t2 and
 * edge 2k+1 leaves t2 for t1, with the same reason.
 */
struct EqEdge
{
  EqNodeId d_target;
  uint32_t d_next;
  uint32_t d_reasonType;
  TNode d_reason;
};

/** The two representatives of a processed merge; both null for a conflict
 * between two constants. */
struct EqMergeRecord
{
  EqNodeId d_survivor;
  EqNodeId d_absorbed;
};

/**
 * One side of a watch. Records come in pairs 2k and 2k+1 (the sibling of a
 * record is its id XOR 1); a pair fires when both sides reach one class.
 */
struct EqTrigger
{
  EqNodeId d_classId;
  uint32_t d_next;
};

/** What a watch pair reports. */
struct EqTriggerInfo
{
  Node d_trigger;
  bool d_polarity;
};

/** A byte offset of a trigger-term set in the engine's store. */
using EqTriggerSetRef = uint32_t;

/** Undo entry of the trigger-term set of a class. */
struct EqTriggerSetUpdate
{
  EqNodeId d_classId;
  EqTriggerSetRef d_previous;
};

/** A disequality of a class with a class that holds trigger terms. */
struct EqTaggedDisequality
{
  /** An equality term in the class of false. */
  EqNodeId d_equality;
  /** The trigger-term set of the class on the other side. */
  EqTriggerSetRef d_otherSet;
  /** Whether the other side is the a of the equality's given application. */
  bool d_otherIsLhs;
};

/** An ordered pair of node ids. */
struct EqIdPair
{
  EqNodeId d_first;
  EqNodeId d_second;

  bool operator==(const EqIdPair& o) const
  {
    return d_first == o.d_first && d_second == o.d_second;
  }
  /** Lexicographic order, for the ordered caches of explanations. */
  bool operator<(const EqIdPair& o) const
  {
    return d_first < o.d_first ||
           (d_first == o.d_first && d_second < o.d_second);
  }
};

/** The pair of a and b with the smaller id first. */
inline EqIdPair unorderedPair(EqNodeId a, EqNodeId b)
{
  return a < b ? EqIdPair{a, b} : EqIdPair{b, a};
}

/** 64-bit FNV-1a over the two ids, each taken as one unit. */
struct EqIdPairHash
{
  size_t operator()(const EqIdPair& p) const
  {
    return static_cast<size_t>(
        fnv1a::fnv1a_64(p.d_second, fnv1a::fnv1a_64(p.d_first)));
  }
};

/** A range [d_start, d_end) of the list of reason pairs. */
struct EqReasonRange
{
  uint64_t d_start;
  uint64_t d_end;
};

}  // namespace quzo::internal::theory::eq

#endif
