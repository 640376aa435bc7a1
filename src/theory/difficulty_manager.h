/*
 * DifficultyManager: estimates how hard each input assertion was, as a
 * count that grows while solving. Depending on "difficulty-mode", a lemma
 * adds 1 to the watched formula that made each of its atoms relevant
 * ("lemma-literal" during full checks only, "lemma-literal-all" always), or
 * each full check that reaches a candidate model adds 1 to every input
 * assertion and lemma that the model does not satisfy ("model-check").
 *
 * The relevance manager creates, owns and feeds it. Counts live in the user
 * context: they accumulate over the checks of a level and go with its pop.
 */
#ifndef QUZO__THEORY__DIFFICULTY_MANAGER_H
#define QUZO__THEORY__DIFFICULTY_MANAGER_H

#include <cstdint>
#include <map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal::theory
{

class RelevanceManager;
class TheoryModel;

class DifficultyManager : protected EnvObj
{
 public:
  /** @param rlv the owner, asked where an atom's relevance came from */
  DifficultyManager(Env& env, RelevanceManager* rlv);

  /** Records the preprocessed input assertions. */
  void addInputAssertions(const std::vector<Node>& assertions);
  /**
   * Records a lemma and, in the lemma modes, raises the count of the source
   * of each atom occurrence in its Boolean structure.
   */
  void recordLemma(Node lem, bool inFullCheck);
  /** Adds amount to the count of n. */
  void addToDifficulty(TNode n, uint64_t amount);
  /** Whether the mode is "model-check". */
  bool wantsCandidateModel() const;
  /** Raises the count of every recorded formula that m does not satisfy. */
  void checkCandidateModel(TheoryModel* m);
  /**
   * Sets dmap[f] to the count of f for every formula with a count, in
   * order of first count; lemmas only with includeLemmas.
   */
  void getDifficultyMap(std::map<Node, Node>& dmap, bool includeLemmas);

 private:
  RelevanceManager* d_relevanceManager;
  context::CDHashSet<Node> d_inputAssertions;
  context::CDHashSet<Node> d_seenLemmas;
  /** Iterated in order of first insertion. */
  context::CDHashMap<Node, uint64_t> d_difficulty;
};

}  // namespace quzo::internal::theory

#endif
