/*
 * The term context of theory leaves: 0 inside the structure of a given
 * theory, 1 at or below a leaf of it (a term the theory does not own, or a
 * term without children). It asks the theory layer who owns a term, which is
 * why it lives here rather than with the general contexts in expr/.
 */
#ifndef QUZO__THEORY__THEORY_LEAF_TERM_CONTEXT_H
#define QUZO__THEORY__THEORY_LEAF_TERM_CONTEXT_H

#include "expr/term_context.h"
#include "expr/theory_id.h"

namespace quzo::internal::theory
{

class TheoryLeafTermContext : public TermContext
{
 public:
  TheoryLeafTermContext(TheoryId id) : d_theoryId(id) {}
  uint32_t getInitialValue() const override;
  /**
   * 1 when t has no children or is not owned by the theory (by the type of
   * its terms, uninterpreted sorts belonging to uninterpreted functions);
   * otherwise the value of t.
   */
  uint32_t getChildValue(TNode t, uint32_t tval, size_t index) const override;

 private:
  TheoryId d_theoryId;
};

}  // namespace quzo::internal::theory

#endif
