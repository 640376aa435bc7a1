/* Printing of bound counts. */
#include "theory/arith/linear/bound_counts.h"

#include <ostream>

namespace quzo::internal::theory::arith::linear
{

std::ostream& operator<<(std::ostream& out, const BoundCounts& c)
{
  return out << "[" << c.lowerBoundCount() << ", " << c.upperBoundCount()
             << "]";
}

std::ostream& operator<<(std::ostream& out, const BoundsInfo& b)
{
  return out << "{at: " << b.atBounds() << ", has: " << b.hasBounds() << "}";
}

}  // namespace quzo::internal::theory::arith::linear
