/* Sets of theory identifiers. */
#include "theory/theory_id_set.h"

#include "support/check.h"

namespace quzo::internal::theory
{

uint32_t theorySetIndex(TheoryId id, TheoryIdSet set)
{
  AlwaysAssert(id == THEORY_SAT_SOLVER ||
               (id < THEORY_SAT_SOLVER && theorySetContains(id, set)))
      << "theorySetIndex: " << toString(id) << " is not a member of "
      << theorySetToString(set);
  uint32_t position = 0;
  TheoryIdSet copy = set;
  while (theorySetPop(copy) != id)
  {
    ++position;
  }
  return position;
}

std::string theorySetToString(TheoryIdSet set)
{
  std::string out = "[";
  for (TheoryId id = THEORY_BUILTIN; id < THEORY_SAT_SOLVER; ++id)
  {
    if (theorySetContains(id, set))
    {
      out += toString(id);
      out += ' ';
    }
  }
  return out + "]";
}

}  // namespace quzo::internal::theory
