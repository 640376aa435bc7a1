/* The buffered inference manager. */
#include "theory/inference_manager_buffered.h"

#include "expr/kind.h"
#include "theory/theory_state.h"

namespace quzo::internal::theory
{

InferenceManagerBuffered::InferenceManagerBuffered(Env& env, Theory& t,
                                                   TheoryState& state,
                                                   const std::string& statsName,
                                                   bool cacheLemmas)
    : TheoryInferenceManager(env, t, state, statsName, cacheLemmas)
{
}

InferenceManagerBuffered::~InferenceManagerBuffered()
{
  d_pendingReqPhase.clear();
  d_pendingFact.clear();
  d_pendingLem.clear();
}

bool InferenceManagerBuffered::addPendingLemma(Node lem, InferenceId id,
                                               LemmaFlag p, ProofGenerator* pg,
                                               bool checkCache)
{
  if (checkCache && hasCachedLemma(rewrite(lem), p)) return false;
  d_pendingLem.push_back(std::make_unique<SimpleTheoryLemma>(id, lem, p, pg));
  return true;
}

void InferenceManagerBuffered::addPendingLemma(
    std::unique_ptr<TheoryInference> lemma)
{
  d_pendingLem.push_back(std::move(lemma));
}

void InferenceManagerBuffered::addPendingFact(Node conc, InferenceId id,
                                              Node exp, ProofGenerator* pg)
{
  d_pendingFact.push_back(
      std::make_unique<SimpleTheoryInternalFact>(id, conc, exp, pg));
}

void InferenceManagerBuffered::addPendingFact(
    std::unique_ptr<TheoryInference> fact)
{
  d_pendingFact.push_back(std::move(fact));
}

void InferenceManagerBuffered::addPendingPhaseRequirement(Node lit, bool pol)
{
  d_pendingReqPhase[lit] = pol;
}

void InferenceManagerBuffered::doPendingFacts()
{
  size_t i = 0;
  while (!d_theoryState.isInConflict() && i < d_pendingFact.size())
  {
    assertInferenceAsFact(d_pendingFact[i].get());
    ++i;
  }
  d_pendingFact.clear();
}

void InferenceManagerBuffered::doPendingLemmas()
{
  if (d_processingPendingLemmas) return;
  d_processingPendingLemmas = true;
  // The flag and the list are reset even when sending raises, so that a
  // later call is not silenced.
  struct Reset
  {
    InferenceManagerBuffered& d_im;
    ~Reset()
    {
      d_im.d_pendingLem.clear();
      d_im.d_processingPendingLemmas = false;
    }
  } reset{*this};
  for (size_t i = 0; i < d_pendingLem.size(); ++i)
  {
    sendInferenceAsLemma(d_pendingLem[i].get());
  }
}

void InferenceManagerBuffered::doPendingPhaseRequirements()
{
  for (const auto& [lit, pol] : d_pendingReqPhase) preferPhase(lit, pol);
  d_pendingReqPhase.clear();
}

void InferenceManagerBuffered::clearPendingFacts()
{
  d_pendingFact.clear();
}
void InferenceManagerBuffered::clearPendingLemmas()
{
  d_pendingLem.clear();
}
void InferenceManagerBuffered::clearPendingPhaseRequirements()
{
  d_pendingReqPhase.clear();
}

void InferenceManagerBuffered::clearPending()
{
  clearPendingFacts();
  clearPendingLemmas();
  clearPendingPhaseRequirements();
}

bool InferenceManagerBuffered::sendInferenceAsLemma(TheoryInference* lem)
{
  LemmaFlag p = LemmaFlag::NONE;
  TrustNode tlem = lem->processLemma(p);
  return trustedLemma(tlem, lem->getId(), p);
}

void InferenceManagerBuffered::assertInferenceAsFact(TheoryInference* fact)
{
  std::vector<Node> exp;
  ProofGenerator* pg = nullptr;
  Node lit = fact->processFact(exp, pg);
  bool pol = lit.getKind() != kind::NOT;
  TNode atom = pol ? lit : lit[0];
  assertInternalFact(atom, pol, fact->getId(), exp, pg);
}

void InferenceManagerBuffered::notifyInConflict()
{
  TheoryInferenceManager::notifyInConflict();
  clearPending();
}

}  // namespace quzo::internal::theory
