/* Arbitrary-precision integers: the out-of-line operations. */
#include "util/integer.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace quzo::internal
{

namespace
{

constexpr uint64_t kMaxResultBits = Integer::kMaxBits;

void checkDivisor(const Integer& y)
{
  if (y.isZero())
  {
    throw std::invalid_argument("Integer: division by zero");
  }
}

void initFromText(mpz_t value, const char* s, size_t len, uint32_t base)
{
  mpz_init(value);
  // GMP accepts bases 0 and 2 to 62; it stops at a null character, so text
  // with an embedded one is rejected rather than silently cut.
  bool ok = (base == 0 || (base >= 2 && base <= 62)) &&
            std::char_traits<char>::length(s) == len &&
            mpz_set_str(value, s, static_cast<int>(base)) == 0;
  if (!ok)
  {
    mpz_clear(value);
    throw std::invalid_argument("mpz_set_str");
  }
}

}  // namespace

Integer::Integer(const std::string& s, uint32_t base)
{
  initFromText(d_value, s.c_str(), s.size(), base);
}

Integer::Integer(const char* s, uint32_t base)
{
  if (s == nullptr)
  {
    throw std::invalid_argument("mpz_set_str");
  }
  initFromText(d_value, s, std::char_traits<char>::length(s), base);
}

Integer Integer::pow(uint32_t exp) const
{
  // |x|^exp has about exp * log2|x| bits; 0, 1 and -1 stay small.
  if (mpz_cmpabs_ui(d_value, 1) > 0)
  {
    long twos = 0;
    double mantissa = std::fabs(mpz_get_d_2exp(&twos, d_value));
    double bits = double(exp) * (double(twos) + std::log2(mantissa));
    if (bits > double(kMaxResultBits))
    {
      throw std::invalid_argument("Integer::pow: the result is too large");
    }
  }
  Integer r;
  mpz_pow_ui(r.d_value, d_value, exp);
  return r;
}

Integer Integer::timesPow2(uint32_t n) const
{
  if (!isZero() && length() + n > kMaxResultBits)
  {
    throw std::invalid_argument("Integer::timesPow2: the result is too large");
  }
  Integer r;
  mpz_mul_2exp(r.d_value, d_value, n);
  return r;
}

Integer Integer::floorDivideQuotient(const Integer& y) const
{
  checkDivisor(y);
  Integer q;
  mpz_fdiv_q(q.d_value, d_value, y.d_value);
  return q;
}

Integer Integer::floorDivideRemainder(const Integer& y) const
{
  checkDivisor(y);
  Integer r;
  mpz_fdiv_r(r.d_value, d_value, y.d_value);
  return r;
}

void Integer::floorQuotientRemainder(Integer& q, Integer& r, const Integer& x,
                                     const Integer& y)
{
  checkDivisor(y);
  if (&q == &r)
  {
    throw std::invalid_argument(
        "Integer::floorQuotientRemainder: quotient and remainder must be "
        "distinct objects");
  }
  // GMP allows the outputs to alias the inputs.
  mpz_fdiv_qr(q.d_value, r.d_value, x.d_value, y.d_value);
}

Integer Integer::ceilingDivideQuotient(const Integer& y) const
{
  checkDivisor(y);
  Integer q;
  mpz_cdiv_q(q.d_value, d_value, y.d_value);
  return q;
}

Integer Integer::ceilingDivideRemainder(const Integer& y) const
{
  checkDivisor(y);
  Integer r;
  mpz_cdiv_r(r.d_value, d_value, y.d_value);
  return r;
}

Integer Integer::euclidianDivideQuotient(const Integer& y) const
{
  checkDivisor(y);
  // For a positive divisor this is floor division, for a negative one
  // ceiling division; both leave a remainder in [0, |y|).
  Integer q;
  if (y.sgn() > 0)
  {
    mpz_fdiv_q(q.d_value, d_value, y.d_value);
  }
  else
  {
    mpz_cdiv_q(q.d_value, d_value, y.d_value);
  }
  return q;
}

Integer Integer::euclidianDivideRemainder(const Integer& y) const
{
  checkDivisor(y);
  Integer r;
  mpz_mod(r.d_value, d_value, y.d_value);
  return r;
}

void Integer::gcdWithCofactors(Integer& g, Integer& s, Integer& t,
                               const Integer& a, const Integer& b)
{
  if (&g == &s || &g == &t || &s == &t)
  {
    throw std::invalid_argument(
        "Integer::gcdWithCofactors: the outputs must be distinct objects");
  }
  mpz_gcdext(g.d_value, s.d_value, t.d_value, a.d_value, b.d_value);
}

Integer Integer::addModulo(const Integer& b, const Integer& m) const
{
  checkDivisor(m);
  Integer r;
  mpz_add(r.d_value, d_value, b.d_value);
  mpz_mod(r.d_value, r.d_value, m.d_value);
  return r;
}

Integer Integer::multiplyModulo(const Integer& b, const Integer& m) const
{
  checkDivisor(m);
  Integer r;
  mpz_mul(r.d_value, d_value, b.d_value);
  mpz_mod(r.d_value, r.d_value, m.d_value);
  return r;
}

Integer Integer::inverseModulo(const Integer& m) const
{
  if (m.sgn() <= 0)
  {
    throw std::invalid_argument(
        "Integer::inverseModulo: the modulus must be positive");
  }
  if (m.isOne())
  {
    return Integer();
  }
  Integer r;
  if (mpz_invert(r.d_value, d_value, m.d_value) == 0)
  {
    return Integer(-1);
  }
  return r;
}

Integer Integer::setBit(uint32_t i, bool value) const
{
  Integer r(*this);
  if (value)
  {
    mpz_setbit(r.d_value, i);
  }
  else
  {
    mpz_clrbit(r.d_value, i);
  }
  return r;
}

Integer Integer::extractBitRange(uint32_t bitCount, uint32_t low) const
{
  Integer r;
  mpz_fdiv_q_2exp(r.d_value, d_value, low);
  mpz_fdiv_r_2exp(r.d_value, r.d_value, bitCount);
  return r;
}

int32_t Integer::getSignedInt() const
{
  uint32_t low = static_cast<uint32_t>(mpz_getlimbn(d_value, 0));
  int s = mpz_sgn(d_value);
  if (s > 0)
  {
    return static_cast<int32_t>(low & 0x7fffffffU);
  }
  if (s < 0)
  {
    return -1 - static_cast<int32_t>((low - 1) & 0x7fffffffU);
  }
  return 0;
}

std::string Integer::toString(uint32_t base) const
{
  return mpzToString(d_value, base);
}

std::string Integer::mpzToString(mpz_srcptr z, uint32_t base)
{
  if (base > 62)
  {
    throw std::logic_error("Integer::toString: base " + std::to_string(base) +
                           " is above 62");
  }
  int b = base <= 1 ? 10 : static_cast<int>(base);
  // mpz_sizeinbase may exceed the digit count by one; add room for "-".
  std::string s(mpz_sizeinbase(z, b) + 2, '\0');
  mpz_get_str(s.data(), b, z);
  s.resize(std::char_traits<char>::length(s.c_str()));
  return s;
}

std::ostream& operator<<(std::ostream& os, const Integer& i)
{
  return os << i.toString();
}

}  // namespace quzo::internal
