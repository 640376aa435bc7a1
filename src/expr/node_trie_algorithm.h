/*
 * The care-pair walk over a term trie: every pair of stored terms whose key
 * paths may agree position by position, as a callback decides. Theories index
 * their applications by the representatives of the arguments and use the
 * walk to find the pairs of applications whose equality matters to them.
 */
#ifndef QUZO__EXPR__NODE_TRIE_ALGORITHM_H
#define QUZO__EXPR__NODE_TRIE_ALGORITHM_H

#include <cstddef>

#include "expr/node.h"
#include "expr/node_trie.h"

namespace quzo::internal
{

/** What the care-pair walk asks about keys and reports of leaves. */
class NodeTriePathPairProcessCallback
{
 public:
  virtual ~NodeTriePathPairProcessCallback() {}
  /** Whether the walk follows the two sub-tries under keys a and b. */
  virtual bool acceptPair(TNode a, TNode b) = 0;
  /** Two stored terms at the ends of an accepted pair of paths. */
  virtual void processPair(TNode a, TNode b) = 0;
};

namespace expr
{

/**
 * Reports to ntpc every pair of distinct stored terms of t (filled with key
 * lists of length arity) whose key paths are accepted at every position from
 * where they part. Each unordered pair is reported at most once, the term of
 * the smaller parting key first. Iterative, with its own stack.
 */
void nodeTriePathPairProcess(const TNodeTrie* t, size_t arity,
                             NodeTriePathPairProcessCallback& ntpc);

}  // namespace expr
}  // namespace quzo::internal

#endif
