/*
 * Arbitrary-precision rational numbers.
 *
 * A `Rational` holds a GMP rational inline and is canonical at all times: the
 * numerator and the denominator are coprime and the denominator is positive,
 * so equal numbers have equal representations and the hash can read the
 * parts directly. Every operation that could break the form (construction
 * from two integers or from text) canonicalises before returning.
 *
 * Errors: a zero denominator, a division by zero or a malformed text raises
 * std::invalid_argument; the process is never ended because of a value.
 */
#ifndef QUZO__UTIL__RATIONAL_H
#define QUZO__UTIL__RATIONAL_H

#include <gmp.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>

#include "util/integer.h"

namespace quzo::internal
{

class Rational
{
 public:
  /** Zero (0/1). */
  Rational() { mpq_init(d_value); }

  /** n/1 for a machine integer n. */
  template <MachineInteger T>
  Rational(T n)
  {
    mpq_init(d_value);
    if constexpr (std::is_signed_v<T>)
    {
      mpz_set_si(mpq_numref(d_value), static_cast<long>(n));
    }
    else
    {
      mpz_set_ui(mpq_numref(d_value), static_cast<unsigned long>(n));
    }
  }

  /** n/1. */
  Rational(const Integer& n)
  {
    mpq_init(d_value);
    mpz_set(mpq_numref(d_value), n.d_value);
  }

  /**
   * n/d in canonical form.
   * @throws std::invalid_argument when d is zero.
   */
  Rational(const Integer& n, const Integer& d);

  /**
   * Parses a numerator, or a numerator, "/" and a denominator, as digits of
   * `base` (GMP's rules), and canonicalises.
   * @throws std::invalid_argument "mpq_set_str" when the text does not parse,
   *         has a zero denominator or the base is unsupported.
   */
  explicit Rational(const char* s, uint32_t base = 10);
  explicit Rational(const std::string& s, uint32_t base = 10);

  /**
   * Parses a decimal: without "." as the constructor from text in base 10;
   * with one, the first "." is removed, the rest read as a base-10 integer
   * (failure: std::invalid_argument "mpz_set_str") and divided by 10 to the
   * number of characters that followed the ".".
   */
  static Rational parseDecimal(const std::string& s);

  /** A copy of a GMP rational, canonicalised. */
  explicit Rational(mpq_srcptr q);

  Rational(const Rational& o)
  {
    mpq_init(d_value);
    mpq_set(d_value, o.d_value);
  }
  /** Takes the parts of `o`; `o` is left as zero. */
  Rational(Rational&& o) noexcept
  {
    d_value[0] = o.d_value[0];
    mpq_init(o.d_value);
  }
  ~Rational() { mpq_clear(d_value); }

  Rational& operator=(const Rational& o)
  {
    if (this != &o)
    {
      mpq_set(d_value, o.d_value);
    }
    return *this;
  }
  /**
   * Swaps: `o` is left holding this value's old value. A moved-from rational
   * is always valid and canonical (zero after a move construction), but its
   * value is not to be relied on.
   */
  Rational& operator=(Rational&& o) noexcept
  {
    mpq_swap(d_value, o.d_value);
    return *this;
  }

  /** The underlying GMP value, for code that talks to GMP directly. */
  mpq_srcptr getMpq() const { return d_value; }

  // ---------------------------------------------------------------------
  // Parts
  // ---------------------------------------------------------------------

  Integer getNumerator() const { return Integer(mpq_numref(d_value)); }
  /** Always positive. */
  Integer getDenominator() const { return Integer(mpq_denref(d_value)); }
  /** Whether the denominator is 1. */
  bool isIntegral() const { return mpz_cmp_ui(mpq_denref(d_value), 1) == 0; }
  /** Binary digits of |numerator| (1 for zero). */
  size_t getNumeratorLength() const
  {
    return mpz_sizeinbase(mpq_numref(d_value), 2);
  }
  size_t getDenominatorLength() const
  {
    return mpz_sizeinbase(mpq_denref(d_value), 2);
  }

  // ---------------------------------------------------------------------
  // Comparison
  // ---------------------------------------------------------------------

  bool operator==(const Rational& y) const
  {
    return mpq_equal(d_value, y.d_value) != 0;
  }
  bool operator!=(const Rational& y) const { return !(*this == y); }
  bool operator<(const Rational& y) const { return cmpRaw(y) < 0; }
  bool operator<=(const Rational& y) const { return cmpRaw(y) <= 0; }
  bool operator>(const Rational& y) const { return cmpRaw(y) > 0; }
  bool operator>=(const Rational& y) const { return cmpRaw(y) >= 0; }

  /* Comparisons with machine integers need no temporary; the compiler
   * derives !=, <, <=, >, >= and the reversed forms from these two. */
  template <MachineInteger T>
  bool operator==(T y) const
  {
    return cmpSmall(y) == 0;
  }
  template <MachineInteger T>
  std::strong_ordering operator<=>(T y) const
  {
    return cmpSmall(y) <=> 0;
  }

