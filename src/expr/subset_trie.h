/*
 * A trie that stores data terms under sequences of index terms and answers
 * whether some stored sequence consists only of terms from a given
 * collection. Used to record combinations of terms and to test whether a
 * candidate collection contains one of them.
 */
#ifndef QUZO__EXPR__SUBSET_TRIE_H
#define QUZO__EXPR__SUBSET_TRIE_H

#include <map>
#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

class SubsetTrie
{
 public:
  SubsetTrie() = default;
  SubsetTrie(SubsetTrie&&) noexcept = default;
  SubsetTrie& operator=(SubsetTrie&&) noexcept = default;
  SubsetTrie(const SubsetTrie&) = delete;
  SubsetTrie& operator=(const SubsetTrie&) = delete;
  /** Frees the levels iteratively, so a long index sequence is safe. */
  ~SubsetTrie();

  /**
   * Stores n under the sequence is. Returns true when nothing was stored
   * under is before; otherwise keeps the earlier data and returns false.
   */
  bool add(Node n, const std::vector<Node>& is);
  /**
   * Whether some stored sequence has all its terms in is. Membership only:
   * the order of is does not matter. The empty sequence, once stored, makes
   * every query true.
   */
  bool hasSubset(const std::vector<Node>& is) const;

 private:
  /** The next index term (ordered by node id) and its subtrie. */
  std::map<Node, SubsetTrie> d_children;
  /** The data stored at this node; the null term when none. */
  Node d_data;
};

}  // namespace quzo::internal

#endif
