/* ArrayStoreAll: construction, comparison, hash and printing. */
#include "expr/array_store_all.h"

#include <ostream>

namespace quzo::internal
{

ArrayStoreAll::ArrayStoreAll(const TypeNode& type, const Node& value)
    : d_type(new TypeNode(type)), d_value(new Node(value))
{
}

ArrayStoreAll::ArrayStoreAll(const ArrayStoreAll& other)
    : d_type(new TypeNode(*other.d_type)), d_value(new Node(*other.d_value))
{
}

ArrayStoreAll& ArrayStoreAll::operator=(const ArrayStoreAll& other)
{
  *d_type = *other.d_type;
  *d_value = *other.d_value;
  return *this;
}

ArrayStoreAll::~ArrayStoreAll() = default;

bool ArrayStoreAll::operator==(const ArrayStoreAll& other) const
{
  return *d_type == *other.d_type && *d_value == *other.d_value;
}

bool ArrayStoreAll::operator<(const ArrayStoreAll& other) const
{
  return d_type->getId() < other.d_type->getId() ||
         (*d_type == *other.d_type && *d_value < *other.d_value);
}

bool ArrayStoreAll::operator<=(const ArrayStoreAll& other) const
{
  return d_type->getId() < other.d_type->getId() ||
         (*d_type == *other.d_type && *d_value <= *other.d_value);
}

size_t ArrayStoreAllHashFunction::operator()(const ArrayStoreAll& p) const
{
  return std::hash<TypeNode>()(p.getType()) * std::hash<Node>()(p.getValue());
}

std::ostream& operator<<(std::ostream& out, const ArrayStoreAll& p)
{
  out << "__array_store_all__(";
  p.getType().toStream(out);
  return out << ", " << p.getValue() << ")";
}

}  // namespace quzo::internal
