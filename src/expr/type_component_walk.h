/*
 * Bottom-up computation of a property over the component types of a type
 * (its children, transitively) with an explicit stack.
 *
 * The properties of a type (cardinality, well-foundedness, ground terms,
 * ...) are defined from those of its components, and their computers ask
 * the components in turn. Nested sorts such as Set(Set(...)) are legal at
 * any depth, so asking the components from the computers would follow that
 * depth on the native stack. Instead the components are computed first,
 * leaves first; a computer's own request for a component then finds the
 * answer already there.
 */
#ifndef QUZO__EXPR__TYPE_COMPONENT_WALK_H
#define QUZO__EXPR__TYPE_COMPONENT_WALK_H

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "expr/type_node.h"

namespace quzo::internal::expr
{

/** Every component of a type is needed. */
inline bool allComponents(const TypeNode&, size_t) { return true; }

/**
 * Calls compute(t) for tn and each of its component types t for which
 * known(t) is false, every component before the types that contain it;
 * needed(t, i) says whether child i of t is a component that compute asks
 * for.
 */
template <class Known, class Compute, class Needed = decltype(allComponents)>
void computeComponentsFirst(const TypeNode& tn, Known known, Compute compute,
                            Needed needed = allComponents)
{
  std::vector<std::pair<TypeNode, bool>> stack{{tn, false}};
  std::unordered_set<TypeNode> expanded;
  while (!stack.empty())
  {
    auto [t, ready] = stack.back();
    if (ready)
    {
      stack.pop_back();
      if (!known(t)) compute(t);
      continue;
    }
    stack.back().second = true;
    if (known(t) || !expanded.insert(t).second)
    {
      stack.pop_back();
      continue;
    }
    for (size_t i = 0, n = t.getNumChildren(); i < n; ++i)
    {
      TypeNode c = t[i];
      if (needed(t, i) && !known(c)) stack.emplace_back(c, false);
    }
  }
}

/**
 * The value of an uncached property of tn: computed bottom-up over the
 * components into a table that the thread's calls read while it is filled.
 * active is the thread's pointer to the table being filled (null when
 * none); compute computes one type's value and may ask for the values of
 * its components again through the caller of this function.
 */
template <class V, class Compute, class Needed = decltype(allComponents)>
V valueWithComponentsFirst(std::unordered_map<TypeNode, V>*& active,
                           const TypeNode& tn, Compute compute,
                           Needed needed = allComponents)
{
  if (active != nullptr)
  {
    auto it = active->find(tn);
    return it != active->end() ? it->second : compute(tn);
  }
  std::unordered_map<TypeNode, V> table;
  struct Reset
  {
    std::unordered_map<TypeNode, V>*& d_active;
    ~Reset() { d_active = nullptr; }
  } reset{active};
  active = &table;
  computeComponentsFirst(
      tn, [&table](const TypeNode& t) { return table.count(t) != 0; },
      [&table, &compute](const TypeNode& t) { table.emplace(t, compute(t)); },
      needed);
  return table.at(tn);
}

}  // namespace quzo::internal::expr

#endif
