/*
 * TermCanonizer: canonical forms of terms in which the names of bound
 * variables, and (on request) the order of the operands of commutative
 * operators, no longer matter. Every bound variable becomes a canonical
 * variable that depends only on its type, an optional class and the order
 * in which variables are met; commutative operands can be sorted by a
 * fixed term order first. Operator ids, type ids and canonical variables
 * are kept for the life of the canonizer, so that forms agree across calls.
 */
#ifndef QUZO__THEORY__QUANTIFIERS__TERM_CANONIZER_H
#define QUZO__THEORY__QUANTIFIERS__TERM_CANONIZER_H

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal::theory::quantifiers
{

/** Sorts bound variables into classes whose canonical variables differ. */
class TypeClassCallback
{
 public:
  virtual ~TypeClassCallback() {}
  virtual uint32_t getTypeClass(TNode v) = 0;
};

class TermCanonizer
{
 public:
  /** @param tcc the classes of variables (not owned); none: class 0 */
  explicit TermCanonizer(TypeClassCallback* tcc = nullptr);

  /** The id of op: 0, 1, 2, ... in the order of first request. */
  uint32_t getIdForOperator(const Node& op);
  /** The id of a type, numbered in the same way. */
  uint32_t getIdForType(const TypeNode& tn);
  /**
   * Whether a comes before b: bound variables first (by node id), then by
   * the ids of the operators (or the terms themselves when they have
   * none), then by the number of children, then by the first differing
   * child.
   */
  bool getTermOrder(const Node& a, const Node& b);
  /** The class of a variable (0 without a callback). */
  uint32_t getTypeClass(TNode v);
  /**
   * Canonical variable number i of type tn and class tc, named after the
   * type ("I0" for Int, "f0" for a function type); the same node for the
   * same triple for the life of the canonizer.
   */
  Node getCanonicalFreeVar(const TypeNode& tn, size_t i, uint32_t tc = 0);
  /** The number of a canonical variable; 0 for any other node. */
  size_t getIndexForFreeVariable(const Node& v) const;
  /**
   * The canonical form of n: its bound variables numbered per type and
   * class from 0 in the order they are met; with applyTorder, commutative
   * operands sorted first; with doHoVar, bound-variable operators replaced
   * too. Other leaves stay.
   */
  Node getCanonicalTerm(const Node& n, bool applyTorder = false,
                        bool doHoVar = true);
  /** The same, with a map of visited terms that persists between calls. */
  Node getCanonicalTerm(const Node& n, std::map<TNode, Node>& visited,
                        bool applyTorder = false, bool doHoVar = true);

 private:
  using VarKey = std::pair<TypeNode, uint32_t>;

  TypeClassCallback* d_tcc;
  uint32_t d_opIdCount;
  std::map<Node, uint32_t> d_opId;
  uint32_t d_typeIdCount;
  std::map<TypeNode, uint32_t> d_typeId;
  std::map<VarKey, std::vector<Node>> d_cnVars;
  std::map<Node, size_t> d_fvarIndex;
};

}  // namespace quzo::internal::theory::quantifiers

#endif
