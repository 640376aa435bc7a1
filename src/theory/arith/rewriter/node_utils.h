/*
 * Small term constructors and accessors shared by the arithmetic rewriter,
 * its sums and its atom builders: putting a coefficient in front of a
 * monomial in the rewriter's normal form, making a product from factors,
 * converting integer terms to real ones, and reading algebraic numbers.
 *
 * Normal form of a scaled monomial: the monomial itself for coefficient 1;
 * (MULT c m) with the constant c first for another rational; a
 * NONLINEAR_MULT led by the algebraic constant for an irrational
 * coefficient; a single constant when the monomial is constant.
 */
#ifndef QUZO__THEORY__ARITH__REWRITER__NODE_UTILS_H
#define QUZO__THEORY__ARITH__REWRITER__NODE_UTILS_H

#include <vector>

#include "expr/node.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"

namespace quzo::internal
{

class NodeManager;
class TypeNode;

namespace theory::arith::rewriter
{

/** EQUAL, LT, LEQ, GT, GEQ, DIVISIBLE or IS_INTEGER; a DISTINCT never
 * reaches the arithmetic rewriter (fatal). */
bool isAtom(TNode n);

/** The integer constant 1 for no factor, the factor for one, else their
 * NONLINEAR_MULT in list order. */
Node productOf(const std::vector<Node>& factors);
/** c·m in normal form. */
Node scaleTerm(const Rational& c, TNode m);
Node scaleTerm(const RealAlgebraicNumber& c, TNode m);
/** c times the product of the factors (taken over), sorted in leaf order. */
Node scaleFactors(NodeManager* nm, const RealAlgebraicNumber& c,
                  std::vector<Node>&& factors);
/** The child of a TO_REAL, any other term itself. */
TNode stripToReal(TNode t);
/** t unless integer-typed; an integer constant as CONST_RATIONAL; any other
 * integer term in TO_REAL. */
Node makeReal(TNode t);
/** makeReal(t) when tn is the real type, else t. */
Node makeRealFor(const TypeNode& tn, TNode t);
/** The number held by the operator of a REAL_ALGEBRAIC_NUMBER term. */
const RealAlgebraicNumber& algebraicValueOf(TNode n);
/** The constant (or algebraic-number) term of a value: CONST_INTEGER when
 * integral, CONST_RATIONAL for another rational. */
Node mkNumber(NodeManager* nm, const RealAlgebraicNumber& v);

}  // namespace theory::arith::rewriter
}  // namespace quzo::internal

#endif