  /** Three-way comparison: -1, 0 or 1. */
  int cmp(const Rational& y) const
  {
    int c = cmpRaw(y);
    return (c > 0) - (c < 0);
  }
  /** Three-way comparison of the absolute values: -1, 0 or 1. */
  int absCmp(const Rational& y) const;
  /** The sign: -1, 0 or 1 (read from the numerator). */
  int sgn() const { return mpq_sgn(d_value); }
  bool isZero() const { return mpq_sgn(d_value) == 0; }
  bool isOne() const { return mpq_cmp_si(d_value, 1, 1) == 0; }
  bool isNegativeOne() const { return mpq_cmp_si(d_value, -1, 1) == 0; }

  // ---------------------------------------------------------------------
  // Arithmetic. The rvalue overloads compute into the left operand's storage.
  // ---------------------------------------------------------------------

  Rational operator+(const Rational& y) const&
  {
    Rational r;
    mpq_add(r.d_value, d_value, y.d_value);
    return r;
  }
  Rational operator+(const Rational& y) &&
  {
    mpq_add(d_value, d_value, y.d_value);
    return std::move(*this);
  }
  Rational operator-(const Rational& y) const&
  {
    Rational r;
    mpq_sub(r.d_value, d_value, y.d_value);
    return r;
  }
  Rational operator-(const Rational& y) &&
  {
    mpq_sub(d_value, d_value, y.d_value);
    return std::move(*this);
  }
  Rational operator*(const Rational& y) const&
  {
    Rational r;
    mpq_mul(r.d_value, d_value, y.d_value);
    return r;
  }
  Rational operator*(const Rational& y) &&
  {
    mpq_mul(d_value, d_value, y.d_value);
    return std::move(*this);
  }
  /** @throws std::invalid_argument when y is zero. */
  Rational operator/(const Rational& y) const&
  {
    checkDivisor(y);
    Rational r;
    mpq_div(r.d_value, d_value, y.d_value);
    return r;
  }
  Rational operator/(const Rational& y) &&
  {
    checkDivisor(y);
    mpq_div(d_value, d_value, y.d_value);
    return std::move(*this);
  }
  Rational operator-() const&
  {
    Rational r;
    mpq_neg(r.d_value, d_value);
    return r;
  }
  Rational operator-() &&
  {
    mpq_neg(d_value, d_value);
    return std::move(*this);
  }

  Rational& operator+=(const Rational& y)
  {
    mpq_add(d_value, d_value, y.d_value);
    return *this;
  }
  Rational& operator-=(const Rational& y)
  {
    mpq_sub(d_value, d_value, y.d_value);
    return *this;
  }
  Rational& operator*=(const Rational& y)
  {
    mpq_mul(d_value, d_value, y.d_value);
    return *this;
  }
  /** @throws std::invalid_argument when y is zero. */
  Rational& operator/=(const Rational& y)
  {
    checkDivisor(y);
    mpq_div(d_value, d_value, y.d_value);
    return *this;
  }

  Rational abs() const
  {
    Rational r;
    mpq_abs(r.d_value, d_value);
    return r;
  }
  /** 1 / this. @throws std::invalid_argument for zero. */
  Rational inverse() const
  {
    checkDivisor(*this);
    Rational r;
    mpq_inv(r.d_value, d_value);
    return r;
  }
  /** The greatest integer not above this value. */
  Integer floor() const
  {
    Integer q;
    mpz_fdiv_q(q.d_value, mpq_numref(d_value), mpq_denref(d_value));
    return q;
  }
  /** The least integer not below this value. */
  Integer ceiling() const
  {
    Integer q;
    mpz_cdiv_q(q.d_value, mpq_numref(d_value), mpq_denref(d_value));
    return q;
  }

  /** The nearest double toward zero (GMP's truncating conversion). */
  double getDouble() const { return mpq_get_d(d_value); }

  /**
   * The numerator alone when the denominator is 1, else numerator, "/" and
   * denominator, each as `Integer::toString` writes it.
   * @throws std::logic_error for a base above 62.
   */
  std::string toString(uint32_t base = 10) const;

  /** The `Integer` hash of the numerator XOR that of the denominator. */
  size_t hash() const
  {
    return Integer::hashMpz(mpq_numref(d_value)) ^
           Integer::hashMpz(mpq_denref(d_value));
  }

 private:
  int cmpRaw(const Rational& y) const { return mpq_cmp(d_value, y.d_value); }
  template <MachineInteger T>
  int cmpSmall(T y) const
  {
    if constexpr (std::is_signed_v<T>)
    {
      return mpq_cmp_si(d_value, static_cast<long>(y), 1);
    }
    else
    {
      return mpq_cmp_ui(d_value, static_cast<unsigned long>(y), 1);
    }
  }
  static void checkDivisor(const Rational& y);

  /** The value, canonical: coprime parts, positive denominator. */
  mpq_t d_value;
};

struct RationalHashFunction
{
  size_t operator()(const Rational& r) const { return r.hash(); }
};

/** Writes `Rational::toString` in base 10. */
std::ostream& operator<<(std::ostream& os, const Rational& r);

}  // namespace quzo::internal

#endif
