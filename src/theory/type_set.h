/*
 * The values in use per type, with one value enumerator per type, so that a
 * caller can draw the next value of a type that is not in use yet. The
 * model builder uses several while it builds one model.
 */
#ifndef QUZO__THEORY__TYPE_SET_H
#define QUZO__THEORY__TYPE_SET_H

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal::theory
{

class TypeEnumeratorInterface;
struct TypeEnumeratorProperties;

class TypeSet
{
 public:
  /** The values of one type, ordered by node id. */
  using NodeSet = std::set<Node>;
  /**
   * The per-type sets. Iteration visits the types in node-id order, so that
   * every walk over a type set is deterministic.
   */
  using TypeSetMap = std::map<TypeNode, std::unique_ptr<NodeSet>>;
  using const_iterator = TypeSetMap::const_iterator;

  TypeSet();
  ~TypeSet();
  TypeSet(const TypeSet&) = delete;
  TypeSet& operator=(const TypeSet&) = delete;

  /** Inserts n into the set of t, creating the set; the type of n is not
   * compared with t. */
  void add(const TypeNode& t, const Node& n);
  /** The set of t, or null when t has none. */
  const NodeSet* getSet(const TypeNode& t) const;
  /**
   * Removes n from the set of t. Only the model builder's sets of classes
   * waiting for a value use it; a set of values never shrinks.
   */
  void remove(const TypeNode& t, const Node& n);
  /**
   * The next value of the enumerator of t that is not in the set of t, now
   * recorded there together with its strict subterms (each under its own
   * type); the null node once the enumerator is exhausted.
   * @throws the enumerator factory's and the enumerator's exceptions
   */
  Node nextFreshValue(const TypeNode& t);
  /** Installs p (not owned) for the enumerators created from now on. */
  void setEnumeratorProperties(TypeEnumeratorProperties* p) { d_enumProps = p; }
  const_iterator begin() const { return d_sets.begin(); }
  const_iterator end() const { return d_sets.end(); }

 private:
  /** Records the subterms of n (n itself unless topLevel) under their own
   * types; iterative, each distinct subterm once. */
  void recordSubterms(const Node& n, bool topLevel);

  /** The values in use per type; a set is created on first touch. */
  TypeSetMap d_sets;
  /** The enumerator of each type, created on the first fresh-value request
   * for that type; it only moves forward. */
  std::unordered_map<TypeNode, std::unique_ptr<TypeEnumeratorInterface>>
      d_enumerators;
  /** Handed to the factory for enumerators created while it is set. */
  TypeEnumeratorProperties* d_enumProps = nullptr;
};

}  // namespace quzo::internal::theory

#endif
