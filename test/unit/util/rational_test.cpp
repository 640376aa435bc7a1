/* Rational: canonical form, text, floor/ceiling, comparison and hashing. */
#include "util/rational.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>
#include <sstream>
#include <stdexcept>

namespace quzo::internal
{

namespace
{

Rational Q(long n, long d)
{
  return Rational(Integer(n), Integer(d));
}

TEST(Rational, IsAlwaysCanonical)
{
  Rational r = Q(4, -6);
  EXPECT_EQ(r.getNumerator(), -2);
  EXPECT_EQ(r.getDenominator(), 3);
  EXPECT_EQ(Q(0, -5).getDenominator(), 1);
  EXPECT_TRUE(Q(10, 5).isIntegral());
  EXPECT_EQ(Q(10, 5), 2);
  EXPECT_EQ(Q(1, 3) + Q(1, 6), Q(1, 2));
  EXPECT_EQ((Q(1, 3) + Q(2, 3)).getDenominator(), 1);
  EXPECT_THROW(Q(1, 0), std::invalid_argument);
  EXPECT_EQ(Rational(Integer(7)).getDenominator(), 1);
  EXPECT_EQ(Rational(-3), Q(-3, 1));
  EXPECT_EQ(Rational(4294967295u).getNumerator(), Integer(4294967295u));
}

TEST(Rational, ParsesFractionsAndRejectsBadText)
{
  struct Case
  {
    const char* text;
    uint32_t base;
    const char* expected;
  };
  const Case good[] = {
      {"1/1", 10, "1"},     {"1/2", 10, "1/2"}, {"0/1", 10, "0"},
      {"-4/6", 10, "-2/3"}, {"5", 10, "5"},     {"a/f", 16, "2/3"},
      {"0/-3", 10, "0"},
  };
  for (const Case& c : good)
  {
    EXPECT_EQ(Rational(c.text, c.base).toString(), c.expected) << c.text;
  }
  const char* bad[] = {"", "1/0", "0/0", "a", "1/", "/2", "1/2/3", "1.5"};
  for (const char* text : bad)
  {
    try
    {
      Rational r(text, 10);
      ADD_FAILURE() << "accepted '" << text << "'";
    }
    catch (const std::invalid_argument& e)
    {
      EXPECT_STREQ(e.what(), "mpq_set_str");
    }
  }
  EXPECT_THROW(Rational("1", 63), std::invalid_argument);
  EXPECT_THROW(Rational(std::string("1\0"
                                    "2",
                                    3)),
               std::invalid_argument);
}

TEST(Rational, ParsesDecimals)
{
  struct Case
  {
    const char* text;
    const char* expected;
  };
  const Case good[] = {
      {"1.5", "3/2"}, {"-0.25", "-1/4"}, {".5", "1/2"},   {"5.", "5"},
      {"007", "7"},   {"1/2", "1/2"},    {"2.50", "5/2"}, {"0.000", "0"},
  };
  for (const Case& c : good)
  {
    EXPECT_EQ(Rational::parseDecimal(c.text).toString(), c.expected) << c.text;
  }
  struct Bad
  {
    const char* text;
    const char* message;
  };
  const Bad bad[] = {
      {"1.2.3", "mpz_set_str"}, {".", "mpz_set_str"},
      {"1.0/2", "mpz_set_str"}, {"abc", "mpq_set_str"},
      {"1e5", "mpq_set_str"},   {"", "mpq_set_str"},
  };
  for (const Bad& b : bad)
  {
    try
    {
      Rational::parseDecimal(b.text);
      ADD_FAILURE() << "accepted '" << b.text << "'";
    }
    catch (const std::invalid_argument& e)
    {
      EXPECT_STREQ(e.what(), b.message) << b.text;
    }
  }
}

TEST(Rational, FloorAndCeilingRoundTowardTheirInfinities)
{
  struct Case
  {
    long n, d, floor, ceiling;
  };
  const Case cases[] = {
      {7, 2, 3, 4}, {-7, 2, -4, -3}, {6, 3, 2, 2}, {-1, 3, -1, 0}, {0, 1, 0, 0},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Q(c.n, c.d).floor(), c.floor) << c.n << "/" << c.d;
    EXPECT_EQ(Q(c.n, c.d).ceiling(), c.ceiling) << c.n << "/" << c.d;
  }
}

TEST(Rational, Arithmetic)
{
  EXPECT_EQ(Q(1, 2) - Q(3, 4), Q(-1, 4));
  EXPECT_EQ(Q(2, 3) * Q(-9, 4), Q(-3, 2));
  EXPECT_EQ(Q(2, 3) / Q(-4, 9), Q(-3, 2));
  EXPECT_EQ(-Q(2, 3), Q(-2, 3));
  EXPECT_EQ(Q(-2, 3).abs(), Q(2, 3));
  EXPECT_EQ(Q(-2, 3).inverse(), Q(-3, 2));
  EXPECT_THROW(Q(1, 2) / Rational(), std::invalid_argument);
  EXPECT_THROW(Rational().inverse(), std::invalid_argument);
  Rational acc;
  acc += Q(1, 2);
  acc -= Q(1, 3);
  acc *= 6;
  EXPECT_EQ(acc, 1);
  acc /= Q(1, 5);
  EXPECT_EQ(acc, 5);
  EXPECT_THROW(acc /= Rational(), std::invalid_argument);
  Rational x = Q(1, 7);
  Rational y = std::move(x) + Q(1, 7);
  EXPECT_EQ(y, Q(2, 7));
  EXPECT_TRUE(x.isZero());  // NOLINT: the moved-from state is specified
}

TEST(Rational, Comparisons)
{
  EXPECT_EQ(Q(1, 3).cmp(Q(1, 2)), -1);
  EXPECT_EQ(Q(1, 2).cmp(Q(2, 4)), 0);
  EXPECT_EQ(Q(-5, 2).absCmp(Q(2, 1)), 1);
  EXPECT_EQ(Q(-1, 2).absCmp(Q(1, 2)), 0);
  EXPECT_EQ(Q(-1, 3).absCmp(Q(-1, 2)), -1);
  EXPECT_EQ(Rational().absCmp(Q(-1, 2)), -1);
  EXPECT_TRUE(Q(1, 2) < 1);
  EXPECT_TRUE(Q(-1, 2) > -1);
  EXPECT_TRUE(Q(-1, 1).isNegativeOne());
  EXPECT_TRUE(Q(3, 3).isOne());
  EXPECT_EQ(Q(-1, 2).sgn(), -1);
  EXPECT_TRUE(Q(3, 2) >= Q(3, 2));
  EXPECT_TRUE(Q(3, 2) != 1u);
}

TEST(Rational, TextAndHash)
{
  std::ostringstream os;
  os << Q(-10, 4) << " " << Q(8, 4);
  EXPECT_EQ(os.str(), "-5/2 2");
  EXPECT_EQ(Q(255, 16).toString(16), "ff/10");
  EXPECT_THROW(Q(1, 2).toString(63), std::logic_error);
  EXPECT_EQ(Q(1, 2).hash(), 1u ^ 2u);
  EXPECT_EQ(Rational().hash(), 1u);
  EXPECT_EQ(Q(-3, 5).hash(), Q(3, 5).hash());
  EXPECT_EQ(Q(1, 2).getNumeratorLength(), 1u);
  EXPECT_EQ(Q(1, 256).getDenominatorLength(), 9u);
  EXPECT_DOUBLE_EQ(Q(-1, 4).getDouble(), -0.25);
}

TEST(Rational, RandomisedAgainstCrossMultiplication)
{
  std::mt19937_64 rng(77);
  auto draw = [&rng]()
  { return static_cast<int64_t>(rng() % 2000001) - 1000000; };
  for (int i = 0; i < 3000; ++i)
  {
    int64_t a = draw(), b = draw(), c = draw(), d = draw();
    if (b == 0 || d == 0) continue;
    Rational x = Q(a, b), y = Q(c, d);
    // a/b ? c/d  <=>  a*d*b*d ? c*b*b*d, with b*d squared positive.
    __int128 lhs = static_cast<__int128>(a) * d * b * d;
    __int128 rhs = static_cast<__int128>(c) * b * b * d;
    ASSERT_EQ(x.cmp(y), (lhs > rhs) - (lhs < rhs));
    ASSERT_EQ(x + y, Q(a * d + c * b, b * d));
    ASSERT_EQ(x * y, Q(a * c, b * d));
    Integer fl = x.floor();
    ASSERT_TRUE(Rational(fl) <= x && x < Rational(fl + 1));
  }
}


/* Values at the border of the machine-integer form (parts near 2^63) and
 * beyond it, computed both ways: every operation must give GMP's result,
 * and equal values must have equal hashes whichever path made them. */
class Reference
{
 public:
  explicit Reference(const Rational& r)
  {
    mpq_init(d_q);
    std::string s = r.toString();
    mpq_set_str(d_q, s.c_str(), 10);
  }
  ~Reference() { mpq_clear(d_q); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  mpq_ptr get() { return d_q; }

 private:
  mpq_t d_q;
};

Rational fromMpq(mpq_srcptr q) { return Rational(q); }

TEST(Rational, MachineAndLargeFormsAgreeWithGmp)
{
  const Integer two63 = Integer(1).timesPow2(63);
  std::vector<Integer> parts = {Integer(0),
                                Integer(1),
                                Integer(2),
                                Integer(3),
                                Integer(6),
                                Integer(7),
                                Integer(1).timesPow2(31),
                                Integer(1).timesPow2(32) + 1,
                                Integer(1).timesPow2(62),
                                two63 - 2,
                                two63 - 1,
                                two63,
                                two63 + 1,
                                Integer(1).timesPow2(64) - 1,
                                Integer(1).timesPow2(64),
                                Integer(1).timesPow2(127) + 5};
  std::mt19937_64 rng(20261218);
  auto pick = [&]()
  {
    Integer n = parts[rng() % parts.size()];
    if (rng() % 3 == 0) n = n + Integer(static_cast<int64_t>(rng() % 7) - 3);
    if (rng() % 4 == 0) n = n * Integer(static_cast<int64_t>(rng() % 5) + 1);
    Integer d = parts[1 + rng() % (parts.size() - 1)];
    if (rng() % 2 == 0) d = Integer(static_cast<int64_t>(rng() % 12) + 1);
    if (rng() % 2 == 0) n = -n;
    return Rational(n, d);
  };
  for (int i = 0; i < 20000; ++i)
  {
    Rational x = pick(), y = pick();
    Reference rx(x), ry(y);
    mpq_t r;
    mpq_init(r);
    auto same = [&](const Rational& got, const char* op)
    {
      Rational want = fromMpq(r);
      ASSERT_EQ(got.toString(), want.toString())
          << x << " " << op << " " << y;
      ASSERT_EQ(got, want);
      ASSERT_EQ(got.hash(), want.hash());
      ASSERT_EQ(got.getNumerator(), Integer(mpq_numref(r)));
      ASSERT_EQ(got.getDenominator(), Integer(mpq_denref(r)));
      ASSERT_EQ(got.getNumeratorLength(), mpz_sizeinbase(mpq_numref(r), 2));
      ASSERT_EQ(got.getDenominatorLength(), mpz_sizeinbase(mpq_denref(r), 2));
      ASSERT_EQ(got.sgn(), mpq_sgn(r));
      ASSERT_EQ(got.isIntegral(), mpz_cmp_ui(mpq_denref(r), 1) == 0);
    };
    mpq_add(r, rx.get(), ry.get());
    same(x + y, "+");
    mpq_sub(r, rx.get(), ry.get());
    same(x - y, "-");
    Rational acc = x;
    acc -= y;
    same(acc, "-=");
    mpq_mul(r, rx.get(), ry.get());
    same(x * y, "*");
    if (!y.isZero())
    {
      mpq_div(r, rx.get(), ry.get());
      same(x / y, "/");
      mpq_inv(r, ry.get());
      same(y.inverse(), "inverse");
    }
    mpq_neg(r, rx.get());
    same(-x, "neg");
    mpq_abs(r, rx.get());
    same(x.abs(), "abs");
    int c = mpq_cmp(rx.get(), ry.get());
    ASSERT_EQ(x.cmp(y), (c > 0) - (c < 0)) << x << " ? " << y;
    ASSERT_EQ(x < y, c < 0);
    ASSERT_EQ(x == y, c == 0);
    mpq_t ax, ay;
    mpq_init(ax);
    mpq_init(ay);
    mpq_abs(ax, rx.get());
    mpq_abs(ay, ry.get());
    int ac = mpq_cmp(ax, ay);
    ASSERT_EQ(x.absCmp(y), (ac > 0) - (ac < 0));
    mpq_clear(ax);
    mpq_clear(ay);
    mpz_fdiv_q(mpq_numref(r),
               mpq_numref(rx.get()), mpq_denref(rx.get()));
    ASSERT_EQ(x.floor(), Integer(mpq_numref(r)));
    mpz_cdiv_q(mpq_numref(r), mpq_numref(rx.get()), mpq_denref(rx.get()));
    ASSERT_EQ(x.ceiling(), Integer(mpq_numref(r)));
    ASSERT_EQ(x.getDouble(), mpq_get_d(rx.get()));
    // Comparison with machine integers on both forms.
    ASSERT_EQ(x == int64_t{1}, mpq_cmp_si(rx.get(), 1, 1) == 0);
    ASSERT_EQ(x < int64_t{-2}, mpq_cmp_si(rx.get(), -2, 1) < 0);
    mpq_clear(r);
  }
}

TEST(Rational, SmallestMachineIntegerAndOverflowingResults)
{
  const int64_t mn = INT64_MIN;
  const int64_t mx = INT64_MAX;
  Rational a(mn);
  EXPECT_EQ(a.toString(), "-9223372036854775808");
  EXPECT_EQ((-a).toString(), "9223372036854775808");
  EXPECT_EQ(Rational(mx) + Rational(1), -a);
  EXPECT_EQ((Rational(mx) + Rational(1) - Rational(1)).hash(), Rational(mx).hash());
  EXPECT_EQ(Rational(mx) * Rational(mx) / Rational(mx), Rational(mx));
  EXPECT_EQ(Rational(uint64_t{18446744073709551615u}).toString(),
            "18446744073709551615");
  EXPECT_EQ(a + Rational(1), Rational(mn + 1));
  EXPECT_TRUE((a + Rational(1)).hash() == Rational(mn + 1).hash());
  Rational third = Q(1, 3);
  Rational big = Rational(Integer(1), Integer(1).timesPow2(70));
  EXPECT_EQ(big * Rational(Integer(1).timesPow2(70)) * third, third);
  EXPECT_LT(a, Rational(mn + 1));
  EXPECT_EQ(a.floor(), Integer(mn));
  EXPECT_EQ(a == mn, true);
  const uint64_t umax = 18446744073709551615u;
  EXPECT_TRUE(Rational(mx) < umax);
  EXPECT_TRUE(Rational(umax) == umax);
  EXPECT_TRUE(Q(-1, 2) < uint64_t{0});
}

}  // namespace
}  // namespace quzo::internal
