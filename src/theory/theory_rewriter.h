/*
 * The interface of the theory rewriters. Each theory supplies one
 * TheoryRewriter that brings the terms it owns into normal form; the system's
 * Rewriter asks it for a pre-rewrite step before a term's children are
 * rewritten and a post-rewrite step after. Each step answers with the new
 * term and a status telling the driver whether to go on. Named rewrite rules
 * can be registered per rewrite context so that proof reconstruction can ask
 * which rule explains one step. NoOpTheoryRewriter stands in for a theory
 * that is disabled (or not built): it refuses every term of that theory.
 */
#ifndef QUZO__THEORY__THEORY_REWRITER_H
#define QUZO__THEORY__THEORY_REWRITER_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <vector>

#include "expr/node.h"
#include "expr/theory_id.h"
#include "proof/proof_rule.h"
#include "proof/trust_node.h"

namespace quzo::internal
{

class NodeManager;

namespace theory
{

/** What the driver does with the answer of a rewrite step. */
enum class RewriteStatus : uint32_t
{
  /** Final for this step unless the term's kind changed. */
  DONE = 0,
  /** Rewrite the answer again with the same step. */
  AGAIN = 1,
  /** After a post-rewrite: rewrite the answer fully again. */
  AGAIN_FULL = 2,
};
std::ostream& operator<<(std::ostream& out, RewriteStatus s);

struct RewriteResponse
{
  RewriteResponse(RewriteStatus status, Node n) : d_status(status), d_node(n) {}
  RewriteStatus d_status;
  Node d_node;
};

/**
 * A rewrite step with its justification: a REWRITE trust node proving that
 * the term before the step equals the result (also when they are the same).
 */
struct TrustRewriteResponse
{
  TrustRewriteResponse(RewriteStatus status, Node n, Node nr,
                       ProofGenerator* pg);
  RewriteStatus d_status;
  TrustNode d_node;
};

/** The phases of proof reconstruction in which named rules are looked up. */
enum class TheoryRewriteCtx : uint32_t
{
  PRE_DSL = 0,
  DSL_SUBCALL = 1,
  POST_DSL = 2,
};
std::ostream& operator<<(std::ostream& out, TheoryRewriteCtx c);

class TheoryRewriter
{
 public:
  explicit TheoryRewriter(NodeManager* nm) : d_nm(nm) {}
  virtual ~TheoryRewriter();
  TheoryRewriter(const TheoryRewriter&) = delete;
  TheoryRewriter& operator=(const TheoryRewriter&) = delete;

  /** Rewrites n after its children have been rewritten. */
  virtual RewriteResponse postRewrite(TNode n) = 0;
  /** postRewrite wrapped with a trust node without generator. */
  virtual TrustRewriteResponse postRewriteWithProof(TNode n);
  /** Rewrites n before its children are rewritten. */
  virtual RewriteResponse preRewrite(TNode n) = 0;
  /** preRewrite wrapped with a trust node without generator. */
  virtual TrustRewriteResponse preRewriteWithProof(TNode n);
  /** The extended rewrite of an equality; n itself by default. */
  virtual Node rewriteEqualityExt(Node n);
  /**
   * rewriteEqualityExt as a trust node without generator; the null trust
   * node when nothing changes.
   */
  virtual TrustNode rewriteEqualityExtWithProof(Node n);
  /** The expansion of a term whose definition the theory eliminates, or the
   * null node when there is none. */
  virtual Node expandDefinition(Node n);
  /** n rewritten by the one named rule id; n itself by default. */
  virtual Node rewriteViaRule(ProofRewriteRule id, const Node& n);

  /**
   * Registers a named rule for a context; a rule for DSL_SUBCALL is also
   * registered for PRE_DSL. Duplicates are not checked.
   */
  void registerProofRewriteRule(ProofRewriteRule id, TheoryRewriteCtx ctx);
  /**
   * The first rule registered for ctx whose rewriteViaRule of a is the very
   * node b, or ProofRewriteRule::NONE.
   */
  ProofRewriteRule findRule(const Node& a, const Node& b, TheoryRewriteCtx ctx);

  NodeManager* nodeManager() const { return d_nm; }

 private:
  NodeManager* d_nm;
  /** Named rules per context, each list in registration order. */
  std::map<TheoryRewriteCtx, std::vector<ProofRewriteRule>> d_pfTheoryRewrites;
};

/**
 * The rewriter of a theory that is disabled in this configuration or not
 * built: post-rewriting leaves a term alone, pre-rewriting refuses it. The
 * driver pre-rewrites every term it visits first, so a term of such a theory
 * is refused wherever it occurs.
 */
class NoOpTheoryRewriter : public TheoryRewriter
{
 public:
  NoOpTheoryRewriter(NodeManager* nm, TheoryId tid);
  /** (DONE, n). */
  RewriteResponse postRewrite(TNode n) override;
  /**
   * @throws LogicException "The theory <id> is disabled in this
   *   configuration, but got a constraint in that theory." with a hint
   *   naming the option that enables it, for the theories that have one
   */
  RewriteResponse preRewrite(TNode n) override;
  TheoryId getTheoryId() const { return d_tid; }

 private:
  TheoryId d_tid;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
