/* The values in use per type, and fresh values drawn from enumerators. */
#include "theory/type_set.h"

#include <vector>

#include "theory/type_enumerator.h"

namespace quzo::internal::theory
{

TypeSet::TypeSet() = default;

TypeSet::~TypeSet()
{
  /* The value sets go first, then the enumerators. */
  d_sets.clear();
  d_enumerators.clear();
}

void TypeSet::add(const TypeNode& t, const Node& n)
{
  std::unique_ptr<NodeSet>& s = d_sets[t];
  if (s == nullptr) s = std::make_unique<NodeSet>();
  s->insert(n);
}

const TypeSet::NodeSet* TypeSet::getSet(const TypeNode& t) const
{
  auto it = d_sets.find(t);
  return it == d_sets.end() ? nullptr : it->second.get();
}

void TypeSet::remove(const TypeNode& t, const Node& n)
{
  auto it = d_sets.find(t);
  if (it != d_sets.end()) it->second->erase(n);
}

Node TypeSet::nextFreshValue(const TypeNode& t)
{
  std::unique_ptr<TypeEnumeratorInterface>& te = d_enumerators[t];
  if (te == nullptr)
  {
    te.reset(TypeEnumerator::mkTypeEnumerator(t, d_enumProps));
  }
  if (te->isFinished()) return Node::null();
  std::unique_ptr<NodeSet>& s = d_sets[t];
  if (s == nullptr) s = std::make_unique<NodeSet>();
  Node v = **te;
  while (s->find(v) != s->end())
  {
    ++*te;
    if (te->isFinished()) return Node::null();
    v = **te;
  }
  s->insert(v);
  recordSubterms(v, true);
  ++*te;
  return v;
}

void TypeSet::recordSubterms(const Node& n, bool topLevel)
{
  std::unordered_set<TNode> visited;
  /* Each entry is a term and whether it is the top-level value. */
  std::vector<std::pair<TNode, bool>> stack{{n, topLevel}};
  while (!stack.empty())
  {
    auto [cur, top] = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second) continue;
    if (!top) add(cur.getType(), cur);
    for (uint32_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.push_back({cur[i - 1], false});
    }
  }
}

}  // namespace quzo::internal::theory
