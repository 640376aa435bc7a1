/* Printing of the indexed root predicate payload. */
#include "util/indexed_root_predicate.h"

#include <ostream>

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& os, const IndexedRootPredicate& p)
{
  return os << "k=" << p.d_index;
}

}  // namespace quzo::internal
