/*
 * Term utilities of the quantifier modules. So far the classification of
 * Boolean connectives, which the model blocker needs as well.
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
};

}  // namespace quzo::internal::theory::quantifiers

#endif
