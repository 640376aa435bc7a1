/* Arbitrary-precision rational numbers: the out-of-line operations. */
#include "util/rational.h"

#include <ostream>
#include <climits>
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

/* A read-only GMP view: the large form's own value, or a temporary copy of
 * the small form. */
class Rational::MpqView
{
 public:
  explicit MpqView(const Rational& r)
  {
    if (r.d_big != nullptr)
    {
      d_ptr = r.d_big;
      return;
    }
    mpq_init(d_tmp);
    mpz_set_si(mpq_numref(d_tmp), static_cast<long>(r.d_num));
    mpz_set_si(mpq_denref(d_tmp), static_cast<long>(r.d_den));
    d_ptr = d_tmp;
  }
  ~MpqView()
  {
    if (d_ptr == d_tmp) mpq_clear(d_tmp);
  }
  MpqView(const MpqView&) = delete;
  MpqView& operator=(const MpqView&) = delete;
  mpq_srcptr get() const { return d_ptr; }

 private:
  mpq_t d_tmp;
  mpq_srcptr d_ptr;
};

namespace
{

bool fitsSmall(mpz_srcptr z)
{
  return mpz_fits_slong_p(z) != 0 && mpz_cmp_si(z, LONG_MIN) != 0;
}

}  // namespace

void Rational::takeMpq(mpq_ptr q)
{
  if (fitsSmall(mpq_numref(q)) && fitsSmall(mpq_denref(q)))
  {
    if (d_big != nullptr) freeBig();
    d_num = mpz_get_si(mpq_numref(q));
    d_den = mpz_get_si(mpq_denref(q));
    mpq_clear(q);
    return;
  }
  if (d_big == nullptr)
  {
    d_big = new __mpq_struct;
    mpq_init(d_big);
  }
  mpq_swap(d_big, q);
  mpq_clear(q);
}

void Rational::copyBig(const Rational& o)
{
  if (d_big == nullptr)
  {
    d_big = new __mpq_struct;
    mpq_init(d_big);
  }
  mpq_set(d_big, o.d_big);
}

void Rational::freeBig()
{
  mpq_clear(d_big);
  delete d_big;
  d_big = nullptr;
  d_num = 0;
  d_den = 1;
}

void Rational::slowArith(const Rational& y, char op)
{
  mpq_t r;
  mpq_init(r);
  {
    MpqView a(*this);
    MpqView b(y);
    switch (op)
    {
      case '+': mpq_add(r, a.get(), b.get()); break;
      case '-': mpq_sub(r, a.get(), b.get()); break;
      case '*': mpq_mul(r, a.get(), b.get()); break;
      default: mpq_div(r, a.get(), b.get()); break;
    }
  }
  takeMpq(r);
}

int Rational::slowCmp(const Rational& y) const
{
  MpqView a(*this);
  MpqView b(y);
  return mpq_cmp(a.get(), b.get());
}

Rational::Rational(const Integer& n)
{
  if (fitsSmall(n.d_value))
  {
    d_num = mpz_get_si(n.d_value);
    return;
  }
  mpq_t q;
  mpq_init(q);
  mpz_set(mpq_numref(q), n.d_value);
  takeMpq(q);
}

Rational::Rational(const Integer& n, const Integer& d)
{
  if (d.isZero())
  {
    throw std::invalid_argument("Rational: zero denominator");
  }
  mpq_t q;
  mpq_init(q);
  mpz_set(mpq_numref(q), n.d_value);
  mpz_set(mpq_denref(q), d.d_value);
  mpq_canonicalize(q);
  takeMpq(q);
}

Rational::Rational(const char* s, uint32_t base)
{
  mpq_t q;
  mpq_init(q);
  if (s == nullptr ||
      !setFromText(q, s, std::char_traits<char>::length(s), base))
  {
    mpq_clear(q);
    throw std::invalid_argument("mpq_set_str");
  }
  takeMpq(q);
}

Rational::Rational(const std::string& s, uint32_t base)
{
  mpq_t q;
  mpq_init(q);
  if (!setFromText(q, s.c_str(), s.size(), base))
  {
    mpq_clear(q);
    throw std::invalid_argument("mpq_set_str");
  }
  takeMpq(q);
}

Rational::Rational(mpq_srcptr src)
{
  if (mpz_sgn(mpq_denref(src)) == 0)
  {
    throw std::invalid_argument("Rational: zero denominator");
  }
  mpq_t q;
  mpq_init(q);
  mpq_set(q, src);
  mpq_canonicalize(q);
  takeMpq(q);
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

Integer Rational::getNumerator() const
{
  return d_big == nullptr ? Integer(d_num) : Integer(mpq_numref(d_big));
}

Integer Rational::getDenominator() const
{
  return d_big == nullptr ? Integer(d_den) : Integer(mpq_denref(d_big));
}

Integer Rational::floor() const
{
  if (d_big == nullptr)
  {
    int64_t q = d_num / d_den;
    if (d_num % d_den != 0 && d_num < 0) --q;
    return Integer(q);
  }
  Integer q;
  mpz_fdiv_q(q.d_value, mpq_numref(d_big), mpq_denref(d_big));
  return q;
}

Integer Rational::ceiling() const
{
  if (d_big == nullptr)
  {
    int64_t q = d_num / d_den;
    if (d_num % d_den != 0 && d_num > 0) ++q;
    return Integer(q);
  }
  Integer q;
  mpz_cdiv_q(q.d_value, mpq_numref(d_big), mpq_denref(d_big));
  return q;
}

double Rational::getDouble() const
{
  MpqView v(*this);
  return mpq_get_d(v.get());
}

int Rational::absCmp(const Rational& y) const
{
  if (d_big == nullptr && y.d_big == nullptr)
  {
    unsigned __int128 l = static_cast<unsigned __int128>(absOf(d_num)) *
                          static_cast<uint64_t>(y.d_den);
    unsigned __int128 r = static_cast<unsigned __int128>(absOf(y.d_num)) *
                          static_cast<uint64_t>(d_den);
    return (l > r) - (l < r);
  }
  MpqView a(*this);
  MpqView b(y);
  mpq_t ax, ay;
  mpq_init(ax);
  mpq_init(ay);
  mpq_abs(ax, a.get());
  mpq_abs(ay, b.get());
  int c = mpq_cmp(ax, ay);
  mpq_clear(ax);
  mpq_clear(ay);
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
  if (d_big == nullptr && base == 10)
  {
    std::string s = std::to_string(d_num);
    if (d_den != 1)
    {
      s += '/';
      s += std::to_string(d_den);
    }
    return s;
  }
  MpqView v(*this);
  std::string s = Integer::mpzToString(mpq_numref(v.get()), base);
  if (!isIntegral())
  {
    s += '/';
    s += Integer::mpzToString(mpq_denref(v.get()), base);
  }
  return s;
}

std::ostream& operator<<(std::ostream& os, const Rational& r)
{
  return os << r.toString();
}

}  // namespace quzo::internal
