/*
 * Stateless helpers that make, inspect and convert arithmetic terms,
 * relation kinds and rational values, for the arithmetic theory, its
 * preprocessing and rewriting, and for the other theories that turn their
 * terms into arithmetic (the integer / bit-vector conversions at the end).
 * New terms are made by the calling thread's node manager.
 */
#ifndef QUZO__THEORY__ARITH__ARITH_UTILITIES_H
#define QUZO__THEORY__ARITH__ARITH_UTILITIES_H

#include <cstdint>
#include <utility>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "util/rational.h"

namespace quzo::internal
{

class NodeManager;

namespace theory::arith
{

/** The constant 0 of an arithmetic type: CONST_INTEGER for Int, else
 * CONST_RATIONAL. */
Node mkZero(const TypeNode& tn);
/** The constant 1 (or -1 when neg) of an arithmetic type, as mkZero. */
Node mkOne(const TypeNode& tn, bool neg = false);
/** A constant whose value is 0; false for every non-constant term. */
bool isZero(TNode n);
/** EXPONENTIAL through SQRT, and PI. */
bool isTranscendentalKind(Kind k);

/** The relation implied by a R1 b and a R2 b, or UNDEFINED_KIND. */
Kind conjoinRelationKinds(Kind k1, Kind k2);
/** The relation of a to c given a R1 b and b R2 c, or UNDEFINED_KIND. */
Kind chainRelationKinds(Kind k1, Kind k2);
/** The relation with its sides swapped: LT to GT, LEQ to GEQ and back;
 * EQUAL and DISTINCT unchanged. Any other kind is a fatal failure. */
Kind reverseRelationKind(Kind k);
/** a k b for k among EQUAL, LT, LEQ, GT, GEQ (fatal for other kinds). */
bool evaluateConstantPredicate(Kind k, const Rational& a, const Rational& b);

/** (and (>= t l) (<= t u)). */
Node mkInRange(Node l, Node t, Node u);
/** floor(x) + 1: the least integer above x. */
Rational smallestIntAbove(const Rational& x);
/** ceiling(x) - 1: the greatest integer below x. */
Rational largestIntBelow(const Rational& x);
/**
 * The negation of a literal as arithmetic proofs write it: LT/GEQ and
 * LEQ/GT swap with the sides kept, (not x) gives x, an equality is negated.
 * Any other literal is a fatal failure.
 */
Node negateProofLiteral(TNode n);

/** A constant as CONST_RATIONAL of its value; any other term in TO_REAL. */
Node castToReal(NodeManager* nm, TNode n);
/** a·b of two constants, CONST_INTEGER exactly when both are Int. */
Node multiplyConstants(TNode a, TNode b);
/** (= a b) for equal types, else (= (- a b) 0) with the zero of the
 * difference's type. */
Node mkEquality(Node a, Node b);
/** a and b with a TO_REAL around the integer one when their types differ. */
std::pair<Node, Node> mkSameType(Node a, Node b);

/**
 * A decimal approximation of the constant c with p significant decimals
 * after the leading digits: towards zero when towardsZero is set, away from
 * zero otherwise; c itself when its denominator is below 10^p; the null
 * node when c is not a constant.
 * @throws Exception when p exceeds 9 (the search works on 32-bit numbers)
 */
Node approximateConstant(Node c, bool towardsZero, uint32_t p);

/** An INT_TO_BITVECTOR application as bit-vector arithmetic over its
 * integer argument: one ITE per bit, concatenated highest bit first. */
Node reduceIntToBitVector(NodeManager* nm, TNode n);
/** A BITVECTOR_TO_NAT application as the sum of its bits' values. */
Node reduceBitVectorToNat(NodeManager* nm, TNode n);

}  // namespace theory::arith
}  // namespace quzo::internal

#endif
