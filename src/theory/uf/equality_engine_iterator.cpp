/* The class iterators of the equality engine. */
#include "theory/uf/equality_engine_iterator.h"

#include "support/check.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory::eq
{

EqClassesIterator::EqClassesIterator(const EqualityEngine* ee)
    : d_ee(ee), d_position(0)
{
  skip();
}

void EqClassesIterator::skip()
{
  const uint64_t count = d_ee->d_nodeCount.get();
  while (d_position < count &&
         (d_ee->isInternalNode(static_cast<EqNodeId>(d_position)) ||
          d_ee->findOf(static_cast<EqNodeId>(d_position)) != d_position))
  {
    ++d_position;
  }
}

Node EqClassesIterator::operator*() const
{
  Assert(!isFinished()) << "dereferencing a finished class walk";
  return d_ee->d_terms[d_position];
}

EqClassesIterator& EqClassesIterator::operator++()
{
  ++d_position;
  skip();
  return *this;
}

EqClassesIterator EqClassesIterator::operator++(int)
{
  EqClassesIterator old = *this;
  ++*this;
  return old;
}

bool EqClassesIterator::isFinished() const
{
  return d_ee == nullptr || d_position >= d_ee->d_nodeCount.get();
}

EqClassIterator::EqClassIterator(Node eqc, const EqualityEngine* ee) : d_ee(ee)
{
  d_start = ee->getNodeId(eqc);
  Assert(!ee->isInternalNode(d_start)) << "a class walk cannot start at an "
                                          "internal node";
  d_current = d_start;
}

Node EqClassIterator::operator*() const
{
  Assert(!isFinished()) << "dereferencing a finished member walk";
  return d_ee->d_terms[d_current];
}

EqClassIterator& EqClassIterator::operator++()
{
  Assert(!isFinished()) << "advancing a finished member walk";
  do
  {
    d_current = d_ee->d_classLinks[d_current].d_next;
  } while (d_ee->isInternalNode(d_current));
  if (d_current == d_start) d_current = EQ_NULL_ID;
  return *this;
}

EqClassIterator EqClassIterator::operator++(int)
{
  EqClassIterator old = *this;
  ++*this;
  return old;
}

}  // namespace quzo::internal::theory::eq
