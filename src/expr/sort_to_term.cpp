/* SortToTerm: construction, equality, hash and printing. */
#include "expr/sort_to_term.h"

#include <ostream>

namespace quzo::internal
{

SortToTerm::SortToTerm(const TypeNode& type) : d_type(new TypeNode(type)) {}

SortToTerm::SortToTerm(const SortToTerm& other)
    : d_type(new TypeNode(*other.d_type))
{
}

SortToTerm::~SortToTerm() = default;

bool SortToTerm::operator==(const SortToTerm& other) const
{
  return *d_type == *other.d_type;
}

size_t SortToTermHashFunction::operator()(const SortToTerm& p) const
{
  return std::hash<TypeNode>()(p.getType());
}

std::ostream& operator<<(std::ostream& out, const SortToTerm& p)
{
  out << "sort_to_term(";
  p.getType().toStream(out);
  return out << ")";
}

}  // namespace quzo::internal
