/* The care-pair walk over a term trie. */
#include "expr/node_trie_algorithm.h"

#include <tuple>
#include <vector>

namespace quzo::internal::expr
{

void nodeTriePathPairProcess(const TNodeTrie* t, size_t arity,
                             NodeTriePathPairProcessCallback& ntpc)
{
  // Entries: (first sub-trie, second sub-trie or null, depth).
  std::vector<std::tuple<const TNodeTrie*, const TNodeTrie*, size_t>> stack;
  stack.emplace_back(t, nullptr, 0);
  while (!stack.empty())
  {
    auto [t1, t2, depth] = stack.back();
    stack.pop_back();
    if (depth == arity)
    {
      if (t2 != nullptr) ntpc.processPair(t1->getData(), t2->getData());
      continue;
    }
    if (t2 == nullptr)
    {
      // The pairs within one sub-trie: each child alone, then each pair of
      // distinct children.
      if (depth + 1 < arity)
      {
        for (const auto& [key, child] : t1->d_data)
        {
          stack.emplace_back(&child, nullptr, depth + 1);
        }
      }
      for (auto it = t1->d_data.begin(); it != t1->d_data.end(); ++it)
      {
        for (auto it2 = std::next(it); it2 != t1->d_data.end(); ++it2)
        {
          if (ntpc.acceptPair(it->first, it2->first))
          {
            stack.emplace_back(&it->second, &it2->second, depth + 1);
          }
        }
      }
      continue;
    }
    for (const auto& [k1, c1] : t1->d_data)
    {
      for (const auto& [k2, c2] : t2->d_data)
      {
        if (ntpc.acceptPair(k1, k2)) stack.emplace_back(&c1, &c2, depth + 1);
      }
    }
  }
}

}  // namespace quzo::internal::expr
