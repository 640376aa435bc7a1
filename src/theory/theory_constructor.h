/*
 * Creates the theory object of each theory id with its output channel, and
 * registers the theory's rewriter. The solver calls addTheory for every id
 * from THEORY_BUILTIN to THEORY_QUANTIFIERS, in order, whatever the logic.
 */
#ifndef QUZO__THEORY__THEORY_CONSTRUCTOR_H
#define QUZO__THEORY__THEORY_CONSTRUCTOR_H

#include "expr/theory_id.h"

namespace quzo::internal::theory
{

class TheoryEngine;

class TheoryConstructor
{
 public:
  static void addTheory(TheoryEngine* te, TheoryId id);
};

}  // namespace quzo::internal::theory

#endif
