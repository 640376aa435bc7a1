/*
 * The one place through which a theory sends conflicts, lemmas,
 * propagations and phase preferences, asserts facts it derived itself into
 * its equality engine, and asks for explanations. On top of the theory's
 * output channel it tags every conflict, lemma and internal fact with an
 * inference identifier and counts it per identifier; it can cache lemmas so
 * that a lemma (after rewriting) is sent at most once per user context; and
 * it counts what was sent since the last reset.
 *
 * With theory proofs on, the manager owns a default eager proof generator
 * for the proofs its theory builds itself, and passes the generators of
 * trusted lemmas and conflicts on to the output channel. Explanations,
 * conflicts, lemmas and facts that the equality engine justifies go through
 * its proof-producing wrapper; that wrapper is not available yet, so giving
 * the manager an equality engine while theory proofs are on is refused with
 * an exception.
 */
#ifndef QUZO__THEORY__THEORY_INFERENCE_MANAGER_H
#define QUZO__THEORY__THEORY_INFERENCE_MANAGER_H

#include <memory>
#include <string>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/proof_rule.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_flag.h"
#include "util/resource_manager.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class EagerProofGenerator;
class ProofGenerator;

namespace theory
{

class DecisionManager;
class OutputChannel;
class Theory;
class TheoryState;

namespace eq
{
class EqualityEngine;
class ProofEqEngine;
}  // namespace eq

class TheoryInferenceManager : protected EnvObj
{
 public:
  /**
   * @param statsName the statistics prefix of the theory ("theory::uf::")
   * @param cacheLemmas whether a lemma is sent at most once per user context
   */
  TheoryInferenceManager(Env& env, Theory& t, TheoryState& state,
                         const std::string& statsName, bool cacheLemmas = true);
  ~TheoryInferenceManager() override;
  TheoryInferenceManager(const TheoryInferenceManager&) = delete;
  TheoryInferenceManager& operator=(const TheoryInferenceManager&) = delete;

  void setEqualityEngine(eq::EqualityEngine* ee);
  void setDecisionManager(DecisionManager* dm) { d_decManager = dm; }
  DecisionManager* getDecisionManager() const { return d_decManager; }
  eq::ProofEqEngine* getProofEqEngine() const { return d_pfee; }
  /** The default proof generator; null unless theory proofs are on. */
  EagerProofGenerator* getDefaultProofGenerator() const
  {
    return d_defaultPg.get();
  }
  /** Whether the environment produces theory proofs. */
  bool isProofEnabled() const;

  /* ---- Counters of what was sent ---- */
  void reset();
  /** In conflict, or a lemma or fact was sent since the last reset. */
  bool hasSent() const;
  bool hasSentLemma() const { return d_numCurrentLemmas != 0; }
  bool hasSentFact() const { return d_numCurrentFacts != 0; }
  uint32_t numSentLemmas() const { return d_numCurrentLemmas; }
  uint32_t numSentFacts() const { return d_numCurrentFacts; }

  /* ---- Propagation and explanation ---- */
  /** Sends a propagated literal unless in conflict; a refused one puts the
   * state in conflict. */
  virtual bool propagateLit(TNode lit);
  virtual TrustNode explainLit(TNode lit);
  virtual TrustNode explainConflictEqConstantMerge(TNode a, TNode b);
  /** Appends the engine's explanation of n (of each conjunct of an AND). */
  void explain(TNode n, std::vector<TNode>& assumptions);
  Node mkExplain(TNode n);
  /** The conjunction of the explanations of exp, keeping the elements of
   * noExplain unexplained (once each). */
  Node mkExplainPartial(const std::vector<Node>& exp,
                        const std::vector<Node>& noExplain);

