/* EmptyBag: construction, equality, hash and printing. */
#include "expr/emptybag.h"

#include <ostream>

namespace quzo::internal
{

EmptyBag::EmptyBag(const TypeNode& type) : d_type(new TypeNode(type)) {}

EmptyBag::EmptyBag(const EmptyBag& other) : d_type(new TypeNode(*other.d_type))
{
}

EmptyBag::~EmptyBag() = default;

EmptyBag& EmptyBag::operator=(const EmptyBag& other)
{
  *d_type = *other.d_type;
  return *this;
}

bool EmptyBag::operator==(const EmptyBag& other) const
{
  return *d_type == *other.d_type;
}

size_t EmptyBagHashFunction::operator()(const EmptyBag& p) const
{
  return std::hash<TypeNode>()(p.getType());
}

std::ostream& operator<<(std::ostream& out, const EmptyBag& p)
{
  out << "emptybag(";
  p.getType().toStream(out);
  return out << ")";
}

}  // namespace quzo::internal
