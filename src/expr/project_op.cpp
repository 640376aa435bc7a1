/* Hashing and printing of projection payloads. */
#include "expr/project_op.h"

#include <ostream>

namespace quzo::internal
{

size_t ProjectOpHashFunction::operator()(const ProjectOp& op) const
{
  uint64_t h = 0;
  for (uint32_t i : op.getIndices()) h = 10 * h + i;
  return h;
}

std::ostream& operator<<(std::ostream& out, const ProjectOp& op)
{
  if (op.getIndices().empty()) return out << "ProjectOp";
  /* The name is followed by a blank, then each index after its own blank. */
  out << "(ProjectOp ";
  for (uint32_t i : op.getIndices()) out << " " << i;
  return out << ")";
}

}  // namespace quzo::internal
