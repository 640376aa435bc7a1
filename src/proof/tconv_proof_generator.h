/*
 * TConvProofGenerator: proves t = s where s is what t becomes when subterms
 * anywhere inside t are rewritten by individually recorded steps. A client
 * that converts terms records each local step a -> b with its justification,
 * either pre-order (applied to a term when it is first met) or post-order
 * (applied to the term rebuilt from its converted children). Asked for a
 * proof, the generator replays the conversion and glues the recorded steps
 * together with congruence, reflexivity and transitivity steps.
 *
 * The rewrite policy says whether a step's target is converted again
 * (FIXPOINT) or is final where the step fires (ONCE). The cache policy says
 * which proofs of converted subterms survive between requests: STATIC keeps
 * them for the generator's life (even when a step recorded since would apply
 * inside a cached subterm), DYNAMIC drops all of them whenever a step is
 * recorded, NEVER caches nothing. With a term context, steps are recorded
 * for a term at one context value, and a term at another value converts
 * independently.
 *
 * Recorded steps live in context-dependent maps of the caller's context. A
 * step from a term to itself, and a second step for a key and phase that
 * already have one, are dropped silently (the first step wins).
 */
#ifndef QUZO__PROOF__TCONV_PROOF_GENERATOR_H
#define QUZO__PROOF__TCONV_PROOF_GENERATOR_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/lazy_cdproof.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class TermContext;

enum class TConvPolicy : uint32_t
{
  /** After a step fires, its target is converted again. */
  FIXPOINT,
  /** A step's target is final where the step fires. */
  ONCE,
};
/** "FIXPOINT", "ONCE"; "TConvPolicy:unknown" otherwise. */
std::ostream& operator<<(std::ostream& out, TConvPolicy tcpol);

enum class TConvCachePolicy : uint32_t
{
  /** Proofs of converted subterms are kept for the generator's life. */
  STATIC,
  /** They are dropped whenever a new step is recorded. */
  DYNAMIC,
  /** Nothing is cached. */
  NEVER,
};
/** "STATIC", "DYNAMIC", "NEVER"; "TConvCachePolicy:unknown" otherwise. */
std::ostream& operator<<(std::ostream& out, TConvCachePolicy tcpol);

class TConvProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /**
   * @param c the context of the recorded steps; null for steps that are
   *   never forgotten
   * @param tccb the term context, not owned; null for position-insensitive
   *   steps
   * @param rewriteOps whether the operator of an APPLY_UF term is converted
   *   like a child
   */
  TConvProofGenerator(Env& env, context::Context* c = nullptr,
                      TConvPolicy pol = TConvPolicy::FIXPOINT,
                      TConvCachePolicy cpol = TConvCachePolicy::NEVER,
                      const std::string& name = "TConvProofGenerator",
                      TermContext* tccb = nullptr, bool rewriteOps = false);
  ~TConvProofGenerator() override;
  TConvProofGenerator(const TConvProofGenerator&) = delete;
  TConvProofGenerator& operator=(const TConvProofGenerator&) = delete;

  /**
   * Records t -> s, proved on demand by pg; without pg, a TRUST step with
   * trustId is stored at once.
   */
  void addRewriteStep(Node t, Node s, ProofGenerator* pg, bool isPre = false,
                      TrustId trustId = TrustId::NONE, bool isClosed = false,
                      uint32_t tctx = 0);
  /** Records t -> s proved by one step of rule id. */
  void addRewriteStep(Node t, Node s, ProofRule id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args, bool isPre = false,
                      uint32_t tctx = 0);
  /** Records t -> s proved by a THEORY_REWRITE step of rule id. */
  void addTheoryRewriteStep(Node t, Node s, ProofRewriteRule id,
                            bool isPre = false, uint32_t tctx = 0);
  /** Whether a step is recorded for t (at tctx) in the phase. */
  bool hasRewriteStep(Node t, uint32_t tctx = 0, bool isPre = false) const;
  /** The target recorded for t (at tctx) in the phase, or null. */
  Node getRewriteStep(Node t, uint32_t tctx = 0, bool isPre = false) const;

  /**
   * The proof of the equality f = (t = s). Asking for an equality whose
   * right side is not the conversion of t, or for a non-equality, is a
   * fatal internal failure: the caller holds a trust node this generator
   * never made.
   */
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  /** The proof of n = n', n' being the conversion of n. */
  std::shared_ptr<ProofNode> getProofForRewriting(Node n);
  std::string identify() const override;
  /** The name with the policies, e.g. "X (policy=FIXPOINT, ...)". */
  std::string toStringDebug() const;

 private:
  /**
   * Records t -> s in the map of the phase; the equality t = s, or null
   * when the step is dropped.
   */
  Node registerRewriteStep(Node t, Node s, uint32_t tctx, bool isPre);
  /** The target recorded for a key in the phase, or null. */
  Node getRewriteStepInternal(Node key, bool isPre) const;
  /** The map key of t at context value tctx. */
  Node keyOf(Node t, uint32_t tctx) const;
  /**
   * Converts t, adding to pf the congruence, reflexivity and transitivity
   * steps that glue the recorded steps; the equality t = conversion.
   */
  Node traverseWithProof(Node t, LazyCDProof& pf);
  /** Caches the proof of cur = r under key, as the cache policy asks. */
  void doCache(Node key, Node cur, Node r, LazyCDProof& pf);

  /** Used when no context is given; never pushed. Outlives the maps. */
  context::Context d_ownContext;
  /** The justification of every recorded step, under its equality. */
  LazyCDProof d_proof;
  context::CDHashMap<Node, Node> d_preRewriteMap;
  context::CDHashMap<Node, Node> d_postRewriteMap;
  TConvPolicy d_policy;
  TConvCachePolicy d_cpolicy;
  std::string d_name;
  /**
   * Proofs of converted subterms by key, across requests; not
   * context-dependent (see the cache policy).
   */
  std::map<Node, std::shared_ptr<ProofNode>> d_cache;
  /** Not owned; may be null. */
  TermContext* d_tcontext;
  bool d_rewriteOps;
};

}  // namespace quzo::internal

#endif
