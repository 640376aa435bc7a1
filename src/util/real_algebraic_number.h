/*
 * Real algebraic numbers.
 *
 * This build has no polynomial library, so a `RealAlgebraicNumber` holds a
 * rational value only: every operation offered here maps rationals to
 * rationals and is exact. A number that is a root of a polynomial without a
 * rational root cannot be made; `irrationalUnsupported` is the error that
 * code needing one raises.
 */
#ifndef QUZO__UTIL__REAL_ALGEBRAIC_NUMBER_H
#define QUZO__UTIL__REAL_ALGEBRAIC_NUMBER_H

#include <cstddef>
#include <iosfwd>
#include <string>

#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal
{

class LogicException;

class RealAlgebraicNumber
{
 public:
  /** Zero. */
  RealAlgebraicNumber() = default;
  template <MachineInteger T>
  RealAlgebraicNumber(T v) : d_value(v)
  {
  }
  RealAlgebraicNumber(const Integer& i) : d_value(i) {}
  RealAlgebraicNumber(const Rational& r) : d_value(r) {}

  /**
   * The exception for an operation that would need an irrational algebraic
   * number: "<what> needs irrational real algebraic numbers, which this build
   * does not support (no polynomial library)".
   */
  static LogicException irrationalUnsupported(const std::string& what);

  /** Always true in this build. */
  bool isRational() const { return true; }
  /** The exact value. */
  const Rational& toRational() const { return d_value; }

  bool isZero() const { return d_value.isZero(); }
  bool isOne() const { return d_value.isOne(); }
  /** -1, 0 or 1. */
  int sgn() const { return d_value.sgn(); }

  bool operator==(const RealAlgebraicNumber& y) const
  {
    return d_value == y.d_value;
  }
  bool operator!=(const RealAlgebraicNumber& y) const
  {
    return d_value != y.d_value;
  }
  bool operator<(const RealAlgebraicNumber& y) const
  {
    return d_value < y.d_value;
  }
  bool operator<=(const RealAlgebraicNumber& y) const
  {
    return d_value <= y.d_value;
  }
  bool operator>(const RealAlgebraicNumber& y) const
  {
    return d_value > y.d_value;
  }
  bool operator>=(const RealAlgebraicNumber& y) const
  {
    return d_value >= y.d_value;
  }

  RealAlgebraicNumber operator-() const { return -d_value; }
  RealAlgebraicNumber operator+(const RealAlgebraicNumber& y) const
  {
    return d_value + y.d_value;
  }
  RealAlgebraicNumber operator-(const RealAlgebraicNumber& y) const
  {
    return d_value - y.d_value;
  }
  RealAlgebraicNumber operator*(const RealAlgebraicNumber& y) const
  {
    return d_value * y.d_value;
  }
  /** @throws std::invalid_argument for a zero divisor. */
  RealAlgebraicNumber operator/(const RealAlgebraicNumber& y) const
  {
    return d_value / y.d_value;
  }
  RealAlgebraicNumber& operator+=(const RealAlgebraicNumber& y)
  {
    d_value += y.d_value;
    return *this;
  }
  RealAlgebraicNumber& operator-=(const RealAlgebraicNumber& y)
  {
    d_value -= y.d_value;
    return *this;
  }
  RealAlgebraicNumber& operator*=(const RealAlgebraicNumber& y)
  {
    d_value *= y.d_value;
    return *this;
  }
  /** 1 / this. @throws std::invalid_argument for zero. */
  RealAlgebraicNumber inverse() const { return d_value.inverse(); }

  /** The `Rational` hash of the value. */
  size_t hash() const { return d_value.hash(); }

 private:
  /** The value. */
  Rational d_value;
};

struct RealAlgebraicNumberHashFunction
{
  size_t operator()(const RealAlgebraicNumber& r) const { return r.hash(); }
};

/** Writes the rational value as `Rational` prints it. */
std::ostream& operator<<(std::ostream& os, const RealAlgebraicNumber& r);

}  // namespace quzo::internal

#endif
