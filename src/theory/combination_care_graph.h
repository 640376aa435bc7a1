/*
 * Theory combination by care graphs: each taking part theory names the
 * pairs of shared terms whose equality it needs decided, and every pair
 * becomes a split lemma (= a b) or not (= a b), with the equality preferred
 * true in the search.
 */
#ifndef QUZO__THEORY__COMBINATION_CARE_GRAPH_H
#define QUZO__THEORY__COMBINATION_CARE_GRAPH_H

#include "theory/combination_engine.h"

namespace quzo::internal::theory
{

class CombinationCareGraph : public CombinationEngine
{
 public:
  CombinationCareGraph(Env& env, TheoryEngine& te,
                       const std::vector<Theory*>& paraTheories);
  bool buildModel() override;
  void combineTheories() override;
};

}  // namespace quzo::internal::theory

#endif
