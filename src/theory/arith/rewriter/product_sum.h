/*
 * The sums of the arithmetic rewriter: a ProductSum maps each monomial (the
 * integer constant 1 for the constant part, a non-constant leaf, or a
 * NONLINEAR_MULT of leaves) to its non-zero coefficient, in TermComparator
 * order, so the constant part comes first. Sums are filled from terms,
 * multiplied out and turned back into terms here; the atom builders
 * (rewrite_atom.h) normalise them.
 *
 * Every walk over terms here uses an explicit stack: the rule-directed
 * rewrites feed these functions unrewritten input of any depth.
 */
#ifndef QUZO__THEORY__ARITH__REWRITER__PRODUCT_SUM_H
#define QUZO__THEORY__ARITH__REWRITER__PRODUCT_SUM_H

#include <iosfwd>
#include <map>
#include <vector>

#include "expr/node.h"
#include "theory/arith/rewriter/ordering.h"
#include "util/real_algebraic_number.h"

namespace quzo::internal
{

class NodeManager;

namespace theory::arith::rewriter
{

using ProductSum = std::map<Node, RealAlgebraicNumber, TermComparator>;

/**
 * Multiplies the numeric factors of n (constants and algebraic numbers,
 * looking through MULT and NONLINEAR_MULT) into coefficient and appends its
 * other factors to factors, in the order met.
 */
void splitFactors(std::vector<Node>& factors, RealAlgebraicNumber& coefficient,
                  TNode n);
/** Adds coefficient·monomial; an entry that cancels is erased. */
void addMonomial(ProductSum& sum, TNode monomial,
                 const RealAlgebraicNumber& coefficient);
/** Adds n (or -n), an ADD summand by summand. */
void addTerm(ProductSum& sum, TNode n, bool negate = false);
/**
 * Adds every term (negated when asked), with the effect of addTerm on each:
 * the coefficients are gathered by hashing and the distinct monomials
 * sorted once, instead of one ordered insertion per term. For large sums.
 */
void addTerms(ProductSum& sum, const std::vector<Node>& terms,
              bool negate = false);
/** The product of the factors with every ADD multiplied out, as a sum in
 * normal form (a single monomial when no factor is an ADD). */
Node expandProduct(NodeManager* nm, const std::vector<Node>& factors);
/** Every non-constant leaf of the keys is integer-typed. */
bool hasIntegerLeaves(const ProductSum& sum);
/** The ADD of the scaled monomials in sum order; one entry alone; the
 * integer 0 for the empty sum. */
Node sumToNode(NodeManager* nm, const ProductSum& sum);

/** "c + c*m + ...", nothing for the empty sum. */
std::ostream& operator<<(std::ostream& out, const ProductSum& sum);

}  // namespace theory::arith::rewriter
}  // namespace quzo::internal

#endif
