/* The general term contexts. */
#include "expr/term_context.h"

#include "expr/type_node.h"

namespace quzo::internal
{

uint32_t TermContext::getOperatorValue(TNode, uint32_t tval) const
{
  return tval;
}

/* RtfTermContext */

uint32_t RtfTermContext::getInitialValue() const
{
  return 0;
}

uint32_t RtfTermContext::getChildValue(TNode t, uint32_t tval, size_t) const
{
  if (t.isClosure())
  {
    // Set the binder bit.
    return tval % 2 == 0 ? tval + 1 : tval;
  }
  if (childrenAreTerms(t))
  {
    // Set the term bit.
    return tval < 2 ? tval + 2 : tval;
  }
  return tval;
}

uint32_t RtfTermContext::makeValue(bool inQuant, bool inTerm)
{
  return (inQuant ? 1 : 0) + (inTerm ? 2 : 0);
}

void RtfTermContext::splitValue(uint32_t val, bool& inQuant, bool& inTerm)
{
  inQuant = val % 2 == 1;
  inTerm = val > 1;
}

bool RtfTermContext::childrenAreTerms(TNode t)
{
  Kind k = t.getKind();
  return theory::kindToTheoryId(k) != theory::THEORY_BOOL && k != kind::EQUAL &&
         k != kind::BITVECTOR_EAGER_ATOM && k != kind::SEP_STAR &&
         k != kind::SEP_WAND && k != kind::SEP_LABEL;
}

/* PolarityTermContext */

uint32_t PolarityTermContext::getInitialValue() const
{
  return 2;
}

uint32_t PolarityTermContext::getChildValue(TNode t, uint32_t tval,
                                            size_t index) const
{
  // The flipped value: 1 and 2 swap, 0 stays.
  uint32_t flipped = tval == 0 ? 0 : 3 - tval;
  switch (t.getKind())
  {
    case kind::NOT:
      return flipped;
    case kind::IMPLIES:
      return index == 0 ? flipped : tval;
    case kind::AND:
    case kind::OR:
    case kind::SEP_STAR:
      return tval;
    case kind::ITE:
      return index == 0 ? 0 : tval;
    case kind::FORALL:
      return index == 1 ? tval : 0;
    default:
      return 0;
  }
}

uint32_t PolarityTermContext::makeValue(bool hasPolarity, bool polarity)
{
  return hasPolarity ? (polarity ? 2 : 1) : 0;
}

void PolarityTermContext::splitValue(uint32_t val, bool& hasPolarity,
                                     bool& polarity)
{
  hasPolarity = val != 0;
  polarity = val == 2;
}

/* InQuantTermContext */

uint32_t InQuantTermContext::getInitialValue() const
{
  return 0;
}

uint32_t InQuantTermContext::getChildValue(TNode t, uint32_t tval, size_t) const
{
  return t.isClosure() ? 1 : tval;
}

uint32_t InQuantTermContext::makeValue(bool inQuant)
{
  return inQuant ? 1 : 0;
}

bool InQuantTermContext::isInQuantifier(uint32_t val)
{
  return val == 1;
}

/* BoolSkeletonTermContext */

uint32_t BoolSkeletonTermContext::getInitialValue() const
{
  return 0;
}

uint32_t BoolSkeletonTermContext::getChildValue(TNode t, uint32_t tval,
                                                size_t) const
{
  if (tval != 0)
  {
    return 1;
  }
  return expr::isBooleanConnective(t) ? 0 : 1;
}

/* WithinKindTermContext */

uint32_t WithinKindTermContext::getInitialValue() const
{
  return 0;
}

uint32_t WithinKindTermContext::getChildValue(TNode t, uint32_t tval,
                                              size_t) const
{
  return tval != 0 || t.getKind() == d_kind ? 1 : 0;
}

}  // namespace quzo::internal
