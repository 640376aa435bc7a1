/*
 * The pieces with which the arithmetic rewriter brings a relation atom into
 * one of its four normal forms (integer or real, equality or inequality):
 * evaluation of relations between numbers and between identical sides, a
 * possibly negated relation, scaling a sum to coprime integer coefficients,
 * splitting a sum into its rest and its constant, and the four builders.
 *
 * The builders take a sum s standing for s ⋈ 0 with ⋈ among =, >, >=:
 *   integer equality    a·t = rest, a > 0 the smallest absolute coefficient,
 *                       coprime integer coefficients; false when the
 *                       constant is then not an integer
 *   integer inequality  rest >= b or (not (rest >= b)), coprime integer
 *                       coefficients with a positive first one, b an integer
 *   real equality       t = rest, t the first monomial, both sides real
 *   real inequality     rest ⋈ c with a leading coefficient of 1 or -1
 */
#ifndef QUZO__THEORY__ARITH__REWRITER__REWRITE_ATOM_H
#define QUZO__THEORY__ARITH__REWRITER__REWRITE_ATOM_H

#include <optional>
#include <utility>

#include "expr/kind.h"
#include "expr/node.h"
#include "theory/arith/rewriter/product_sum.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"

namespace quzo::internal
{

class NodeManager;

namespace theory::arith::rewriter
{

/** l k r for k among EQUAL, DISTINCT, LT, LEQ, GT, GEQ (fatal otherwise). */
bool evaluateRelation(Kind k, const Rational& l, const Rational& r);
bool evaluateRelation(Kind k, const RealAlgebraicNumber& l,
                      const RealAlgebraicNumber& r);
/** The value of l k r when l and r are the same node. */
std::optional<bool> evaluateIdentical(Kind k, TNode l, TNode r);
/** The value of l k r when both sides are numbers. */
std::optional<bool> evaluateConstants(Kind k, TNode l, TNode r);
/** k(l, r), negated when asked, or its value when both sides are numbers. */
Node makeRelation(Kind k, TNode l, TNode r, bool negate);

/**
 * Scales every coefficient so that the non-constant ones become coprime
 * integers (with a positive first one when followLeadingSign is set).
 * Returns whether the sum was negated.
 */
bool scaleToCoprimeIntegers(ProductSum& sum, bool followLeadingSign);
/** Removes and returns the constant part (0 when there is none). */
RealAlgebraicNumber takeConstant(ProductSum& sum);
/** (rest, constant) of the scaled sum: rest + constant ⋈ 0. */
std::pair<Node, Node> splitConstant(NodeManager* nm, ProductSum&& sum,
                                    bool& negated,
                                    bool followLeadingSign = false);
std::pair<Node, Node> splitConstant(NodeManager* nm, ProductSum&& sum);
/** (rest, c) with l ⋈ r equivalent to rest ⋈ c after scaling. */
std::pair<Node, Node> splitRelation(NodeManager* nm, TNode l, TNode r);

Node makeIntegerEquality(NodeManager* nm, ProductSum&& sum);
Node makeRealEquality(NodeManager* nm, ProductSum&& sum);
/** k is GT or GEQ. */
Node makeIntegerInequality(NodeManager* nm, ProductSum&& sum, Kind k);
Node makeRealInequality(NodeManager* nm, ProductSum&& sum, Kind k);

}  // namespace theory::arith::rewriter
}  // namespace quzo::internal

#endif
