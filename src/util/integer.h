/*
 * Arbitrary-precision integers.
 *
 * An `Integer` holds a GMP integer inline (no extra indirection), so a value
 * costs one `mpz_t` (16 bytes) plus GMP's limb array. Numbers are on the hot
 * path of rewriting and arithmetic solving: the common operations are inline,
 * the arithmetic operators reuse the storage of an rvalue left operand, and
 * comparisons with machine integers go to GMP without building a temporary.
 *
 * Errors: a bad argument chosen by a caller (a zero divisor, a malformed
 * text, an unsupported base, a result too large to represent) raises
 * std::invalid_argument (std::logic_error for an output base above 62); the
 * process is never ended because of a value.
 */
#ifndef QUZO__UTIL__INTEGER_H
#define QUZO__UTIL__INTEGER_H

#include <gmp.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <utility>

namespace quzo::internal
{

class Rational;

/** A machine integer type other than bool. */
template <class T>
concept MachineInteger = std::integral<T> && !std::same_as<T, bool>;

static_assert(sizeof(long) == 8 && sizeof(mp_limb_t) == 8,
              "the number classes assume an LP64 platform with 64-bit limbs");

class Integer
{
  friend class Rational;

 public:
  /**
   * The largest result, in bits, that pow and timesPow2 compute (16 MiB of
   * magnitude): larger ones take seconds to minutes, and GMP itself aborts
   * the process near 2^37 bits.
   */
  static constexpr uint64_t kMaxBits = uint64_t(1) << 27;

  /** Zero. Does not allocate. */
  Integer() noexcept { mpz_init(d_value); }

  /** The exact value of a machine integer of any width up to 64 bits. */
  template <MachineInteger T>
  Integer(T v)
  {
    if constexpr (std::is_signed_v<T>)
    {
      mpz_init_set_si(d_value, static_cast<long>(v));
    }
    else
    {
      mpz_init_set_ui(d_value, static_cast<unsigned long>(v));
    }
  }

  /**
   * Parses `s` in `base` with GMP's rules: an optional "-", then digits of
   * the base; white space is skipped; base 0 takes the base from a prefix
   * ("0x", "0b", "0"). Bases 0 and 2 to 62 are accepted.
   * @throws std::invalid_argument "mpz_set_str" when the text does not parse
   *         (or holds a null character, or the base is unsupported).
   */
  explicit Integer(const std::string& s, uint32_t base = 10);
  explicit Integer(const char* s, uint32_t base = 10);

  /** A copy of a GMP integer. */
  explicit Integer(mpz_srcptr z) { mpz_init_set(d_value, z); }

  Integer(const Integer& o) { mpz_init_set(d_value, o.d_value); }
  /** Takes the limbs of `o`; `o` is left as zero. */
  Integer(Integer&& o) noexcept
  {
    d_value[0] = o.d_value[0];
    mpz_init(o.d_value);
  }
  ~Integer() { mpz_clear(d_value); }

  Integer& operator=(const Integer& o)
  {
    if (this != &o)
    {
      mpz_set(d_value, o.d_value);
    }
    return *this;
  }
  /**
   * Swaps: `o` is left holding this value's old value. A moved-from integer
   * is always valid (zero after a move construction), but its value is not
   * to be relied on.
   */
  Integer& operator=(Integer&& o) noexcept
  {
    mpz_swap(d_value, o.d_value);
    return *this;
  }

  /** The underlying GMP value, for code that talks to GMP directly. */
  mpz_srcptr getMpz() const { return d_value; }

  // ---------------------------------------------------------------------
  // Comparison
  // ---------------------------------------------------------------------

  bool operator==(const Integer& y) const { return cmp(y) == 0; }
  bool operator!=(const Integer& y) const { return cmp(y) != 0; }
  bool operator<(const Integer& y) const { return cmp(y) < 0; }
  bool operator<=(const Integer& y) const { return cmp(y) <= 0; }
  bool operator>(const Integer& y) const { return cmp(y) > 0; }
  bool operator>=(const Integer& y) const { return cmp(y) >= 0; }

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
  int compare(const Integer& y) const { return normalize(cmp(y)); }
  /** Three-way comparison of the absolute values: -1, 0 or 1. */
  int absCompare(const Integer& y) const
  {
    return normalize(mpz_cmpabs(d_value, y.d_value));
  }
  /** The sign: -1, 0 or 1. */
  int sgn() const { return mpz_sgn(d_value); }

