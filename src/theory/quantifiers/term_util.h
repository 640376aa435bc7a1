/*
 * Term utilities of the quantifier modules. So far the classification of
 * kinds: Boolean connectives (which the model blocker needs as well), and
 * associative and commutative operators (for canonical forms of terms).
 */
#ifndef QUZO__THEORY__QUANTIFIERS__TERM_UTIL_H
#define QUZO__THEORY__QUANTIFIERS__TERM_UTIL_H

#include "expr/kind.h"
#include "expr/node.h"

namespace quzo::internal::theory::quantifiers
{

class TermUtil
{
 public:
  /** EQUAL, NOT, AND, OR, ITE, SEP_STAR and FORALL (not IMPLIES, XOR). */
  static bool isBoolConnectiveKind(Kind k);
  /**
   * AND, OR, NOT, SEP_STAR and FORALL terms, and ITE and EQUAL terms over
   * Booleans (an ITE of Boolean type, an EQUAL whose first child is
   * Boolean).
   */
  static bool isBoolConnectiveTerm(TNode n);
  /**
   * AND, OR, XOR, ADD, MULT, NONLINEAR_MULT, the associative bit-vector
   * operators (concatenation included), SEP_STAR, set union and
   * intersection, the relation joins and products, and string
   * concatenation. With naryRequired, set union and intersection (which
   * are binary) answer false.
   */
  static bool isAssociativeKind(Kind k, bool naryRequired = true);
  /**
   * EQUAL, AND, OR, XOR, ADD, MULT, NONLINEAR_MULT, the commutative
   * bit-vector operators, SEP_STAR, set union and intersection; with
   * naryRequired, set union and intersection answer false.
   */
  static bool isCommutativeKind(Kind k, bool naryRequired = true);
};

}  // namespace quzo::internal::theory::quantifiers

#endif
