/*
 * The relevance manager: which asserted literals are relevant to the input,
 * used to filter facts and to produce difficulty counts. Not built yet: the
 * theory engine creates it only under "relevance-filter" or
 * "produce-difficulty", and constructing it raises an exception saying so.
 */
#ifndef QUZO__THEORY__RELEVANCE_MANAGER_H
#define QUZO__THEORY__RELEVANCE_MANAGER_H

#include <map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "theory/theory_engine_module.h"

namespace quzo::internal::theory
{

class RelevanceManager : public TheoryEngineModule
{
 public:
  /** @throws Exception until relevance is built */
  RelevanceManager(Env& env, TheoryEngineInterface* engine);
  bool isLiteralRelevant(TNode lit) const;
  std::unordered_set<TNode> getRelevantLiterals(bool& success) const;
  void registerAssertions(const std::vector<Node>& input, bool isInput);
  void getDifficultyMap(std::map<Node, Node>& dmap, bool includeLemmas);
};

}  // namespace quzo::internal::theory

#endif