  bool isZero() const { return mpz_sgn(d_value) == 0; }
  /** Exactly 1 (-1 is not one). */
  bool isOne() const { return mpz_cmp_ui(d_value, 1) == 0; }
  bool isNegativeOne() const { return mpz_cmp_si(d_value, -1) == 0; }
  /** Below zero; zero is not negative. */
  bool isNegative() const { return mpz_sgn(d_value) < 0; }
  bool isPositive() const { return mpz_sgn(d_value) > 0; }

  // ---------------------------------------------------------------------
  // Arithmetic. The rvalue overloads compute into the left operand's storage.
  // ---------------------------------------------------------------------

  Integer operator+(const Integer& y) const&
  {
    Integer r;
    mpz_add(r.d_value, d_value, y.d_value);
    return r;
  }
  Integer operator+(const Integer& y) &&
  {
    mpz_add(d_value, d_value, y.d_value);
    return std::move(*this);
  }
  Integer operator-(const Integer& y) const&
  {
    Integer r;
    mpz_sub(r.d_value, d_value, y.d_value);
    return r;
  }
  Integer operator-(const Integer& y) &&
  {
    mpz_sub(d_value, d_value, y.d_value);
    return std::move(*this);
  }
  Integer operator*(const Integer& y) const&
  {
    Integer r;
    mpz_mul(r.d_value, d_value, y.d_value);
    return r;
  }
  Integer operator*(const Integer& y) &&
  {
    mpz_mul(d_value, d_value, y.d_value);
    return std::move(*this);
  }
  Integer operator-() const&
  {
    Integer r;
    mpz_neg(r.d_value, d_value);
    return r;
  }
  Integer operator-() &&
  {
    mpz_neg(d_value, d_value);
    return std::move(*this);
  }

  Integer& operator+=(const Integer& y)
  {
    mpz_add(d_value, d_value, y.d_value);
    return *this;
  }
  Integer& operator-=(const Integer& y)
  {
    mpz_sub(d_value, d_value, y.d_value);
    return *this;
  }
  Integer& operator*=(const Integer& y)
  {
    mpz_mul(d_value, d_value, y.d_value);
    return *this;
  }
  Integer& operator++()
  {
    mpz_add_ui(d_value, d_value, 1);
    return *this;
  }
  Integer& operator--()
  {
    mpz_sub_ui(d_value, d_value, 1);
    return *this;
  }

  Integer abs() const
  {
    Integer r;
    mpz_abs(r.d_value, d_value);
    return r;
  }

  /**
   * This value raised to `exp` (x^0 = 1, also for 0).
   * @throws std::invalid_argument when the result would exceed kMaxBits.
   */
  Integer pow(uint32_t exp) const;

  /** This value times 2^n. @throws std::invalid_argument when too large. */
  Integer timesPow2(uint32_t n) const;
  /** The floor of this value divided by 2^n. */
  Integer divByPow2(uint32_t n) const
  {
    Integer r;
    mpz_fdiv_q_2exp(r.d_value, d_value, n);
    return r;
  }
  /**
   * The floor remainder modulo 2^n, always in [0, 2^n): the low n bits of the
   * two's-complement form (-1 mod 2^8 = 255).
   */
  Integer modByPow2(uint32_t n) const
  {
    Integer r;
    mpz_fdiv_r_2exp(r.d_value, d_value, n);
    return r;
  }

  // ---------------------------------------------------------------------
  // Division. Every variant raises std::invalid_argument for a zero divisor.
  // ---------------------------------------------------------------------

