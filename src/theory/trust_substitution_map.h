/*
 * A substitution map whose substitutions carry justifications, so that the
 * application of the map can be proved on request. Each substitution x -> t
 * comes with a proof generator for x = t, a single proof step, or nothing
 * (then a trusted step with the map's trust id stands in). Applying the map
 * to n gives a REWRITE trust node for n = n' whose generator is the map: only
 * when that proof is asked for does the map assemble it, from the
 * justifications of exactly the substitutions that existed when n' was
 * computed, as
 *
 *   x1 = t1 ... xk = tk     (their generators, or TRUST steps)
 *   -------------------     AND_INTRO, newest first
 *        conjunction
 *   -------------------     MACRO_SR_EQ_INTRO (or TRUST SUBS_MAP when the
 *         n = n'            checker cannot confirm it)
 *
 * With proofs off (no proof node manager when the map is made) it is the
 * inner map with trust nodes without generator, and records nothing else.
 */
#ifndef QUZO__THEORY__TRUST_SUBSTITUTION_MAP_H
#define QUZO__THEORY__TRUST_SUBSTITUTION_MAP_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/method_id.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/substitution_map.h"

namespace quzo::internal
{

class LazyCDProof;
class LazyProofSet;
class TheoryProofStepBuffer;

namespace theory
{

class TrustSubstitutionMap : protected EnvObj, public ProofGenerator
{
 public:
  /**
   * @param context the context of the entries and of every proof member;
   *   null for entries that are never popped
   * @param trustId the reason recorded for substitutions added without a
   *   justification
   * @param methodId the substitution method of the equality-introduction
   *   steps that prove applications
   */
  TrustSubstitutionMap(Env& env, context::Context* context,
                       std::string name = "TrustSubstitutionMap",
                       TrustId trustId = TrustId::UNKNOWN_PREPROCESS_LEMMA,
                       MethodId methodId = MethodId::SB_DEFAULT);
  ~TrustSubstitutionMap() override;

  SubstitutionMap& get() { return d_subs; }
  /** Whether proofs were on (a proof node manager set) at construction. */
  bool isProofEnabled() const { return d_subsPg != nullptr; }

  /**
   * Adds x -> t; pg, when given, proves x = t for the rest of the context
   * level.
   */
  void addSubstitution(TNode x, TNode t, ProofGenerator* pg = nullptr);
  /** Adds x -> t justified by one step of rule id proving x = t. */
  void addSubstitution(TNode x, TNode t, ProofRule id,
                       const std::vector<Node>& children,
                       const std::vector<Node>& args);
  /**
   * Adds x -> t where x = t is the solved form of what tn proves (the two
   * are equivalent by rewriting); returns the generator that proves x = t,
   * or null (proofs off, or tn without generator).
   */
  ProofGenerator* addSubstitutionSolved(TNode x, TNode t, TrustNode tn);
  /** Adds the substitutions of t, with their justifications, in order. */
  void addSubstitutions(TrustSubstitutionMap& t);
  /**
   * The null trust node when nothing changes, else the rewrite n = n' (with
   * n' rewritten by r when given) whose generator is this map (proofs on)
   * or none (proofs off).
   */
  TrustNode applyTrusted(Node n, Rewriter* r = nullptr);
  Node apply(Node n, Rewriter* r = nullptr);

  /**
   * The proof of an equality that applyTrusted returned in the current
   * context while proofs were on.
   * @throws Exception for any other formula
   */
  std::shared_ptr<ProofNode> getProofFor(Node eq) override;
  std::string identify() const override { return d_name; }

 private:
  /**
   * The conjunction of the first k substitution equalities, newest first
   * (true for none, the equality itself for one); for more than one, its
   * AND_INTRO step is added to the substitution proof.
   */
  Node getSubstitution(size_t k);

  /** Used when no context is given; never pushed. Outlives the members. */
  context::Context d_ownContext;
  context::Context* d_ctx;
  SubstitutionMap d_subs;
  /**
   * One REWRITE trust node x = t per substitution added with proofs on, in
   * order; the substitution proof has a lazy step for each.
   */
  context::CDList<TrustNode> d_tsubs;
  /** Scratch steps; empty between operations. Proofs on only. */
  std::unique_ptr<TheoryProofStepBuffer> d_tspb;
  /** Proves the substitution equalities and their conjunctions. */
  std::unique_ptr<LazyCDProof> d_subsPg;
  /** Proves the equalities returned by applyTrusted. */
  std::unique_ptr<LazyCDProof> d_applyPg;
  /** Proofs of single-step and solved-form justifications. */
  std::unique_ptr<LazyProofSet> d_helperPf;
  std::string d_name;
  TrustId d_trustId;
  MethodId d_methodId;
  /**
   * For each equality n = n' returned by applyTrusted: the number of
   * substitutions present when it was first returned (later returns keep
   * the first number).
   */
  context::CDHashMap<Node, uint64_t> d_eqtIndex;
  /** The equalities whose proof getProofFor is building; guards re-entry. */
  std::unordered_set<Node> d_proving;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
