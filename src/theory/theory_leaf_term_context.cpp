/* The term context of theory leaves. */
#include "theory/theory_leaf_term_context.h"

#include "options/modes.h"
#include "theory/theory.h"

namespace quzo::internal::theory
{

uint32_t TheoryLeafTermContext::getInitialValue() const
{
  return 0;
}

uint32_t TheoryLeafTermContext::getChildValue(TNode t, uint32_t tval,
                                              size_t) const
{
  if (t.getNumChildren() == 0)
  {
    return 1;
  }
  TheoryId owner = Theory::theoryOf(t, options::TheoryOfMode::TYPE, THEORY_UF);
  return owner == d_theoryId ? tval : 1;
}

}  // namespace quzo::internal::theory
