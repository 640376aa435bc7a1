/*
 * The callback through which the care-pair walk over a theory's trie of
 * applications consults the theory: it follows two argument keys unless they
 * are distinct constants or the theory knows them care-disequal, and hands
 * each pair of applications found to the theory's care-pair processing.
 */
#ifndef QUZO__THEORY__CARE_PAIR_ARGUMENT_CALLBACK_H
#define QUZO__THEORY__CARE_PAIR_ARGUMENT_CALLBACK_H

#include "expr/node_trie_algorithm.h"

namespace quzo::internal::theory
{

class Theory;

class CarePairArgumentCallback : public NodeTriePathPairProcessCallback
{
 public:
  /** @param t the theory served; it holds the callback as a member */
  explicit CarePairArgumentCallback(Theory& t) : d_theory(t) {}
  bool acceptPair(TNode a, TNode b) override;
  void processPair(TNode a, TNode b) override;

 private:
  Theory& d_theory;
};

}  // namespace quzo::internal::theory

#endif
