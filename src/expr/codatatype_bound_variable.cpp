/* Codatatype bound variable payloads. */
#include "expr/codatatype_bound_variable.h"

#include <ostream>
#include <sstream>

namespace quzo::internal
{

CodatatypeBoundVariable::CodatatypeBoundVariable(const TypeNode& type,
                                                 const Integer& index)
    : d_type(new TypeNode(type)), d_index(index)
{
}

CodatatypeBoundVariable::CodatatypeBoundVariable(
    const CodatatypeBoundVariable& other)
    : d_type(new TypeNode(*other.d_type)), d_index(other.d_index)
{
}

CodatatypeBoundVariable::~CodatatypeBoundVariable() = default;

bool CodatatypeBoundVariable::operator==(
    const CodatatypeBoundVariable& cbv) const
{
  return *d_type == *cbv.d_type && d_index == cbv.d_index;
}

bool CodatatypeBoundVariable::operator<(
    const CodatatypeBoundVariable& cbv) const
{
  return d_type->getId() < cbv.d_type->getId() ||
         (*d_type == *cbv.d_type && d_index < cbv.d_index);
}

bool CodatatypeBoundVariable::operator<=(
    const CodatatypeBoundVariable& cbv) const
{
  return d_type->getId() < cbv.d_type->getId() ||
         (*d_type == *cbv.d_type && d_index <= cbv.d_index);
}

size_t CodatatypeBoundVariableHashFunction::operator()(
    const CodatatypeBoundVariable& cbv) const
{
  return std::hash<TypeNode>()(cbv.getType()) * cbv.getIndex().hash();
}

std::ostream& operator<<(std::ostream& out, const CodatatypeBoundVariable& cbv)
{
  std::stringstream ss;
  cbv.getType().toStream(ss);
  std::string st = ss.str();
  std::string cleaned;
  for (char c : st)
  {
    if (c != '|') cleaned += c;
  }
  return out << "cbv_" << cleaned << "_" << cbv.getIndex().toString(10);
}

}  // namespace quzo::internal
