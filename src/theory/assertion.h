/* One fact of a theory: a literal and whether it was pre-registered. */
#ifndef QUZO__THEORY__ASSERTION_H
#define QUZO__THEORY__ASSERTION_H

#include "expr/node.h"

namespace quzo::internal::theory
{

struct Assertion
{
  Assertion(TNode assertion, bool isPreregistered)
      : d_assertion(assertion), d_isPreregistered(isPreregistered)
  {
  }
  operator Node() const { return d_assertion; }
  /** The literal, possibly negated. */
  Node d_assertion;
  /** Whether the literal was pre-registered with the theory before. */
  bool d_isPreregistered;
};

}  // namespace quzo::internal::theory

#endif
