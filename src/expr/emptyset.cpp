/* EmptySet: construction, equality, hash and printing. */
#include "expr/emptyset.h"

#include <ostream>

namespace quzo::internal
{

EmptySet::EmptySet(const TypeNode& type) : d_type(new TypeNode(type)) {}

EmptySet::EmptySet(const EmptySet& other) : d_type(new TypeNode(*other.d_type))
{
}

EmptySet::~EmptySet() = default;

EmptySet& EmptySet::operator=(const EmptySet& other)
{
  *d_type = *other.d_type;
  return *this;
}

bool EmptySet::operator==(const EmptySet& other) const
{
  return *d_type == *other.d_type;
}

size_t EmptySetHashFunction::operator()(const EmptySet& p) const
{
  return std::hash<TypeNode>()(p.getType());
}

std::ostream& operator<<(std::ostream& out, const EmptySet& p)
{
  out << "emptyset(";
  p.getType().toStream(out);
  return out << ")";
}

}  // namespace quzo::internal