  /* ---- Conflicts ---- */
  void conflict(TNode conf, InferenceId id);
  void trustedConflict(TrustNode tconf, InferenceId id);
  void conflictExp(InferenceId id, ProofRule pfr, const std::vector<Node>& exp,
                   const std::vector<Node>& args);
  void conflictExp(InferenceId id, const std::vector<Node>& exp,
                   ProofGenerator* pg);
  /** The conflict of merging two distinct constants; nothing in conflict. */
  void conflictEqConstantMerge(TNode a, TNode b);
  TrustNode mkConflictExp(ProofRule pfr, const std::vector<Node>& exp,
                          const std::vector<Node>& args);
  TrustNode mkConflictExp(const std::vector<Node>& exp, ProofGenerator* pg);

  /* ---- Lemmas ---- */
  bool lemma(TNode lem, InferenceId id, LemmaFlag p = LemmaFlag::NONE);
  /** False, sending and counting nothing, for a cached lemma. */
  bool trustedLemma(const TrustNode& tlem, InferenceId id,
                    LemmaFlag p = LemmaFlag::NONE);
  bool lemmaExp(Node conc, InferenceId id, ProofRule pfr,
                const std::vector<Node>& exp,
                const std::vector<Node>& noExplain,
                const std::vector<Node>& args, LemmaFlag p = LemmaFlag::NONE);
  bool lemmaExp(Node conc, InferenceId id, const std::vector<Node>& exp,
                const std::vector<Node>& noExplain, ProofGenerator* pg,
                LemmaFlag p = LemmaFlag::NONE);
  TrustNode mkLemmaExp(Node conc, ProofRule pfr, const std::vector<Node>& exp,
                       const std::vector<Node>& noExplain,
                       const std::vector<Node>& args);
  TrustNode mkLemmaExp(Node conc, const std::vector<Node>& exp,
                       const std::vector<Node>& noExplain, ProofGenerator* pg);
  virtual bool hasCachedLemma(TNode lem, LemmaFlag p);

  /* ---- Internal facts ---- */
  bool assertInternalFact(TNode atom, bool pol, InferenceId id, TNode exp);
  bool assertInternalFact(TNode atom, bool pol, InferenceId id, ProofRule pfr,
                          const std::vector<Node>& exp,
                          const std::vector<Node>& args);
  bool assertInternalFact(TNode atom, bool pol, InferenceId id,
                          const std::vector<Node>& exp, ProofGenerator* pg);

  /* ---- Other channel operations ---- */
  void preferPhase(TNode lit, bool pol);
  void spendResource(Resource r);
  void safePoint(Resource r);
  void setModelUnsound(IncompleteId id);
  void setRefutationUnsound(IncompleteId id);
  virtual void notifyInConflict();

 protected:
  /** Inserts the rewritten lemma into the cache; false when present. */
  virtual bool cacheLemma(TNode lem, LemmaFlag p);
  bool processInternalFact(TNode atom, bool pol, InferenceId id, ProofRule pfr,
                           const std::vector<Node>& exp,
                           const std::vector<Node>& args, ProofGenerator* pg);

  Theory& d_theory;
  TheoryState& d_theoryState;
  OutputChannel& d_out;
  /** Not owned; null until set. */
  eq::EqualityEngine* d_ee = nullptr;
  DecisionManager* d_decManager = nullptr;
  /**
   * The proof-producing engine in use; null unless theory proofs are on and
   * an equality engine is set (which is refused until that engine exists).
   */
  eq::ProofEqEngine* d_pfee = nullptr;
  /**
   * The generator for the proofs that a theory builds eagerly (of its
   * lemmas and conflicts, say); on the user context, named after the
   * statistics prefix. Null unless theory proofs are on.
   */
  std::unique_ptr<EagerProofGenerator> d_defaultPg;
  bool d_cacheLemmas;
  /** Atoms and explanations of facts asserted without proofs; SAT context. */
  context::CDHashSet<Node> d_keep;
  /** The rewritten lemmas sent; user context. */
  context::CDHashSet<Node> d_lemmasSent;
  uint32_t d_numConflicts = 0;
  uint32_t d_numCurrentLemmas = 0;
  uint32_t d_numCurrentFacts = 0;
  StatisticHistogram<InferenceId> d_conflictIdStats;
  StatisticHistogram<InferenceId> d_factIdStats;
  StatisticHistogram<InferenceId> d_lemmaIdStats;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
