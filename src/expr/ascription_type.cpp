/* AscriptionType: construction, equality, hash and printing. */
#include "expr/ascription_type.h"

#include <ostream>

namespace quzo::internal
{

AscriptionType::AscriptionType(const TypeNode& type)
    : d_type(new TypeNode(type))
{
}

AscriptionType::AscriptionType(const AscriptionType& other)
    : d_type(new TypeNode(*other.d_type))
{
}

AscriptionType::~AscriptionType() = default;

AscriptionType& AscriptionType::operator=(const AscriptionType& other)
{
  *d_type = *other.d_type;
  return *this;
}

bool AscriptionType::operator==(const AscriptionType& other) const
{
  return *d_type == *other.d_type;
}

size_t AscriptionTypeHashFunction::operator()(const AscriptionType& p) const
{
  return std::hash<TypeNode>()(p.getType());
}

std::ostream& operator<<(std::ostream& out, const AscriptionType& p)
{
  p.getType().toStream(out);
  return out;
}

}  // namespace quzo::internal
