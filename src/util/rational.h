/*
 * Arbitrary-precision rational numbers.
 *
 * A `Rational` is canonical at all times: the numerator and the denominator
 * are coprime and the denominator is positive. Values whose parts fit in 63
 * bits are held as two machine integers and computed with 128-bit
 * intermediates (the simplex spends most of its time on such values); others
 * are held as a GMP rational on the heap. A value has one representation, so
 * equal numbers compare equal field by field and hash alike.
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
#include <climits>

#include "util/integer.h"

namespace quzo::internal
{

class Rational
{
 public:
  /** Zero (0/1). */
  Rational() noexcept = default;

  /** n/1 for a machine integer n. */
  template <MachineInteger T>
  Rational(T n)
  {
    if constexpr (std::is_signed_v<T>)
    {
      if (static_cast<long long>(n) != INT64_MIN)
      {
        d_num = static_cast<int64_t>(n);
        return;
      }
      mpq_t q;
      mpq_init(q);
      mpz_set_si(mpq_numref(q), static_cast<long>(n));
      takeMpq(q);
    }
    else
    {
      if (static_cast<unsigned long long>(n) <= static_cast<uint64_t>(INT64_MAX))
      {
        d_num = static_cast<int64_t>(n);
        return;
      }
      mpq_t q;
      mpq_init(q);
      mpz_set_ui(mpq_numref(q), static_cast<unsigned long>(n));
      takeMpq(q);
    }
  }

  /** n/1. */
  Rational(const Integer& n);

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

  Rational(const Rational& o) : d_num(o.d_num), d_den(o.d_den)
  {
    if (o.d_big != nullptr) copyBig(o);
  }
  /** Takes the parts of `o`; `o` is left as zero. */
  Rational(Rational&& o) noexcept
      : d_num(o.d_num), d_den(o.d_den), d_big(o.d_big)
  {
    o.d_num = 0;
    o.d_den = 1;
    o.d_big = nullptr;
  }
  ~Rational()
  {
    if (d_big != nullptr) freeBig();
  }

  Rational& operator=(const Rational& o)
  {
    if (this == &o) return *this;
    if (o.d_big == nullptr)
    {
      if (d_big != nullptr) freeBig();
      d_num = o.d_num;
      d_den = o.d_den;
    }
    else
    {
      copyBig(o);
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
    std::swap(d_num, o.d_num);
    std::swap(d_den, o.d_den);
    std::swap(d_big, o.d_big);
    return *this;
  }

  // ---------------------------------------------------------------------
  // Parts
  // ---------------------------------------------------------------------

  Integer getNumerator() const;
  /** Always positive. */
  Integer getDenominator() const;
  /** Whether the denominator is 1. */
  bool isIntegral() const
  {
    return d_big == nullptr ? d_den == 1
                            : mpz_cmp_ui(mpq_denref(d_big), 1) == 0;
  }
  /** Binary digits of |numerator| (1 for zero). */
  size_t getNumeratorLength() const
  {
    return d_big == nullptr ? bitLength(absOf(d_num))
                            : mpz_sizeinbase(mpq_numref(d_big), 2);
  }
  size_t getDenominatorLength() const
  {
    return d_big == nullptr ? bitLength(static_cast<uint64_t>(d_den))
                            : mpz_sizeinbase(mpq_denref(d_big), 2);
  }

  // ---------------------------------------------------------------------
  // Comparison
  // ---------------------------------------------------------------------

  /* The representation is unique (a value that fits the small form is never
   * held in the large one), so equality compares representations. */
  bool operator==(const Rational& y) const
  {
    if (d_big == nullptr)
    {
      return y.d_big == nullptr && d_num == y.d_num && d_den == y.d_den;
    }
    return y.d_big != nullptr && mpq_equal(d_big, y.d_big) != 0;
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
  int sgn() const
  {
    return d_big == nullptr ? (d_num > 0) - (d_num < 0) : mpq_sgn(d_big);
  }
  bool isZero() const { return d_big == nullptr && d_num == 0; }
  bool isOne() const { return d_big == nullptr && d_num == 1 && d_den == 1; }
  bool isNegativeOne() const
  {
    return d_big == nullptr && d_num == -1 && d_den == 1;
  }

  // ---------------------------------------------------------------------
  // Arithmetic. The rvalue overloads compute into the left operand's storage.
  // ---------------------------------------------------------------------

  Rational operator+(const Rational& y) const&
  {
    Rational r(*this);
    r += y;
    return r;
  }
  Rational operator+(const Rational& y) &&
  {
    *this += y;
    return std::move(*this);
  }
  Rational operator-(const Rational& y) const&
  {
    Rational r(*this);
    r -= y;
    return r;
  }
  Rational operator-(const Rational& y) &&
  {
    *this -= y;
    return std::move(*this);
  }
  Rational operator*(const Rational& y) const&
  {
    Rational r(*this);
    r *= y;
    return r;
  }
  Rational operator*(const Rational& y) &&
  {
    *this *= y;
    return std::move(*this);
  }
  /** @throws std::invalid_argument when y is zero. */
  Rational operator/(const Rational& y) const&
  {
    Rational r(*this);
    r /= y;
    return r;
  }
  Rational operator/(const Rational& y) &&
  {
    *this /= y;
    return std::move(*this);
  }
  Rational operator-() const&
  {
    Rational r(*this);
    r.negate();
    return r;
  }
  Rational operator-() &&
  {
    negate();
    return std::move(*this);
  }

  Rational& operator+=(const Rational& y)
  {
    if (d_big == nullptr && y.d_big == nullptr
        && smallAdd(d_num, d_den, y.d_num, y.d_den))
    {
      return *this;
    }
    slowArith(y, '+');
    return *this;
  }
  Rational& operator-=(const Rational& y)
  {
    // The small form excludes INT64_MIN, so the negation cannot overflow.
    if (d_big == nullptr && y.d_big == nullptr
        && smallAdd(d_num, d_den, -y.d_num, y.d_den))
    {
      return *this;
    }
    slowArith(y, '-');
    return *this;
  }
  Rational& operator*=(const Rational& y)
  {
    if (d_big == nullptr && y.d_big == nullptr
        && smallMul(d_num, d_den, y.d_num, y.d_den))
    {
      return *this;
    }
    slowArith(y, '*');
    return *this;
  }
  /** @throws std::invalid_argument when y is zero. */
  Rational& operator/=(const Rational& y)
  {
    checkDivisor(y);
    if (d_big == nullptr && y.d_big == nullptr)
    {
      // Multiply by the inverse: (n, d) -> (±d, |n|).
      int64_t in = y.d_num < 0 ? -y.d_den : y.d_den;
      int64_t id = y.d_num < 0 ? -y.d_num : y.d_num;
      if (smallMul(d_num, d_den, in, id)) return *this;
    }
    slowArith(y, '/');
    return *this;
  }

  Rational abs() const
  {
    return sgn() < 0 ? -*this : *this;
  }
  /** 1 / this. @throws std::invalid_argument for zero. */
  Rational inverse() const
  {
    checkDivisor(*this);
    if (d_big == nullptr)
    {
      Rational r;
      r.d_num = d_num < 0 ? -d_den : d_den;
      r.d_den = d_num < 0 ? -d_num : d_num;
      return r;
    }
    return Rational(1) / *this;
  }
  /** The greatest integer not above this value. */
  Integer floor() const;
  /** The least integer not below this value. */
  Integer ceiling() const;

  /** The nearest double toward zero (GMP's truncating conversion). */
  double getDouble() const;

  /**
   * The numerator alone when the denominator is 1, else numerator, "/" and
   * denominator, each as `Integer::toString` writes it.
   * @throws std::logic_error for a base above 62.
   */
  std::string toString(uint32_t base = 10) const;

  /** The `Integer` hash of the numerator XOR that of the denominator. */
  size_t hash() const
  {
    if (d_big == nullptr)
    {
      // Integer::hashMpz of a value below 2^64 is its absolute value.
      return static_cast<size_t>(absOf(d_num))
             ^ static_cast<size_t>(d_den);
    }
    return Integer::hashMpz(mpq_numref(d_big))
           ^ Integer::hashMpz(mpq_denref(d_big));
  }

 private:
  /** A read-only GMP view of a value, small or not. */
  class MpqView;

  static uint64_t absOf(int64_t n)
  {
    return n < 0 ? static_cast<uint64_t>(-n) : static_cast<uint64_t>(n);
  }
  static size_t bitLength(uint64_t u)
  {
    return u == 0 ? 1 : static_cast<size_t>(64 - __builtin_clzll(u));
  }
  /** Stores n/d (already coprime, d > 0) when both fit the small form. */
  bool storeSmall(__int128 n, __int128 d)
  {
    if (n > INT64_MAX || n < -INT64_MAX || d > INT64_MAX) return false;
    d_num = static_cast<int64_t>(n);
    d_den = static_cast<int64_t>(d);
    return true;
  }
  /** this = an/ad + bn/bd over small forms; false on overflow. */
  bool smallAdd(int64_t an, int64_t ad, int64_t bn, int64_t bd)
  {
    if (ad == 1 && bd == 1)
    {
      int64_t s;
      if (__builtin_add_overflow(an, bn, &s) || s == INT64_MIN) return false;
      d_num = s;
      d_den = 1;
      return true;
    }
    // Knuth, TAOCP 4.5.1: the sum needs no reduction by more than
    // gcd(t, gcd(ad, bd)).
    uint64_t d1 = gcd64(static_cast<uint64_t>(ad), static_cast<uint64_t>(bd));
    if (d1 == 1)
    {
      __int128 t = static_cast<__int128>(an) * bd + static_cast<__int128>(bn) * ad;
      if (t == 0) return storeSmall(0, 1);
      return storeSmall(t, static_cast<__int128>(ad) * bd);
    }
    int64_t ad1 = ad / static_cast<int64_t>(d1);
    int64_t bd1 = bd / static_cast<int64_t>(d1);
    __int128 t = static_cast<__int128>(an) * bd1 + static_cast<__int128>(bn) * ad1;
    if (t == 0) return storeSmall(0, 1);
    unsigned __int128 at = t < 0 ? -static_cast<unsigned __int128>(t)
                                 : static_cast<unsigned __int128>(t);
    uint64_t d2 = gcd64(static_cast<uint64_t>(at % d1), d1);
    return storeSmall(t / static_cast<__int128>(d2),
                      static_cast<__int128>(ad1) * (bd / static_cast<int64_t>(d2)));
  }
  /** this = an/ad * bn/bd over small forms; false on overflow. */
  bool smallMul(int64_t an, int64_t ad, int64_t bn, int64_t bd)
  {
    if (an == 0 || bn == 0) return storeSmall(0, 1);
    if (ad == 1 && bd == 1)
    {
      int64_t p;
      if (__builtin_mul_overflow(an, bn, &p) || p == INT64_MIN) return false;
      d_num = p;
      d_den = 1;
      return true;
    }
    int64_t g1 = static_cast<int64_t>(gcd64(absOf(an), static_cast<uint64_t>(bd)));
    int64_t g2 = static_cast<int64_t>(gcd64(absOf(bn), static_cast<uint64_t>(ad)));
    return storeSmall(static_cast<__int128>(an / g1) * (bn / g2),
                      static_cast<__int128>(ad / g2) * (bd / g1));
  }
  static uint64_t gcd64(uint64_t a, uint64_t b)
  {
    // Binary GCD; gcd(0, b) = b.
    if (a == 0) return b;
    if (b == 0) return a;
    int shift = __builtin_ctzll(a | b);
    a >>= __builtin_ctzll(a);
    do
    {
      b >>= __builtin_ctzll(b);
      if (a > b) std::swap(a, b);
      b -= a;
    } while (b != 0);
    return a << shift;
  }
  void negate()
  {
    if (d_big == nullptr)
      d_num = -d_num;
    else
      mpq_neg(d_big, d_big);
  }

  int cmpRaw(const Rational& y) const
  {
    if (d_big == nullptr && y.d_big == nullptr)
    {
      if (d_den == y.d_den) return (d_num > y.d_num) - (d_num < y.d_num);
      __int128 l = static_cast<__int128>(d_num) * y.d_den;
      __int128 r = static_cast<__int128>(y.d_num) * d_den;
      return (l > r) - (l < r);
    }
    return slowCmp(y);
  }
  template <MachineInteger T>
  int cmpSmall(T y) const
  {
    if (d_big == nullptr)
    {
      // Any machine integer times a 63-bit denominator fits in 128 bits.
      __int128 l = d_num;
      __int128 r = static_cast<__int128>(y) * d_den;
      return (l > r) - (l < r);
    }
    if constexpr (std::is_signed_v<T>)
    {
      return mpq_cmp_si(d_big, static_cast<long>(y), 1);
    }
    else
    {
      return mpq_cmp_ui(d_big, static_cast<unsigned long>(y), 1);
    }
  }
  static void checkDivisor(const Rational& y);

  /** The out-of-line paths: operands or results beyond the small form. */
  void slowArith(const Rational& y, char op);
  int slowCmp(const Rational& y) const;
  void copyBig(const Rational& o);
  void freeBig();
  /** Takes the canonical value `q` (cleared on return). */
  void takeMpq(mpq_ptr q);

  /*
   * The value. Small form (d_big null): d_num / d_den, coprime, d_den >= 1,
   * both within ±(2^63 - 1). Large form: the GMP value in d_big, canonical,
   * used only for values that the small form cannot hold, so that each value
   * has one representation.
   */
  int64_t d_num = 0;
  int64_t d_den = 1;
  mpq_ptr d_big = nullptr;
};

struct RationalHashFunction
{
  size_t operator()(const Rational& r) const { return r.hash(); }
};

/** Writes `Rational::toString` in base 10. */
std::ostream& operator<<(std::ostream& os, const Rational& r);

}  // namespace quzo::internal

#endif
