/*
 * The rewriter of integer and real arithmetic. The rewriting core hands it
 * every arithmetic term and atom before (pre-rewrite) and after
 * (post-rewrite) the node's children are rewritten; between them the two
 * bring every term and atom into one normal form:
 *
 *   - a sum is an ADD of at least two monomials in TermComparator order, no
 *     two with the same monomial, no zero coefficient; a monomial with a
 *     coefficient c other than 1 is (* c m) with c first; a monomial is a
 *     leaf or a NONLINEAR_MULT of leaves in leaf order; SUB and NEG never
 *     survive, products of sums are multiplied out;
 *   - constants of integer type are CONST_INTEGER, of real type
 *     CONST_RATIONAL, and a real-typed node stays real-typed (an integer
 *     result is wrapped in TO_REAL);
 *   - a comparison becomes an EQUAL, GEQ or GT (possibly under NOT) of the
 *     shapes described in rewriter/rewrite_atom.h, or a Boolean constant.
 *
 * Division, modulus and integer division by non-zero constants become
 * products with the inverse or their total forms; partial operators by zero
 * or by non-constants are left for definition expansion. POW2, IAND and the
 * transcendental functions are rewritten only with "arith-exp" (the expert
 * flag, read once at construction).
 *
 * Methods by file: arith_rewriter.cpp (dispatch, atoms, sums and products),
 * arith_rewriter_ops.cpp (division, conversions, absolute value, powers and
 * bit operations, transcendental functions), arith_rewriter_rules.cpp
 * (definition expansion, rule-directed rewrites, inequalities over
 * bit-vector-to-natural terms).
 */
#ifndef QUZO__THEORY__ARITH__ARITH_REWRITER_H
#define QUZO__THEORY__ARITH__ARITH_REWRITER_H

#include <cstdint>

#include "expr/node.h"
#include "theory/arith/rewriter/product_sum.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::theory::arith
{

class OperatorElim;

class ArithRewriter : public TheoryRewriter
{
 public:
  /**
   * The largest constant exponent that a POW over a non-constant base is
   * expanded into a product for. Larger exponents leave the POW as it is
   * (the theory refuses it at pre-registration): an input exponent must not
   * make a node of millions of children.
   */
  static constexpr uint32_t kMaxPowExpansion = 1024;
  /**
   * The largest size, in bits, of a power of a constant base that is
   * computed; a larger one leaves the POW as it is.
   */
  static constexpr uint64_t kMaxPowConstantBits = uint64_t(1) << 20;

  /**
   * Registers "arith-pow-elim" under PRE_DSL and
   * "macro-arith-string-pred-entail", "macro-arith-int-eq-conflict",
   * "macro-arith-int-geq-tighten" under DSL_SUBCALL, in this order.
   * @param oe the theory's eliminator of extended operators, used by
   *   definition expansion; not owned
   * @param expert the value of "arith-exp"
   */
  ArithRewriter(NodeManager* nm, OperatorElim* oe, bool expert);

  RewriteResponse preRewrite(TNode n) override;
  RewriteResponse postRewrite(TNode n) override;
  /**
   * The definition of n's partial operators (division, integer division and
   * modulus by zero or by a non-constant), or the null node.
   * @throws LogicException when that needs non-linear arithmetic in a
   *   linear logic
   */
  Node expandDefinition(Node n) override;
  /**
   * n rewritten by the named rule, or the null node when the rule does not
   * apply. The three rules over string lengths need the strings entailment,
   * which is not built, and never apply.
   */
  Node rewriteViaRule(ProofRewriteRule id, const Node& n) override;

  /** A POW with a small non-negative integral exponent as a product (1 for
   * exponent 0); the null node otherwise. */
  static Node eliminatePow(NodeManager* nm, TNode n);
  /** A GEQ over one bv2nat term and integer constants as an unsigned
   * bit-vector comparison; the atom itself when it is not of that shape. */
  Node rewriteIneqToBv(TNode atom);
  /** The worker of rewriteIneqToBv for k GEQ or GT and the sum of the
   * atom's left minus its right side. */
  Node rewriteIneqToBvWithSum(Kind k, const rewriter::ProductSum& sum,
                              TNode atom);

 private:
  /* Dispatch (arith_rewriter.cpp). */
  RewriteResponse preRewriteTerm(TNode n);
  RewriteResponse postRewriteTerm(TNode n);
  RewriteResponse postRewriteExpert(TNode n);
  RewriteResponse preRewriteAtom(TNode n);
  RewriteResponse postRewriteAtom(TNode n);
  RewriteResponse rewriteRealAlgebraicNumber(TNode n);

  /* Sums and products (arith_rewriter.cpp). */
  RewriteResponse preRewriteAdd(TNode n);
  RewriteResponse postRewriteAdd(TNode n);
  RewriteResponse rewriteSub(TNode n);
  RewriteResponse rewriteNeg(TNode n, bool pre);
  RewriteResponse preRewriteMult(TNode n);
  RewriteResponse postRewriteMult(TNode n);

  /* Division, conversions and absolute value (arith_rewriter_ops.cpp). */
  RewriteResponse rewriteDivision(TNode n, bool pre);
  RewriteResponse rewriteIntDivMod(TNode n);
  RewriteResponse rewriteIntDivModTotal(TNode n);
  RewriteResponse rewriteToReal(TNode n);
  RewriteResponse rewriteIntegerOp(TNode n);
  RewriteResponse rewriteAbs(TNode n);

  /* Powers, bit operations and transcendental functions
   * (arith_rewriter_ops.cpp). */
  RewriteResponse rewritePow2(TNode n);
  RewriteResponse rewriteIsPow2(TNode n);
  RewriteResponse rewriteLog2(TNode n);
  RewriteResponse rewriteIntAnd(TNode n);
  RewriteResponse rewriteTranscendental(TNode n);

  /* Rule-directed rewrites (arith_rewriter_rules.cpp). */
  Node rewriteIntEqConflict(TNode n);
  Node rewriteIntGeqTighten(TNode n);

  OperatorElim* d_opElim;
  /** "arith-exp" at construction: enables the POW2, IAND and
   * transcendental rewrites. */
  bool d_expertEnabled;
};

}  // namespace quzo::internal::theory::arith

#endif
