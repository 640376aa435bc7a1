/* Values of uninterpreted sorts. */
#include "expr/uninterpreted_sort_value.h"

#include <ostream>

namespace quzo::internal
{

UninterpretedSortValue::UninterpretedSortValue(const TypeNode& type,
                                               const Integer& index)
    : d_type(new TypeNode(type)), d_index(index)
{
}

UninterpretedSortValue::UninterpretedSortValue(
    const UninterpretedSortValue& other)
    : d_type(new TypeNode(*other.d_type)), d_index(other.d_index)
{
}

UninterpretedSortValue& UninterpretedSortValue::operator=(
    const UninterpretedSortValue& other)
{
  *d_type = *other.d_type;
  d_index = other.d_index;
  return *this;
}

UninterpretedSortValue::~UninterpretedSortValue() = default;

bool UninterpretedSortValue::operator==(const UninterpretedSortValue& v) const
{
  return *d_type == *v.d_type && d_index == v.d_index;
}

bool UninterpretedSortValue::operator<(const UninterpretedSortValue& v) const
{
  return d_type->getId() < v.d_type->getId() ||
         (*d_type == *v.d_type && d_index < v.d_index);
}

std::ostream& operator<<(std::ostream& out, const UninterpretedSortValue& v)
{
  out << "@";
  v.getType().toStream(out);
  return out << "_" << v.getIndex().toString(10);
}

}  // namespace quzo::internal
