/*
 * The representative values of a model, per type: the values that stand for
 * the equivalence classes of each type (for an uninterpreted sort, its
 * domain elements) in the order in which they were recorded, with the
 * position of each value, the types completed by full enumeration, and a
 * term that denotes a value. The theory model owns one; quantifier modules
 * read it.
 */
#ifndef QUZO__THEORY__REP_SET_H
#define QUZO__THEORY__REP_SET_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal::theory
{

class RepSet
{
 public:
  RepSet() = default;
  RepSet(const RepSet&) = delete;
  RepSet& operator=(const RepSet&) = delete;

  /** Empties all four maps. */
  void clear();
  /** Whether t has an entry, possibly with an empty list. */
  bool hasType(const TypeNode& t) const;
  /** Whether v is in the list of t (false when t has no entry). */
  bool hasRep(const TypeNode& t, const Node& v) const;
  /** The length of the list of t; 0 when t has no entry. */
  size_t getNumReps(const TypeNode& t) const;
  /**
   * The i-th representative of t. The caller guarantees that t has an entry
   * with more than i representatives (checked in debug builds only).
   */
  Node getRep(const TypeNode& t, size_t i) const;
  /** The list of t, or null when t has no entry. */
  const std::vector<Node>* findReps(const TypeNode& t) const;
  /** The position at which v was last appended, or -1. */
  int32_t getRepIndex(const Node& v) const;
  /** The term recorded for the value v, or the null node. */
  Node getTermForRep(const Node& v) const;
  /** Sets or overwrites the term recorded for the value v. */
  void setTermForRep(const Node& v, const Node& term);
  /**
   * The first representative of t, in list order, that is not in excluded
   * (by node identity); the null node when there is none or t has no entry.
   */
  Node getFirstRepNotIn(const TypeNode& t,
                        const std::vector<Node>& excluded) const;
  /**
   * Appends v as a representative of t. An array value holding a constant
   * array anywhere inside it is not recorded under an array type.
   */
  void add(const TypeNode& t, const Node& v);
  /**
   * Replaces the representatives of t by all values of t, in the order of
   * its enumerator; once per type until the next clear. Only for types
   * with finitely many values. Returns true.
   * @throws the enumerator factory's and the enumerator's exceptions
   */
  bool complete(const TypeNode& t);
  /**
   * Writes one line "(T k (v1 ... vk))" per type in node-id order, except
   * function types; the type is printed without shared-subterm
   * abbreviations.
   */
  void toStream(std::ostream& out) const;

 private:
  /** Whether v contains a STORE_ALL node (iterative, with a visited list). */
  static bool containsConstantArray(const Node& v);

  /** The representatives of each type, in the order they were added. */
  std::map<TypeNode, std::vector<Node>> d_typeReps;
  /** Types whose list was replaced by the full enumeration. */
  std::map<TypeNode, bool> d_typeComplete;
  /** For a representative, its last position in its type's list. */
  std::map<Node, int32_t> d_repIndex;
  /** For a representative value, a term that denotes it. */
  std::map<Node, Node> d_repTerms;
};

}  // namespace quzo::internal::theory

#endif