  /** Quotient rounded toward minus infinity. */
  Integer floorDivideQuotient(const Integer& y) const;
  /** Remainder of floor division: x - y * floor(x / y); has the sign of y. */
  Integer floorDivideRemainder(const Integer& y) const;
  /** Floor quotient and remainder of x by y at once. */
  static void floorQuotientRemainder(Integer& q, Integer& r, const Integer& x,
                                     const Integer& y);
  /** Quotient rounded toward plus infinity. */
  Integer ceilingDivideQuotient(const Integer& y) const;
  /** Remainder of ceiling division: x - y * ceil(x / y); sign opposite y. */
  Integer ceilingDivideRemainder(const Integer& y) const;
  /**
   * Euclidean division: x = y * q + r with 0 <= r < |y| (floor division,
   * then q + 1 and r - y when the floor remainder is negative).
   */
  Integer euclidianDivideQuotient(const Integer& y) const;
  Integer euclidianDivideRemainder(const Integer& y) const;
  /** Whether `b` is a multiple of this value (only 0 is a multiple of 0). */
  bool isDivisorOf(const Integer& b) const
  {
    return mpz_divisible_p(b.d_value, d_value) != 0;
  }

  /** Greatest common divisor, never negative; gcd(0, 0) = 0. */
  Integer gcd(const Integer& y) const
  {
    Integer r;
    mpz_gcd(r.d_value, d_value, y.d_value);
    return r;
  }
  /** Least common multiple, never negative; 0 when either operand is 0. */
  Integer lcm(const Integer& y) const
  {
    Integer r;
    mpz_lcm(r.d_value, d_value, y.d_value);
    return r;
  }
  /** g = gcd(a, b) >= 0 and s * a + t * b = g, with GMP's cofactors. */
  static void gcdWithCofactors(Integer& g, Integer& s, Integer& t,
                               const Integer& a, const Integer& b);

  // ---------------------------------------------------------------------
  // Modular arithmetic. A zero modulus raises std::invalid_argument.
  // ---------------------------------------------------------------------

  /** (this + b) mod m, in [0, |m|). */
  Integer addModulo(const Integer& b, const Integer& m) const;
  /** (this * b) mod m, in [0, |m|). */
  Integer multiplyModulo(const Integer& b, const Integer& m) const;
  /**
   * The x in [0, m) with this * x = 1 modulo m, or -1 when this value and m
   * are not coprime. m must be positive (modulus 1 gives 0).
   */
  Integer inverseModulo(const Integer& m) const;
  /** The inverse of a modulo m, as `a.inverseModulo(m)`. */
  static Integer inverseMod(const Integer& a, const Integer& m)
  {
    return a.inverseModulo(m);
  }

  // ---------------------------------------------------------------------
  // Bits (two's-complement view for negative values)
  // ---------------------------------------------------------------------

  Integer bitwiseAnd(const Integer& y) const
  {
    Integer r;
    mpz_and(r.d_value, d_value, y.d_value);
    return r;
  }
  Integer bitwiseOr(const Integer& y) const
  {
    Integer r;
    mpz_ior(r.d_value, d_value, y.d_value);
    return r;
  }
  Integer bitwiseXor(const Integer& y) const
  {
    Integer r;
    mpz_xor(r.d_value, d_value, y.d_value);
    return r;
  }
  /** The one's complement, -x - 1. */
  Integer bitwiseNot() const
  {
    Integer r;
    mpz_com(r.d_value, d_value);
    return r;
  }
  /** Bit i of the two's-complement form; bit 0 is the parity. */
  bool testBit(uint32_t i) const { return mpz_tstbit(d_value, i) != 0; }
  /** This value with bit i set to `value`. */
  Integer setBit(uint32_t i, bool value) const;
  /** Bits low .. low + bitCount - 1 as a non-negative integer. */
  Integer extractBitRange(uint32_t bitCount, uint32_t low) const;
  /** Number of binary digits of the magnitude; 1 for zero. */
  size_t length() const { return mpz_sizeinbase(d_value, 2); }
  /**
   * 1 + the index of the only set bit when the value is a positive power of
   * two, else 0. Usable as a truth value.
   */
  size_t isPow2() const
  {
    if (mpz_sgn(d_value) <= 0 || mpz_popcount(d_value) != 1)
    {
      return 0;
    }
    return mpz_scan1(d_value, 0) + 1;
  }
  /** GMP's probabilistic primality test with 30 rounds. */
  bool isProbablePrime() const { return mpz_probab_prime_p(d_value, 30) > 0; }

