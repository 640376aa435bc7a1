/*
 * The rewriter of the Boolean theory. It brings the connectives NOT, AND,
 * OR, IMPLIES, XOR, the if-then-else ITE and equalities between Booleans
 * into a simplified normal form: constants are propagated, double negations
 * disappear, nested AND/OR are flattened with repeated children dropped,
 * equalities are oriented by node id and ITE terms are simplified by a fixed
 * list of rules. Pre- and post-rewriting are the same function and answer
 * only DONE or AGAIN.
 *
 * It also answers two named macro rules for proof reconstruction: the
 * negation normal form of a formula (normalizeNnf) and solving a bit-vector
 * equation for a variable by inversion (solveBvInversion).
 *
 * Methods by file: theory_bool_rewriter.cpp (the rewrite rules),
 * theory_bool_rewriter_macros.cpp (named rules, normalizeNnf,
 * solveBvInversion).
 */
#ifndef QUZO__THEORY__BOOLEANS__THEORY_BOOL_REWRITER_H
#define QUZO__THEORY__BOOLEANS__THEORY_BOOL_REWRITER_H

#include <set>

#include "expr/kind.h"
#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal
{

class CDProof;
class TConvProofGenerator;

namespace theory::booleans
{

class TheoryBoolRewriter : public TheoryRewriter
{
 public:
  /** Registers macro-bool-nnf-norm and macro-bool-bv-invert-solve under
   * POST_DSL, in this order. */
  explicit TheoryBoolRewriter(NodeManager* nm);

  /** The same answer as preRewrite. */
  RewriteResponse postRewrite(TNode n) override;
  RewriteResponse preRewrite(TNode n) override;
  /** The rewrite of n by one of the two macro rules; null when it does not
   * apply (also for any other rule). */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /**
   * The negation of n with stacked negations collapsed and constants folded:
   * NOT(x) gives x, NOT(NOT(x)) gives NOT(x), true gives false.
   */
  static Node mkNegation(NodeManager* nm, TNode n);

  /**
   * Flattens nested applications of n's kind breadth-first, dropping
   * repeated children and every occurrence of skipNode; a child equal to
   * trivialNode ends it with (DONE, trivialNode).
   */
  static RewriteResponse flattenSameKind(NodeManager* nm, TNode n,
                                         TNode trivialNode, TNode skipNode);

  /**
   * The negation normal form of n: IMPLIES and XOR eliminated, negations
   * pushed to the atoms, nested AND/OR flattened with repeated literals
   * dropped and complementary literals folded to a constant. A term under a
   * double negation is taken as it is. With pg, the steps that justify the
   * result are recorded in it.
   */
  static Node normalizeNnf(NodeManager* nm, const Node& n,
                           TConvProofGenerator* pg = nullptr);

  /**
   * The term t such that lit is equivalent to (= x t), found by bit-vector
   * inversion, or the null node; no node met on the way from lit down to x
   * may have a kind in disallowed. With cdp, the steps that prove
   * (= lit (= x t)) are recorded in it.
   *
   * The bit-vector inverter is not built yet: this answers the null node,
   * which callers read as "no solution", so the macro rule never applies.
   */
  static Node solveBvInversion(NodeManager* nm, const Node& lit, const Node& x,
                               const std::set<Kind>& disallowed, CDProof* cdp);

 private:
  /** The answer of both rewrite phases. */
  RewriteResponse rewriteNode(TNode n);
  RewriteResponse rewriteEqual(TNode n);
  RewriteResponse rewriteIte(TNode n);

  Node d_true;
  Node d_false;
};

}  // namespace theory::booleans
}  // namespace quzo::internal

#endif
