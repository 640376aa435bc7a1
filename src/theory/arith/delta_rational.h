/*
 * Delta-rational numbers c + k·δ, where δ is a symbolic positive
 * infinitesimal. The linear arithmetic core keeps every assignment and bound
 * as one of these, so that a strict bound x < b is the non-strict bound
 * x <= (b, -1) and the simplex treats strict and non-strict bounds alike.
 * Values are ordered lexicographically, which is the order of the denoted
 * numbers for every small enough positive δ.
 */
#ifndef QUZO__THEORY__ARITH__DELTA_RATIONAL_H
#define QUZO__THEORY__ARITH__DELTA_RATIONAL_H

#include <iosfwd>
#include <string>

#include "support/exception.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith
{

class DeltaRational;

/** An operation whose result is not of the form c + k·δ, or that needs
 * integral operands it did not get. */
class DeltaRationalException : public Exception
{
 public:
  /** The message reads "Operation [<op>] between DeltaRational values (c,k)
   * and (c,k) is not a DeltaRational." */
  DeltaRationalException(const char* op, const DeltaRational& a,
                         const DeltaRational& b);
};

class DeltaRational
{
 public:
  /** (0, 0). */
  DeltaRational() = default;
  /** (c, 0). */
  DeltaRational(const Rational& c) : d_c(c) {}
  /** (c, k). */
  DeltaRational(const Rational& c, const Rational& k) : d_c(c), d_k(k) {}

  const Rational& standardPart() const { return d_c; }
  const Rational& deltaCoefficient() const { return d_k; }

  /** Lexicographic comparison: -1, 0 or 1. */
  int cmp(const DeltaRational& o) const
  {
    int c = d_c.cmp(o.d_c);
    return c != 0 ? c : d_k.cmp(o.d_k);
  }
  bool operator==(const DeltaRational& o) const
  {
    return d_c == o.d_c && d_k == o.d_k;
  }
  bool operator!=(const DeltaRational& o) const { return !(*this == o); }
  bool operator<(const DeltaRational& o) const { return cmp(o) < 0; }
  bool operator<=(const DeltaRational& o) const { return cmp(o) <= 0; }
  bool operator>(const DeltaRational& o) const { return cmp(o) > 0; }
  bool operator>=(const DeltaRational& o) const { return cmp(o) >= 0; }

  DeltaRational operator+(const DeltaRational& o) const
  {
    return DeltaRational(d_c + o.d_c, d_k + o.d_k);
  }
  DeltaRational operator-(const DeltaRational& o) const
  {
    return *this + o * Rational(-1);
  }
  DeltaRational operator-() const { return DeltaRational(-d_c, -d_k); }
  DeltaRational operator*(const Rational& q) const
  {
    return DeltaRational(d_c * q, d_k * q);
  }
  /**
   * The product; one of the two must have a zero δ part (a's is tested
   * first).
   * @throws DeltaRationalException when both δ parts are non-zero
   */
  DeltaRational operator*(const DeltaRational& o) const;
  /** The quotient by a non-zero rational. */
  DeltaRational operator/(const Rational& q) const
  {
    return DeltaRational(d_c / q, d_k / q);
  }
  /**
   * The quotient by a value with a zero δ part and a non-zero standard part.
   * @throws DeltaRationalException when o has a non-zero δ part
   */
  DeltaRational operator/(const DeltaRational& o) const;

  /** k = 0 and c is an integer. */
  bool isIntegral() const { return d_k.isZero() && d_c.isIntegral(); }
  /** The sign of c, or of k when c is 0. */
  int sgn() const { return d_c.isZero() ? d_k.sgn() : d_c.sgn(); }
  bool isZero() const { return d_c.isZero() && d_k.isZero(); }
  /** The largest integer not above c + k·δ for small positive δ. */
  Integer floor() const;
  /**
   * The Euclidean quotient (respectively remainder, in [0, |y|)) of two
   * integral values; y must not be zero.
   * @throws DeltaRationalException when this or y is not integral
   */
  Integer euclidianDivideQuotient(const DeltaRational& y) const;
  Integer euclidianDivideRemainder(const DeltaRational& y) const;

  /**
   * Lowers bound, when needed, so that every δ in (0, bound) keeps a and b
   * in the order of the lexicographic comparison. Never raises bound.
   */
  static void limitDelta(Rational& bound, const DeltaRational& a,
                         const DeltaRational& b);

  /** "(c,k)". */
  std::string toString() const;

 private:
  Rational d_c;
  Rational d_k;
};

/** Writes "(c,k)", e.g. "(-1/2,3)". */
std::ostream& operator<<(std::ostream& out, const DeltaRational& d);

}  // namespace quzo::internal::theory::arith

#endif
