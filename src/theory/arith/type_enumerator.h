/*
 * The enumerators of the integers and of the rationals. Both are infinite
 * and produce every value exactly once:
 *   integers   0, 1, -1, 2, -2, 3, -3, ...
 *   rationals  0, then each positive rational followed by its negation,
 *              along the diagonals n + d = constant of n/d walked from the
 *              largest numerator down, fractions not in lowest terms
 *              skipped: 0, 1, -1, 2, -2, 1/2, -1/2, 3, -3, 1/3, -1/3, ...
 * Integers are CONST_INTEGER, rationals CONST_RATIONAL (also when integral).
 */
#ifndef QUZO__THEORY__ARITH__TYPE_ENUMERATOR_H
#define QUZO__THEORY__ARITH__TYPE_ENUMERATOR_H

#include "theory/type_enumerator.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith
{

class IntegerEnumerator : public TypeEnumeratorBase<IntegerEnumerator>
{
 public:
  explicit IntegerEnumerator(const TypeNode& type)
      : TypeEnumeratorBase<IntegerEnumerator>(type)
  {
  }
  bool isFinished() override { return false; }
  Node operator*() override;
  IntegerEnumerator& operator++() override;

 private:
  Integer d_int;
};

class RationalEnumerator : public TypeEnumeratorBase<RationalEnumerator>
{
 public:
  explicit RationalEnumerator(const TypeNode& type)
      : TypeEnumeratorBase<RationalEnumerator>(type)
  {
  }
  bool isFinished() override { return false; }
  Node operator*() override;
  RationalEnumerator& operator++() override;

 private:
  Rational d_rat;
};

}  // namespace quzo::internal::theory::arith

#endif
