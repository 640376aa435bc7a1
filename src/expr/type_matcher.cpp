/* One-way matching of types against datatype parameters. */
#include "expr/type_matcher.h"

#include <utility>

#include "expr/dtype.h"

namespace quzo::internal
{

TypeMatcher::TypeMatcher(const TypeNode& dt)
{
  addTypesFromDatatype(dt);
}

void TypeMatcher::addTypesFromDatatype(const TypeNode& dt)
{
  for (const TypeNode& p : dt.getDType().getParameters()) addType(p);
}

void TypeMatcher::addType(const TypeNode& t)
{
  d_types.push_back(t);
  d_match.push_back(TypeNode());
}

bool TypeMatcher::match(const TypeNode& pattern, const TypeNode& tn)
{
  std::vector<std::pair<TypeNode, TypeNode>> stack{{pattern, tn}};
  while (!stack.empty())
  {
    auto [p, t] = stack.back();
    stack.pop_back();
    bool isVar = false;
    for (size_t i = 0; i < d_types.size(); ++i)
    {
      if (d_types[i] != p) continue;
      isVar = true;
      if (d_match[i].isNull())
      {
        d_match[i] = t;
      }
      else if (d_match[i] != t)
      {
        return false;
      }
      break;
    }
    if (isVar || p == t) continue;
    if (p.getKind() != t.getKind() ||
        p.getNumChildren() != t.getNumChildren() || p.getNumChildren() == 0)
    {
      return false;
    }
    /* Children in order: the first is matched first. */
    for (size_t i = p.getNumChildren(); i > 0; --i)
    {
      stack.emplace_back(p[i - 1], t[i - 1]);
    }
  }
  return true;
}

void TypeMatcher::getMatches(std::vector<TypeNode>& types) const
{
  types.clear();
  for (size_t i = 0; i < d_types.size(); ++i)
  {
    types.push_back(d_match[i].isNull() ? d_types[i] : d_match[i]);
  }
}

void TypeMatcher::getTypes(std::vector<TypeNode>& types) const
{
  types = d_types;
}

}  // namespace quzo::internal
