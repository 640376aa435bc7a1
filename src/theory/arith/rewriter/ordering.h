/*
 * The term order of the arithmetic rewriter. LeafOrder orders the leaves of
 * sums and products (and the factors of every product the rewriter builds);
 * TermComparator orders the monomials of a sum: leaves before products,
 * products by their number of factors and then factor by factor. The linear
 * normal form orders its variables by the same rule (constants aside), so a
 * sum written by the rewriter is a polynomial in that normal form.
 */
#ifndef QUZO__THEORY__ARITH__REWRITER__ORDERING_H
#define QUZO__THEORY__ARITH__REWRITER__ORDERING_H

#include "expr/metakind.h"
#include "expr/node.h"

namespace quzo::internal::theory::arith::rewriter
{

/**
 * Whether n is a constant value; for an arithmetic term, a numeral. Reads
 * the metakind alone: Node::isConst also asks the type rules and caches its
 * answer for every other node in attributes, which the rewriter's hot paths
 * cannot afford. (No arithmetic kind has constant applications.)
 */
inline bool isConstant(TNode n)
{
  return n.getMetaKind() == kind::metakind::CONSTANT;
}

/**
 * Whether leaf a precedes leaf b: constants first, then real algebraic
 * numbers, then terms not of integer type, then variables, then the smaller
 * node id. Irreflexive; total on distinct nodes.
 */
struct LeafOrder
{
  bool operator()(TNode a, TNode b) const;
};

/**
 * Whether monomial a precedes monomial b: a leaf precedes a product (MULT or
 * NONLINEAR_MULT); products compare by their number of children, then by
 * LeafOrder of the first differing child.
 */
struct TermComparator
{
  bool operator()(TNode a, TNode b) const;
};

}  // namespace quzo::internal::theory::arith::rewriter

#endif
