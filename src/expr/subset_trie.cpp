/* The subset trie: insertion and the subset query without recursion. */
#include "expr/subset_trie.h"

#include <algorithm>
#include <utility>

namespace quzo::internal
{

SubsetTrie::~SubsetTrie()
{
  std::vector<std::map<Node, SubsetTrie>> pending;
  pending.push_back(std::move(d_children));
  while (!pending.empty())
  {
    std::map<Node, SubsetTrie> level = std::move(pending.back());
    pending.pop_back();
    for (auto& entry : level)
    {
      if (!entry.second.d_children.empty())
      {
        pending.push_back(std::move(entry.second.d_children));
        entry.second.d_children.clear();
      }
    }
  }
}

bool SubsetTrie::add(Node n, const std::vector<Node>& is)
{
  SubsetTrie* t = this;
  for (const Node& i : is)
  {
    t = &t->d_children[i];
  }
  if (!t->d_data.isNull())
  {
    return false;
  }
  t->d_data = n;
  return true;
}

bool SubsetTrie::hasSubset(const std::vector<Node>& is) const
{
  // Depth-first over the children whose key occurs in is, in increasing key
  // order, stopping at the first node with data.
  std::vector<const SubsetTrie*> stack{this};
  while (!stack.empty())
  {
    const SubsetTrie* t = stack.back();
    stack.pop_back();
    if (!t->d_data.isNull())
    {
      return true;
    }
    // Push in decreasing key order so that the smallest key is tried first.
    for (auto it = t->d_children.rbegin(); it != t->d_children.rend(); ++it)
    {
      if (std::find(is.begin(), is.end(), it->first) != is.end())
      {
        stack.push_back(&it->second);
      }
    }
  }
  return false;
}

}  // namespace quzo::internal
