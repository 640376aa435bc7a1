/* The inference manager of the arithmetic theory. */
#include "theory/arith/inference_manager.h"

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/theory_state.h"
#include "theory/valuation.h"

namespace quzo::internal::theory::arith
{

InferenceManager::InferenceManager(Env& env, Theory& t, TheoryState& state)
    : InferenceManagerBuffered(env, t, state, "theory::arith::", true),
      d_useEqSolver(env.getOptions().arith.arithEqSolver),
      d_propagatedLits(env.getContext())
{
}

InferenceManager::~InferenceManager() = default;

void InferenceManager::addPendingLemma(
    std::unique_ptr<SimpleTheoryLemma> lemma, bool isWaiting)
{
  if (hasCachedLemma(lemma->d_node, lemma->d_property)) return;
  if (isEntailedFalse(*lemma))
  {
    if (isWaiting)
    {
      d_waitingLemmas.clear();
    }
    else
    {
      clearPendingLemmas();
      d_theoryState.notifyInConflict();
    }
  }
  if (isWaiting)
  {
    d_waitingLemmas.push_back(std::move(lemma));
  }
  else
  {
    InferenceManagerBuffered::addPendingLemma(std::move(lemma));
  }
}

void InferenceManager::addPendingLemma(const SimpleTheoryLemma& lemma,
                                       bool isWaiting)
{
  addPendingLemma(
      std::make_unique<SimpleTheoryLemma>(lemma.getId(), lemma.d_node,
                                          lemma.d_property, lemma.d_pg),
      isWaiting);
}

void InferenceManager::addPendingLemma(const Node& lemma, InferenceId id,
                                       ProofGenerator* pg, bool isWaiting,
                                       LemmaFlag p)
{
  addPendingLemma(std::make_unique<SimpleTheoryLemma>(id, lemma, p, pg),
                  isWaiting);
}

void InferenceManager::flushWaitingLemmas()
{
  for (std::unique_ptr<SimpleTheoryLemma>& lem : d_waitingLemmas)
  {
    InferenceManagerBuffered::addPendingLemma(std::move(lem));
  }
  d_waitingLemmas.clear();
}

void InferenceManager::clearWaitingLemmas() { d_waitingLemmas.clear(); }

bool InferenceManager::isEntailedFalse(const SimpleTheoryLemma& lem)
{
  if (!options().arith.nlExtEntConf) return false;
  Node n = lem.d_node.getKind() == kind::NOT
               ? lem.d_node[0]
               : nodeManager()->mkNode(kind::NOT, lem.d_node);
  Node nr = rewrite(n);
  return d_theoryState.getValuation()
      .entailmentCheck(options::TheoryOfMode::TYPE, nr)
      .first;
}

bool InferenceManager::propagateLit(TNode lit)
{
  if (d_useEqSolver) d_propagatedLits.insert(lit);
  return TheoryInferenceManager::propagateLit(lit);
}

bool InferenceManager::hasCachedLemma(TNode lem, LemmaFlag p)
{
  return TheoryInferenceManager::hasCachedLemma(rewrite(lem), p);
}

bool InferenceManager::cacheLemma(TNode lem, LemmaFlag p)
{
  return TheoryInferenceManager::cacheLemma(rewrite(lem), p);
}

}  // namespace quzo::internal::theory::arith
