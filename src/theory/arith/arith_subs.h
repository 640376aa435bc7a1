/*
 * A substitution applied only inside the arithmetic skeleton of a term: it
 * descends through arithmetic, Boolean and built-in operators, but keeps
 * applications of transcendental functions and terms of other theories
 * whole. The non-linear model and the transcendental solver fill one with
 * model values; the zero test applies one. The matching term context marks
 * the positions such a substitution can reach (0) and those below a term it
 * keeps whole (1).
 */
#ifndef QUZO__THEORY__ARITH__ARITH_SUBS_H
#define QUZO__THEORY__ARITH__ARITH_SUBS_H

#include "expr/node.h"
#include "expr/subs.h"
#include "expr/term_context.h"

namespace quzo::internal::theory::arith
{

class ArithSubs : public Subs
{
 public:
  /** Appends v -> s (as Subs::add; no check for a present v). */
  void addArithEntry(Node v, Node s);
  /**
   * t with the substitution applied inside its arithmetic skeleton, built
   * from t's kinds without rewriting; replacements are inserted as they
   * are. A term of the substitution is replaced before it is descended
   * into. An empty substitution returns t itself.
   */
  Node applyToArithTerm(Node t) const;
  /** Whether the substitution descends into t: t's kind is arithmetic,
   * Boolean or built-in and not transcendental. */
  static bool shouldTraverse(TNode t);
};

class ArithSubsTermContext : public TermContext
{
 public:
  uint32_t getInitialValue() const override { return 0; }
  /** tval once non-zero; else 0 below a term the substitution descends into
   * and 1 below any other. */
  uint32_t getChildValue(TNode t, uint32_t tval, size_t index) const override;
};

}  // namespace quzo::internal::theory::arith

#endif
