/* Arbitrary-precision rational numbers: the out-of-line operations. */
#include "util/rational.h"

#include <ostream>
#include <stdexcept>

namespace quzo::internal
{

namespace
{

/** Reads `s` into `q` and canonicalises; false on any failure. */
bool setFromText(mpq_t q, const char* s, size_t len, uint32_t base)
{
  if ((base != 0 && (base < 2 || base > 62)) ||
      std::char_traits<char>::length(s) != len ||
      mpq_set_str(q, s, static_cast<int>(base)) != 0 ||
      mpz_sgn(mpq_denref(q)) == 0)
  {
    return false;
  }
  mpq_canonicalize(q);
  return true;
}

}  // namespace

Rational::Rational(const Integer& n, const Integer& d)
{
  if (d.isZero())
  {
    throw std::invalid_argument("Rational: zero denominator");
  }
  mpq_init(d_value);
  mpz_set(mpq_numref(d_value), n.d_value);
  mpz_set(mpq_denref(d_value), d.d_value);
  mpq_canonicalize(d_value);
}

Rational::Rational(const char* s, uint32_t base)
{
  mpq_init(d_value);
  if (s == nullptr ||
      !setFromText(d_value, s, std::char_traits<char>::length(s), base))
  {
    mpq_clear(d_value);
    throw std::invalid_argument("mpq_set_str");
  }
}

Rational::Rational(const std::string& s, uint32_t base)
{
  mpq_init(d_value);
  if (!setFromText(d_value, s.c_str(), s.size(), base))
  {
    mpq_clear(d_value);
    throw std::invalid_argument("mpq_set_str");
  }
}

Rational::Rational(mpq_srcptr q)
{
  if (mpz_sgn(mpq_denref(q)) == 0)
  {
    throw std::invalid_argument("Rational: zero denominator");
  }
  mpq_init(d_value);
  mpq_set(d_value, q);
  mpq_canonicalize(d_value);
}

Rational Rational::parseDecimal(const std::string& s)
{
  size_t dot = s.find('.');
  if (dot == std::string::npos)
  {
    return Rational(s, 10);
  }
  std::string digits = s.substr(0, dot) + s.substr(dot + 1);
  size_t fractionDigits = s.size() - dot - 1;
  if (fractionDigits > 0xffffffffUL)
  {
    throw std::invalid_argument("mpz_set_str");
  }
  Integer numerator(digits, 10);
  Integer denominator = Integer(10).pow(static_cast<uint32_t>(fractionDigits));
  return Rational(numerator, denominator);
}

int Rational::absCmp(const Rational& y) const
{
  // Read-only views of the absolute values share the limbs of the operands.
  mpz_t nx, ny;
  mpz_roinit_n(nx, mpz_limbs_read(mpq_numref(d_value)),
               static_cast<mp_size_t>(mpz_size(mpq_numref(d_value))));
  mpz_roinit_n(ny, mpz_limbs_read(mpq_numref(y.d_value)),
               static_cast<mp_size_t>(mpz_size(mpq_numref(y.d_value))));
  mpq_t ax, ay;
  *mpq_numref(ax) = *nx;
  *mpq_denref(ax) = *mpq_denref(d_value);
  *mpq_numref(ay) = *ny;
  *mpq_denref(ay) = *mpq_denref(y.d_value);
  int c = mpq_cmp(ax, ay);
  return (c > 0) - (c < 0);
}

void Rational::checkDivisor(const Rational& y)
{
  if (y.isZero())
  {
    throw std::invalid_argument("Rational: division by zero");
  }
}

std::string Rational::toString(uint32_t base) const
{
  std::string s = Integer::mpzToString(mpq_numref(d_value), base);
  if (!isIntegral())
  {
    s += '/';
    s += Integer::mpzToString(mpq_denref(d_value), base);
  }
  return s;
}

std::ostream& operator<<(std::ostream& os, const Rational& r)
{
  return os << r.toString();
}

}  // namespace quzo::internal
