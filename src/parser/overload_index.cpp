/*
 * The overload index of the symbol table.
 */
#include "parser/overload_index.h"

namespace quzo::internal::parser
{

namespace
{

/** The argument sorts and the range sort of a declaration. */
void getSignature(const Term& decl, std::vector<Sort>& args, Sort& range)
{
  const Sort s = decl.getSort();
  if (s.isFunction())
  {
    args = s.getFunctionDomainSorts();
    range = s.getFunctionCodomainSort();
  }
  else if (s.isDatatypeConstructor())
  {
    args = s.getDatatypeConstructorDomainSorts();
    range = s.getDatatypeConstructorCodomainSort();
  }
  else if (s.isDatatypeSelector())
  {
    args = {s.getDatatypeSelectorDomainSort()};
    range = s.getDatatypeSelectorCodomainSort();
  }
  else
  {
    args.clear();
    range = s;
  }
}

}  // namespace

OverloadIndex::OverloadIndex(context::Context* c) : d_active(c) {}

OverloadIndex::~OverloadIndex() {}

bool OverloadIndex::addDeclaration(const std::string& name, const Term& decl)
{
  std::vector<Sort> args;
  Sort range;
  getSignature(decl, args, range);
  SortPathNode* node = &d_roots[name];
  for (const Sort& a : args)
  {
    std::unique_ptr<SortPathNode>& child = node->d_children[a];
    if (child == nullptr)
    {
      child = std::make_unique<SortPathNode>();
    }
    node = child.get();
  }
  // A second function with the same argument sorts is refused whatever its
  // range: an application could not tell them apart.
  if (!args.empty() && !findActive(*node, false).isNull())
  {
    return false;
  }
  auto it = node->d_symbols.find(range);
  if (it != node->d_symbols.end() && d_active.contains(it->second))
  {
    return false;
  }
  d_active.insert(decl);
  node->d_symbols[range] = decl;
  return true;
}

bool OverloadIndex::addPair(const std::string& name, const Term& prev,
                            const Term& decl)
{
  bool prevOk = true;
  if (!d_active.contains(prev))
  {
    prevOk = addDeclaration(name, prev);
  }
  const bool declOk = addDeclaration(name, decl);
  return prevOk && declOk;
}

Term OverloadIndex::getOverloadedConstantForType(const std::string& name,
                                                 const Sort& s) const
{
  auto root = d_roots.find(name);
  if (root == d_roots.end()) return d_nullTerm;
  auto it = root->second.d_symbols.find(s);
  if (it == root->second.d_symbols.end() || !d_active.contains(it->second))
  {
    return d_nullTerm;
  }
  return it->second;
}

Term OverloadIndex::getOverloadedFunctionForTypes(
    const std::string& name, const std::vector<Sort>& argTypes) const
{
  auto root = d_roots.find(name);
  if (root == d_roots.end()) return d_nullTerm;
  const SortPathNode* node = &root->second;
  for (const Sort& a : argTypes)
  {
    auto it = node->d_children.find(a);
    if (it == node->d_children.end()) return d_nullTerm;
    node = it->second.get();
  }
  return findActive(*node, true);
}

bool OverloadIndex::isOverloadedFunction(const Term& t) const
{
  return d_active.contains(t);
}

Term OverloadIndex::findActive(const SortPathNode& node, bool unique) const
{
  Term found;
  for (const auto& [range, decl] : node.d_symbols)
  {
    if (!d_active.contains(decl)) continue;
    if (!unique) return decl;
    if (!found.isNull()) return d_nullTerm;
    found = decl;
  }
  return found;
}

}  // namespace quzo::internal::parser
