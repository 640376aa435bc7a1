/*
 * An inference manager with pending lists: a theory collects internal
 * facts, lemmas and phase requirements while it checks and sends them later,
 * in the order it chooses, through the base manager. The lists are not
 * context-dependent.
 */
#ifndef QUZO__THEORY__INFERENCE_MANAGER_BUFFERED_H
#define QUZO__THEORY__INFERENCE_MANAGER_BUFFERED_H

#include <map>
#include <memory>
#include <vector>

#include "theory/theory_inference.h"
#include "theory/theory_inference_manager.h"

namespace quzo::internal::theory
{

class InferenceManagerBuffered : public TheoryInferenceManager
{
 public:
  InferenceManagerBuffered(Env& env, Theory& t, TheoryState& state,
                           const std::string& statsName,
                           bool cacheLemmas = true);
  ~InferenceManagerBuffered() override;

  /** A fact or a lemma is pending (phase requirements do not count). */
  bool hasPending() const { return hasPendingFact() || hasPendingLemma(); }
  bool hasPendingFact() const { return !d_pendingFact.empty(); }
  bool hasPendingLemma() const { return !d_pendingLem.empty(); }
  size_t numPendingLemmas() const { return d_pendingLem.size(); }
  size_t numPendingFacts() const { return d_pendingFact.size(); }

  /**
   * Queues a lemma; with checkCache, a lemma whose rewritten form is already
   * cached is not queued and false is returned.
   */
  bool addPendingLemma(Node lem, InferenceId id, LemmaFlag p = LemmaFlag::NONE,
                       ProofGenerator* pg = nullptr, bool checkCache = true);
  void addPendingLemma(std::unique_ptr<TheoryInference> lemma);
  void addPendingFact(Node conc, InferenceId id, Node exp,
                      ProofGenerator* pg = nullptr);
  void addPendingFact(std::unique_ptr<TheoryInference> fact);
  /** Sets (or overwrites) the preferred phase of a literal. */
  void addPendingPhaseRequirement(Node lit, bool pol);

  /** Asserts the pending facts until the state is in conflict; then drops
   * all of them. */
  void doPendingFacts();
  /** Sends the pending lemmas (also those added meanwhile); a nested call
   * does nothing. */
  void doPendingLemmas();
  /** Sends the phase requirements in node order. */
  void doPendingPhaseRequirements();
  void clearPendingFacts();
  void clearPendingLemmas();
  void clearPendingPhaseRequirements();
  void clearPending();

  bool sendInferenceAsLemma(TheoryInference* lem);
  void assertInferenceAsFact(TheoryInference* fact);
  /** Marks the state, then drops everything pending. */
  void notifyInConflict() override;

 private:
  std::vector<std::unique_ptr<TheoryInference>> d_pendingLem;
  std::vector<std::unique_ptr<TheoryInference>> d_pendingFact;
  /** Ordered by node id. */
  std::map<Node, bool> d_pendingReqPhase;
  /** Set while doPendingLemmas runs. */
  bool d_processingPendingLemmas = false;
};

}  // namespace quzo::internal::theory

#endif
