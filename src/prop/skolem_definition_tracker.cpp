/* Skolem definitions, their activation and the skolem-containment cache. */
#include "prop/skolem_definition_tracker.h"

#include <unordered_set>

#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/type_node.h"

namespace quzo::internal::prop
{

SkolemDefinitionTracker::SkolemDefinitionTracker(context::Context* satContext,
                                                 context::Context* userContext)
    : d_definitions(userContext),
      d_activeDefinitions(satContext),
      d_containsSkolemCache(userContext)
{
}

void SkolemDefinitionTracker::addDefinition(TNode k, TNode definition)
{
  d_definitions.insert(k, definition);
}

TNode SkolemDefinitionTracker::getDefinition(TNode k) const
{
  auto it = d_definitions.find(k);
  Assert(it != d_definitions.end()) << "no definition for " << k;
  return it->second;
}

bool SkolemDefinitionTracker::containsSkolems(TNode term)
{
  std::vector<TNode> stack{term};
  std::unordered_set<TNode> visited;
  while (!stack.empty())
  {
    TNode cur = stack.back();
    if (d_containsSkolemCache.contains(cur))
    {
      stack.pop_back();
      continue;
    }
    bool parameterized = cur.getMetaKind() == kind::metakind::PARAMETERIZED;
    if (visited.insert(cur).second)
    {
      if (cur.getNumChildren() == 0)
      {
        stack.pop_back();
        bool value = false;
        // Skolems made by the skolem manager's dummy constructor count too,
        // so that a definition recorded for one is never ignored.
        if (cur.getKind() == kind::SKOLEM ||
            cur.getKind() == kind::DUMMY_SKOLEM)
        {
          value = d_definitions.contains(cur) || cur.getType().isBoolean();
        }
        d_containsSkolemCache.insert(cur, value);
        continue;
      }
      if (parameterized)
      {
        stack.push_back(cur.getOperator());
      }
      for (TNode child : cur)
      {
        stack.push_back(child);
      }
      continue;
    }
    stack.pop_back();
    bool value = false;
    if (parameterized)
    {
      value = d_containsSkolemCache.find(cur.getOperator())->second;
    }
    if (!value)
    {
      for (TNode child : cur)
      {
        if (d_containsSkolemCache.find(child)->second)
        {
          value = true;
          break;
        }
      }
    }
    d_containsSkolemCache.insert(cur, value);
  }
  return d_containsSkolemCache.find(term)->second;
}

void SkolemDefinitionTracker::collectSkolems(TNode term, std::vector<Node>& out,
                                             bool useDefinitions)
{
  std::unordered_set<Node> inOut(out.begin(), out.end());
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{term};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!containsSkolems(cur) || !visited.insert(cur).second)
    {
      continue;
    }
    if (cur.isVar())
    {
      auto it = d_definitions.find(cur);
      if (it != d_definitions.end())
      {
        Node found = useDefinitions ? it->second : Node(cur);
        if (inOut.insert(found).second)
        {
          out.push_back(found);
        }
      }
      continue;
    }
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      stack.push_back(cur.getOperator());
    }
    for (TNode child : cur)
    {
      stack.push_back(child);
    }
  }
}

void SkolemDefinitionTracker::activateDefinitions(TNode literal,
                                                  std::vector<TNode>& activated)
{
  if (d_definitions.size() == d_activeDefinitions.size())
  {
    return;
  }
  std::vector<Node> defs;
  collectSkolems(literal, defs, true);
  for (const Node& d : defs)
  {
    if (d_activeDefinitions.insert(d))
    {
      // The active set keeps the definition alive for the SAT level.
      activated.push_back(*d_activeDefinitions.find(d));
    }
  }
}

}  // namespace quzo::internal::prop
