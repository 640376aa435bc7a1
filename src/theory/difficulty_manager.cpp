/* Difficulty counts of input assertions. */
#include "theory/difficulty_manager.h"

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/relevance_manager.h"
#include "theory/theory_model.h"
#include "util/rational.h"

namespace quzo::internal::theory
{

DifficultyManager::DifficultyManager(Env& env, RelevanceManager* rlv)
    : EnvObj(env),
      d_relevanceManager(rlv),
      d_inputAssertions(env.getUserContext()),
      d_seenLemmas(env.getUserContext()),
      d_difficulty(env.getUserContext())
{
}

void DifficultyManager::addInputAssertions(const std::vector<Node>& assertions)
{
  for (const Node& a : assertions)
  {
    d_inputAssertions.insert(a);
  }
}

void DifficultyManager::recordLemma(Node lem, bool inFullCheck)
{
  d_seenLemmas.insert(lem);
  options::DifficultyMode mode = options().smt.difficultyMode;
  if (mode == options::DifficultyMode::MODEL_CHECK) return;
  if (mode == options::DifficultyMode::LEMMA_LITERAL && !inFullCheck) return;
  std::vector<Node> work;
  if (lem.getKind() == kind::OR)
  {
    work.insert(work.end(), lem.begin(), lem.end());
  }
  else if (lem.getKind() == kind::IMPLIES)
  {
    work.push_back(lem[0].getKind() == kind::NOT ? lem[0][0]
                                                 : lem[0].notNode());
    work.push_back(lem[1]);
  }
  else
  {
    work.push_back(lem);
  }
  // Every occurrence counts: there is no visited set.
  for (size_t i = 0; i < work.size(); ++i)
  {
    Node cur = work[i];
    if (expr::isBooleanConnective(cur))
    {
      work.insert(work.end(), cur.begin(), cur.end());
      continue;
    }
    Node src = d_relevanceManager->findRelevanceSource(cur);
    if (!src.isNull()) addToDifficulty(src, 1);
  }
}

void DifficultyManager::addToDifficulty(TNode n, uint64_t amount)
{
  d_difficulty[n] += amount;
}

bool DifficultyManager::wantsCandidateModel() const
{
  return options().smt.difficultyMode == options::DifficultyMode::MODEL_CHECK;
}

void DifficultyManager::checkCandidateModel(TheoryModel* m)
{
  Node t = nodeManager()->mkConst(true);
  for (const context::CDHashSet<Node>* set :
       {&d_inputAssertions, &d_seenLemmas})
  {
    for (const Node& f : *set)
    {
      if (m->getValue(f) != t) addToDifficulty(f, 1);
    }
  }
}

void DifficultyManager::getDifficultyMap(std::map<Node, Node>& dmap,
                                         bool includeLemmas)
{
  NodeManager* nm = nodeManager();
  for (const auto& [f, count] : d_difficulty)
  {
    if (includeLemmas || d_inputAssertions.contains(f))
    {
      dmap[f] = nm->mkConstInt(Rational(Integer(count)));
    }
  }
}

}  // namespace quzo::internal::theory
