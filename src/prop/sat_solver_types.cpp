/*
 * Printing of the SAT value types.
 */
#include "prop/sat_solver_types.h"

#include <ostream>

namespace quzo::internal::prop
{

std::string SatLiteral::toString() const
{
  std::string s = isNegated() ? "~" : "";
  return s + std::to_string(getSatVariable());
}

std::ostream& operator<<(std::ostream& out, SatLiteral l)
{
  return out << l.toString();
}

std::ostream& operator<<(std::ostream& out, const SatClause& c)
{
  out << "(";
  for (size_t i = 0; i < c.size(); ++i)
  {
    out << (i == 0 ? "" : " ") << c[i];
  }
  return out << ")";
}

const char* toString(SatValue v)
{
  switch (v)
  {
#define QUZO_SAT_VALUE(id, value, name) \
  case id:                              \
    return name;
#include "prop/sat_value.def"
#undef QUZO_SAT_VALUE
  }
  return "?SatValue?";
}

std::ostream& operator<<(std::ostream& out, SatValue v)
{
  return out << toString(v);
}

}  // namespace quzo::internal::prop