  // ---------------------------------------------------------------------
  // Conversion
  // ---------------------------------------------------------------------

  /** 0 <= value <= 4294967295. */
  bool fitsUnsignedInt() const
  {
    return mpz_sgn(d_value) >= 0 && mpz_cmp_ui(d_value, 0xffffffffUL) <= 0;
  }
  /** -2147483648 <= value <= 2147483647. */
  bool fitsSignedInt() const
  {
    return mpz_cmp_si(d_value, -2147483648L) >= 0 &&
           mpz_cmp_si(d_value, 2147483647L) <= 0;
  }
  bool fitsUnsigned64() const { return mpz_fits_ulong_p(d_value) != 0; }
  bool fitsSigned64() const { return mpz_fits_slong_p(d_value) != 0; }

  /** The low 64 bits of the magnitude; 0 for zero. The sign is ignored. */
  uint64_t getUnsignedLong() const { return mpz_get_ui(d_value); }
  /** The low 32 bits of the magnitude; the sign is ignored. */
  uint32_t getUnsignedInt() const
  {
    return static_cast<uint32_t>(mpz_get_ui(d_value));
  }
  /**
   * Exact in the signed 32-bit range; outside it the low 31 bits of the
   * magnitude with the value's sign (GMP's get-signed rule at 32 bits).
   */
  int32_t getSignedInt() const;
  /** Exact in the signed 64-bit range; 0 outside it. */
  int64_t getSigned64() const
  {
    return fitsSigned64() ? mpz_get_si(d_value) : 0;
  }
  /** Exact from 0 to 2^64 - 1; 0 outside that range. */
  uint64_t getUnsigned64() const
  {
    return fitsUnsigned64() ? mpz_get_ui(d_value) : 0;
  }
  /** The nearest double toward zero (GMP's truncating conversion). */
  double getDouble() const { return mpz_get_d(d_value); }

  /**
   * The text in `base`: "-" before a negative value, no "+", no leading zeros,
   * "0" for zero; lower-case digits in bases up to 36, GMP's digits for bases
   * 37 to 62; bases 0 and 1 mean 10.
   * @throws std::logic_error for a base above 62.
   */
  std::string toString(uint32_t base = 10) const;

  /**
   * Folds the 64-bit limbs of the magnitude from the least significant:
   * h = (h << 1) XOR limb. Zero hashes to 0; x and -x hash alike.
   */
  size_t hash() const { return hashMpz(d_value); }
  static size_t hashMpz(mpz_srcptr z)
  {
    size_t h = 0;
    size_t n = mpz_size(z);
    for (size_t i = 0; i < n; ++i)
    {
      h = (h << 1) ^ static_cast<size_t>(mpz_getlimbn(z, i));
    }
    return h;
  }

 private:
  int cmp(const Integer& y) const { return mpz_cmp(d_value, y.d_value); }
  template <MachineInteger T>
  int cmpSmall(T y) const
  {
    if constexpr (std::is_signed_v<T>)
    {
      return mpz_cmp_si(d_value, static_cast<long>(y));
    }
    else
    {
      return mpz_cmp_ui(d_value, static_cast<unsigned long>(y));
    }
  }
  static int normalize(int c) { return (c > 0) - (c < 0); }
  /** The text of a GMP integer, as `toString` writes it. */
  static std::string mpzToString(mpz_srcptr z, uint32_t base);

  /** The value. */
  mpz_t d_value;
};

struct IntegerHashFunction
{
  size_t operator()(const Integer& i) const { return i.hash(); }
};

/** Writes the value in base 10. */
std::ostream& operator<<(std::ostream& os, const Integer& i);

}  // namespace quzo::internal

#endif
