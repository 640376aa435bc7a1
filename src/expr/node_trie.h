/*
 * Tries keyed by sequences of terms. addOrGetTerm stores a term under a
 * sequence (for example the representatives of an application's arguments)
 * and returns the first term stored under that sequence, which is how the
 * care-graph computations find congruent applications. NodeTrie holds its keys
 * with strong handles; TNodeTrie with weak ones, so its user keeps every key
 * and stored term alive while the trie is in use.
 */
#ifndef QUZO__EXPR__NODE_TRIE_H
#define QUZO__EXPR__NODE_TRIE_H

#include <map>
#include <utility>
#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

/**
 * A trie over sequences of terms, ordered by node id.
 *
 * Layout: a node of the trie maps the next key to its child. A leaf stores
 * its data term as the only key of its map, with an empty child under it; the
 * data term is not otherwise marked. All sequences used with one trie must
 * have the same length, so that a data key never stands where a path key is
 * expected.
 */
template <bool ref_count>
class NodeTemplateTrie
{
 public:
  using Key = NodeTemplate<ref_count>;

  NodeTemplateTrie() = default;
  NodeTemplateTrie(const NodeTemplateTrie&) = default;
  NodeTemplateTrie(NodeTemplateTrie&&) noexcept = default;
  NodeTemplateTrie& operator=(const NodeTemplateTrie&) = default;
  NodeTemplateTrie& operator=(NodeTemplateTrie&&) noexcept = default;
  /** Frees the levels iteratively, so a long key sequence is safe. */
  ~NodeTemplateTrie() { clear(); }

  /**
   * Descends along reps, creating missing children. At the leaf: stores n
   * and returns it when nothing is stored there yet; otherwise returns the
   * term stored first.
   */
  template <class Rep>
  Key addOrGetTerm(Key n, const std::vector<Rep>& reps)
  {
    NodeTemplateTrie* t = this;
    for (const Rep& r : reps)
    {
      t = &t->d_data[Key(r)];
    }
    if (t->d_data.empty())
    {
      t->d_data[n];
      return n;
    }
    return t->d_data.begin()->first;
  }

  /**
   * The term stored under reps, or the null term when there is none (the
   * lookup creates nothing).
   */
  template <class Rep>
  Key existsTerm(const std::vector<Rep>& reps) const
  {
    const NodeTemplateTrie* t = this;
    for (const Rep& r : reps)
    {
      auto it = t->d_data.find(Key(r));
      if (it == t->d_data.end())
      {
        return Key();
      }
      t = &it->second;
    }
    return t->d_data.empty() ? Key() : t->d_data.begin()->first;
  }

  /** The data term of a leaf: its first key, or the null term. */
  Key getData() const { return d_data.empty() ? Key() : d_data.begin()->first; }

  bool empty() const { return d_data.empty(); }

  /** Removes every entry, level by level without recursion. */
  void clear()
  {
    std::vector<std::map<Key, NodeTemplateTrie>> pending;
    pending.push_back(std::move(d_data));
    d_data.clear();
    while (!pending.empty())
    {
      std::map<Key, NodeTemplateTrie> level = std::move(pending.back());
      pending.pop_back();
      for (auto& entry : level)
      {
        if (!entry.second.d_data.empty())
        {
          pending.push_back(std::move(entry.second.d_data));
          entry.second.d_data.clear();
        }
      }
      // `level` is destroyed here; its children are empty by now.
    }
  }

  /** The children, keyed by the next term of the sequence. */
  std::map<Key, NodeTemplateTrie> d_data;
};

using NodeTrie = NodeTemplateTrie<true>;
using TNodeTrie = NodeTemplateTrie<false>;

extern template class NodeTemplateTrie<true>;
extern template class NodeTemplateTrie<false>;

}  // namespace quzo::internal

#endif
