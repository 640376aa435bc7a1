/*
 * The system's rewriter: brings every term to the normal form of the theory
 * that owns it, through the theory rewriters registered per theory. It owns
 * no rules of its own. The rewrite loop (rewriteTo) works with an explicit
 * stack of frames, one per term being rewritten; a post-rewrite that moves a
 * term into another theory or asks for a full rewrite again pushes a frame
 * for its answer. Results are cached per theory and phase (pre-rewrite,
 * whole rewrite); see rewriter_tables.cpp for where the caches live.
 *
 * One Rewriter exists per solver environment. Its table holds an entry for
 * every theory from construction on: the no-op rewriter, which refuses the
 * terms of its theory, until the theory registers its own.
 */
#ifndef QUZO__THEORY__REWRITER_H
#define QUZO__THEORY__REWRITER_H

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/theory_id.h"
#include "proof/proof_rule.h"
#include "proof/trust_node.h"
#include "theory/theory_id_set.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal
{

class Env;
class NodeManager;
class ResourceManager;
class TConvProofGenerator;

namespace theory
{

class Rewriter
{
 public:
  /** Every table entry starts as an owned no-op rewriter. */
  explicit Rewriter(NodeManager* nm);
  ~Rewriter();
  Rewriter(const Rewriter&) = delete;
  Rewriter& operator=(const Rewriter&) = delete;

  /**
   * Sets up proofs of rewrites: makes the term-conversion proof generator
   * "Rewriter::TConvProofGenerator" over env, whose proof node manager must
   * be set. Called by the environment when proofs are on; a second call
   * does nothing.
   */
  void finishInit(Env& env);
  /** Whether finishInit set up proofs of rewrites. */
  bool isProofEnabled() const { return d_tpg != nullptr; }
  /** While set, each pass of the rewrite loop spends one RewriteStep. */
  void setResourceManager(ResourceManager* rm) { d_resourceManager = rm; }

  /**
   * Enters trew for tid; a null trew installs (and owns) a no-op rewriter.
   * A later registration replaces the entry.
   */
  void registerTheoryRewriter(TheoryId tid, TheoryRewriter* trew);
  /** The table entry of tid (never null for tid below THEORY_SAT_SOLVER). */
  TheoryRewriter* getTheoryRewriter(TheoryId tid);
  /** True when the entry of tid is a no-op rewriter. */
  bool isNoOp(TheoryId tid) const
  {
    return theorySetContains(tid, d_noOpTheories);
  }

  /**
   * The theory that rewrites n: the theory of n's kind; for EQUAL the theory
   * of the type of its first child, with THEORY_BUILTIN replaced by
   * THEORY_UF. Uses no option.
   */
  static TheoryId theoryOf(TNode n);

  /** The normal form of n. A leaf is returned as it is, untouched. */
  Node rewrite(TNode n);
  /**
   * The normal form of n starting with the rewriter of tid; with tcpg, every
   * step is recorded in it.
   */
  Node rewriteTo(TheoryId tid, Node n, TConvProofGenerator* tcpg = nullptr);
  /**
   * The rewrite of n as a REWRITE trust node proving n = rewrite(n), with
   * this rewriter's proof generator (null when proofs are off). With isExtEq,
   * the extended equality rewrite of n's theory instead (the null trust node
   * when it changes nothing). Leaves are rewritten like any other term.
   *
   * The generator proves the equality by replaying the recorded steps: a
   * theory rewriter's step comes with the theory's own proof when it gives
   * one, else it is a TRUST_THEORY_REWRITE step naming the theory and
   * whether it was a pre- or post-rewrite; congruence, reflexivity and
   * transitivity glue the steps together.
   */
  TrustNode rewriteWithProof(TNode n, bool isExtEq = false);

  /** One pre-rewrite step of the rewriter of tid, recorded in tcpg if set. */
  RewriteResponse preRewrite(TheoryId tid, TNode n, TConvProofGenerator* tcpg);
  /** One post-rewrite step of the rewriter of tid, recorded in tcpg if set. */
  RewriteResponse postRewrite(TheoryId tid, TNode n, TConvProofGenerator* tcpg);

  /**
   * The extended rewrite of n. The extended rewriter is not built yet, so
   * this is the plain rewrite, which is sound but may simplify less.
   */
  Node extendedRewrite(TNode n, bool aggr = true);
  /** The extended equality rewrite of the theory that owns the equality. */
  Node rewriteEqualityExt(TNode n);
  /** n rewritten by one named rule by the rewriter of n's theory. */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n);
  /** The named rule that rewrites a to b in ctx, or ProofRewriteRule::NONE. */
  ProofRewriteRule findRule(const Node& a, const Node& b, TheoryRewriteCtx ctx);
  /** Whether n was rewritten under a proof generator before. */
  bool wasRewrittenWithProof(TNode n) const
  {
    return d_proofRewritten.find(n) != d_proofRewritten.end();
  }

  /**
   * The cached pre-rewrite (respectively whole-rewrite) result of n for tid,
   * or the null node. A tid outside the 14 theories is a fatal failure.
   */
  Node getPreRewriteCache(TheoryId tid, TNode n);
  Node getPostRewriteCache(TheoryId tid, TNode n);
  void setPreRewriteCache(TheoryId tid, TNode n, TNode v);
  void setPostRewriteCache(TheoryId tid, TNode n, TNode v);

  /**
   * Caches kept in maps, for configurations met after the attribute banks
   * are taken (see rewriter_tables.cpp).
   */
  struct MapCaches
  {
    std::array<std::unordered_map<Node, Node>, THEORY_SAT_SOLVER> d_pre;
    std::array<std::unordered_map<Node, Node>, THEORY_SAT_SOLVER> d_post;
  };

 private:
  /** One term being rewritten on the stack of rewriteTo. */
  struct Frame
  {
    Frame(TNode n, TheoryId tid)
        : d_node(n), d_key(n), d_theory(tid), d_keyTheory(tid)
    {
    }
    /** The current form of the term. */
    Node d_node;
    /** The term under which results are cached: the term as pushed, then,
     * once pre-rewritten, its pre-rewritten form. */
    Node d_key;
    /** The theory whose rewriter handles d_node. */
    TheoryId d_theory;
    /** The theory with which the frame was pushed; never changes. */
    TheoryId d_keyTheory;
    /** Index of the next child to rewrite. */
    uint32_t d_nextChild = 0;
    /** The operator (for a parameterized kind) and the rewritten children. */
    std::vector<Node> d_children;
    /** The cached result of d_key met before post-rewriting (kept for the
     * proof generator while the frame waits). */
    Node d_post;
    /** The frame waits for the frame above it, which rewrites completely
     * the answer of its post-rewrite and puts its result into d_node. */
    bool d_waiting = false;
    /** The frame's result replaces its parent's d_node instead of being a
     * child of it. */
    bool d_replacesParent = false;
  };

  /** The cached complete rewrite of n for tid, usable under tcpg, or null. */
  Node getCompleteRewrite(TheoryId tid, TNode n, TConvProofGenerator* tcpg);
  /** Pre-rewrites top.d_node to a fixed point (or takes the cached one). */
  void preRewriteFrame(Frame& top, TConvProofGenerator* tcpg);
  /**
   * Post-rewrites top.d_node to a fixed point. Returns the term that must
   * be rewritten completely instead (after AGAIN_FULL or a change of
   * theory), else null.
   */
  Node postRewriteFrame(Frame& top, TConvProofGenerator* tcpg);
  /** Records top's result in the caches (and tcpg). */
  void finishFrame(Frame& top, TConvProofGenerator* tcpg);

  static constexpr uint32_t kNoCacheBank = ~uint32_t(0);
  /**
   * Chooses, at the start of a rewrite, the caches of this rewriter's
   * configuration (see rewriter_tables.cpp); again after a registration
   * changed the configuration.
   */
  void selectCaches()
  {
    if (!d_cachesSelected || d_cacheConfig != d_noOpTheories)
    {
      selectCachesForConfig();
    }
  }
  void selectCachesForConfig();
  RewriteResponse recordTheoryRewriteStep(TheoryId tid,
                                          const TrustRewriteResponse& r,
                                          bool isPre,
                                          TConvProofGenerator* tcpg);
  /** Records, in tcpg, that the new normal form n equals the cached c. */
  void recordCachedNormalForm(TConvProofGenerator* tcpg, Node n, Node c);

  NodeManager* d_nm;
  ResourceManager* d_resourceManager = nullptr;
  /** Rewrite steps since the limits were last polled. */
  uint32_t d_stepsSincePoll = 0;
  /** The rewriter of each theory; never null. */
  std::array<TheoryRewriter*, THEORY_SAT_SOLVER> d_theoryRewriters;
  /** The no-op rewriters made for registrations without a rewriter. */
  std::vector<std::unique_ptr<NoOpTheoryRewriter>> d_noOpRewriters;
  /** The theories whose table entry is a no-op rewriter. */
  TheoryIdSet d_noOpTheories = kAllTheories;
  /**
   * The term-conversion proof generator recording the steps of
   * rewriteWithProof; null unless proofs are on. Its steps are never
   * forgotten, like the caches: a term rewritten under it once is answered
   * from the caches afterwards, and its proof replays the recorded steps.
   */
  std::unique_ptr<TConvProofGenerator> d_tpg;
  /** Terms finished by the rewrite loop while a proof generator was given. */
  std::unordered_set<Node> d_proofRewritten;

  /** The cache bank in use, or kNoCacheBank for map caches. */
  uint32_t d_cacheBank = kNoCacheBank;
  /** The no-op set for which the caches were selected. */
  TheoryIdSet d_cacheConfig = 0;
  bool d_cachesSelected = false;
  /** The map caches of this configuration, when it has no bank. */
  std::shared_ptr<MapCaches> d_mapCaches;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
