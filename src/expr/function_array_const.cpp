/* FunctionArrayConst: construction, comparison, hash and printing. */
#include "expr/function_array_const.h"

#include <ostream>
#include <vector>

namespace quzo::internal
{

FunctionArrayConst::FunctionArrayConst(const TypeNode& type, const Node& value)
    : d_type(new TypeNode(type)), d_value(new Node(value))
{
}

FunctionArrayConst::FunctionArrayConst(const FunctionArrayConst& other)
    : d_type(new TypeNode(*other.d_type)), d_value(new Node(*other.d_value))
{
}

FunctionArrayConst& FunctionArrayConst::operator=(
    const FunctionArrayConst& other)
{
  *d_type = *other.d_type;
  *d_value = *other.d_value;
  return *this;
}

FunctionArrayConst::~FunctionArrayConst() = default;

bool FunctionArrayConst::operator==(const FunctionArrayConst& other) const
{
  return *d_type == *other.d_type && *d_value == *other.d_value;
}

bool FunctionArrayConst::operator<(const FunctionArrayConst& other) const
{
  return d_type->getId() < other.d_type->getId() ||
         (*d_type == *other.d_type && *d_value < *other.d_value);
}

bool FunctionArrayConst::operator<=(const FunctionArrayConst& other) const
{
  return d_type->getId() < other.d_type->getId() ||
         (*d_type == *other.d_type && *d_value <= *other.d_value);
}

size_t FunctionArrayConstHashFunction::operator()(
    const FunctionArrayConst& p) const
{
  return std::hash<TypeNode>()(p.getType()) *
         std::hash<Node>()(p.getArrayValue());
}

std::ostream& operator<<(std::ostream& out, const FunctionArrayConst& p)
{
  out << "__function_constant(";
  p.getType().toStream(out);
  return out << ", " << p.getArrayValue() << ")";
}

bool functionTypeMatchesArrayType(const TypeNode& ftype, const TypeNode& atype)
{
  if (ftype.getKind() != kind::FUNCTION_TYPE) return false;
  std::vector<TypeNode> args = ftype.getArgTypes();
  TypeNode t = atype;
  for (const TypeNode& a : args)
  {
    if (t.getKind() != kind::ARRAY_TYPE || t[0] != a) return false;
    t = t[1];
  }
  return true;
}

}  // namespace quzo::internal
