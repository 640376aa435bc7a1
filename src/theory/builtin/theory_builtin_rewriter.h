/*
 * The rewriter of the built-in theory. It normalises three kinds: WITNESS
 * (a witness of x with a body that fixes x is replaced by the term that x
 * must equal), DISTINCT (expanded into pairwise disequalities, or false when
 * the type has fewer values than there are children) and
 * APPLY_INDEXED_SYMBOLIC (an indexed application whose indices are given as
 * terms becomes the concrete application once everything is constant).
 * Every other term comes back unchanged. Pre- and post-rewriting are the same
 * operation. It also answers the named rules distinct-elim and
 * distinct-card-conflict.
 */
#ifndef QUZO__THEORY__BUILTIN__THEORY_BUILTIN_REWRITER_H
#define QUZO__THEORY__BUILTIN__THEORY_BUILTIN_REWRITER_H

#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::theory::builtin
{

class TheoryBuiltinRewriter : public TheoryRewriter
{
 public:
  /** Registers distinct-card-conflict and distinct-elim under PRE_DSL, in
   * this order. */
  explicit TheoryBuiltinRewriter(NodeManager* nm);

  RewriteResponse postRewrite(TNode n) override;
  RewriteResponse preRewrite(TNode n) override;
  /**
   * distinct-elim: the expansion of a DISTINCT term; distinct-card-conflict:
   * false for a DISTINCT term over Booleans or bit-vectors with more children
   * than the type has values. The null node when the rule does not apply.
   */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /**
   * (distinct c0 c1) as (not (= c0 c1)); with more children the AND of
   * (not (= ci cj)) over all pairs i < j, ordered by i, then j.
   */
  static Node expandDistinct(TNode n);

 private:
  RewriteResponse rewriteBuiltinTerm(TNode n);
  /**
   * A witness whose body is (= x t) or (= t x) with x not in t is t; a body
   * x is true and (not x) false; otherwise the witness with shadowed
   * variables renamed.
   */
  Node simplifyWitness(TNode w);
  /** The concrete application of a symbolic one whose children are all
   * constants; n itself otherwise. */
  Node concretizeIndexedSymbolic(TNode n);
};

}  // namespace quzo::internal::theory::builtin

#endif
