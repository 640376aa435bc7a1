/*
 * The inference manager of the arithmetic theory: a buffered inference
 * manager with three additions.
 *  - A second queue of waiting lemmas, which the non-linear procedures fill
 *    and later either flush into the pending lemmas or drop.
 *  - A filter on queueing: a lemma already sent (after rewriting) is
 *    dropped, and with "nl-ext-ent-conf" a lemma whose negation is entailed
 *    takes over its queue as the conflict it is.
 *  - With "arith-eq-solver", a SAT-context record of the literals the
 *    theory propagated, which the equality solver consults.
 */
#ifndef QUZO__THEORY__ARITH__INFERENCE_MANAGER_H
#define QUZO__THEORY__ARITH__INFERENCE_MANAGER_H

#include <memory>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "theory/inference_manager_buffered.h"
#include "theory/theory_inference.h"

namespace quzo::internal::theory::arith
{

class InferenceManager : public InferenceManagerBuffered
{
 public:
  /** @param t the arithmetic theory; @param state its state */
  InferenceManager(Env& env, Theory& t, TheoryState& state);
  ~InferenceManager() override;

  /**
   * Queues a lemma unless it was sent already: on the waiting list when
   * isWaiting, else on the pending lemmas. A lemma whose negation is
   * entailed (with "nl-ext-ent-conf") replaces everything on its list; on
   * the pending list it also puts the state in conflict.
   */
  void addPendingLemma(std::unique_ptr<SimpleTheoryLemma> lemma,
                       bool isWaiting);
  /** Queues a copy of the record. */
  void addPendingLemma(const SimpleTheoryLemma& lemma, bool isWaiting);
  void addPendingLemma(const Node& lemma, InferenceId id,
                       ProofGenerator* pg, bool isWaiting, LemmaFlag p);

  /** Moves the waiting lemmas, in order, behind the pending ones. */
  void flushWaitingLemmas();
  /** Drops the waiting lemmas. */
  void clearWaitingLemmas();
  bool hasWaitingLemma() const { return !d_waitingLemmas.empty(); }
  size_t numWaitingLemmas() const { return d_waitingLemmas.size(); }
  /** Something was sent since the last reset, or something is pending. */
  bool hasUsed() const { return hasSent() || hasPending(); }
  /** Whether the literal was propagated in the current SAT context (only
   * recorded with "arith-eq-solver"). */
  bool hasPropagated(TNode lit) const { return d_propagatedLits.contains(lit); }

  /** Records the literal (with "arith-eq-solver"), then propagates it. */
  bool propagateLit(TNode lit) override;
  /** Tests the cache with the rewritten lemma. */
  bool hasCachedLemma(TNode lem, LemmaFlag p) override;

 protected:
  /** Caches the rewritten lemma; true when it was new. */
  bool cacheLemma(TNode lem, LemmaFlag p) override;

 private:
  /** Whether the lemma's negation is entailed (only with
   * "nl-ext-ent-conf"). */
  bool isEntailedFalse(const SimpleTheoryLemma& lem);

  std::vector<std::unique_ptr<SimpleTheoryLemma>> d_waitingLemmas;
  /** The value of "arith-eq-solver" at construction. */
  bool d_useEqSolver;
  context::CDHashSet<Node> d_propagatedLits;
};

}  // namespace quzo::internal::theory::arith

#endif
