/*
 * The rewriter of the theory of uninterpreted functions: equalities
 * (reflexivity, distinct values, sides ordered by node id), applications
 * (beta reduction of lambdas and function constants, after renaming the
 * lambda's binders that could capture free variables of the arguments;
 * curried form for heads that are not symbols), lambdas (renaming of
 * shadowed variables, conversion to a function constant, eta reduction),
 * and the integer/bit-vector conversions (constant folding and mutual
 * cancellation). It also converts between n-ary APPLY_UF and curried
 * HO_APPLY chains.
 *
 * Methods by file: theory_uf_rewriter.cpp (everything).
 */
#ifndef QUZO__THEORY__UF__THEORY_UF_REWRITER_H
#define QUZO__THEORY__UF__THEORY_UF_REWRITER_H

#include <vector>

#include "expr/node.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::theory::uf
{

class TheoryUfRewriter : public TheoryRewriter
{
 public:
  /** Registers "beta-reduce", "lambda-elim", "bv-to-nat-elim",
   * "int-to-bv-elim" and "macro-lambda-capture-avoid" for proof
   * reconstruction. */
  explicit TheoryUfRewriter(NodeManager* nm);

  RewriteResponse postRewrite(TNode node) override;
  /** Only equalities: reflexivity and distinct values. */
  RewriteResponse preRewrite(TNode node) override;
  /**
   * Applies one named rule, or answers the null node when it does not
   * apply. "bv-to-nat-elim" and "int-to-bv-elim" answer null until the
   * arithmetic expansions of the conversions exist.
   */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /** HO_APPLY(...HO_APPLY(f, a1)..., an) for f(a1, ..., an); the operator
   * itself for an application without arguments. */
  static Node getHoApplyForApplyUf(TNode n);
  /**
   * Walks down a chain of HO_APPLY, appending the arguments (and the head
   * when withHead is set) to args in application order; returns the head.
   * The caller passes an empty list.
   */
  static Node collectHoApplyArguments(TNode n, std::vector<TNode>& args,
                                      bool withHead);
  /** The APPLY_UF of a curried chain whose head is a symbol, else null. */
  static Node convertHoApplyToApplyUf(TNode n);
  /** Whether n can head an APPLY_UF: it is a symbol. */
  static bool canHeadApplyUf(TNode n);
  /**
   * The function f of a lambda whose body is (f x1 ... xm) over exactly
   * its bound variables x1 ... xm in order, else null.
   */
  static Node etaReduceLambda(TNode lam);

 private:
  /** Renaming of shadowed variables, function constant, eta reduction. */
  Node normalizeLambda(TNode n);
  RewriteResponse postRewriteBitvectorToNat(TNode n);
  RewriteResponse postRewriteIntToBitvector(TNode n);
  /** The application with the binders of its lambda renamed away from the
   * free variables of the arguments, or null when nothing needs renaming. */
  Node captureAvoid(TNode n);
  /** The simultaneous beta reduction of an application of a lambda or a
   * function constant, or null. */
  Node betaReduce(TNode n);
};

}  // namespace quzo::internal::theory::uf

#endif
