/*
 * The integer and rational enumerators: their fixed sequences, through the
 * factory, duplicates that advance independently, and on a long prefix
 * every rational in lowest terms exactly once.
 */
#include <gtest/gtest.h>

#include <set>

#include "expr/node_manager.h"
#include "theory/arith/type_enumerator.h"

namespace quzo::internal::theory::arith
{
namespace
{

Rational q(int64_t n, int64_t d = 1)
{
  return Rational(Integer(n), Integer(d));
}

TEST(ArithTypeEnumeratorTest, IntegerSequence)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeEnumerator te(nm->integerType());
  ASSERT_NE(dynamic_cast<IntegerEnumerator*>(te.getEnumerator()), nullptr);
  const int64_t expected[] = {0, 1, -1, 2, -2, 3, -3, 4, -4};
  for (int64_t v : expected)
  {
    EXPECT_FALSE(te.isFinished());
    EXPECT_EQ(*te, nm->mkConstInt(Rational(v)));
    ++te;
  }
}

TEST(ArithTypeEnumeratorTest, RationalSequenceAndDuplicates)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeEnumerator te(nm->realType());
  ASSERT_NE(dynamic_cast<RationalEnumerator*>(te.getEnumerator()), nullptr);
  const Rational expected[] = {
      q(0),     q(1),    q(-1),    q(2),    q(-2),    q(1, 2),
      q(-1, 2), q(3),    q(-3),    q(1, 3), q(-1, 3), q(4),
      q(-4),    q(3, 2), q(-3, 2), q(2, 3), q(-2, 3), q(1, 4),
      q(-1, 4), q(5),    q(-5),    q(1, 5), q(-1, 5), q(6),
      q(-6),    q(5, 2), q(-5, 2), q(4, 3), q(-4, 3), q(3, 4),
      q(-3, 4), q(2, 5), q(-2, 5), q(1, 6), q(-1, 6), q(7)};
  std::unique_ptr<TypeEnumeratorInterface> dup;
  for (const Rational& r : expected)
  {
    Node v = *te;
    EXPECT_EQ(v.getKind(), kind::CONST_RATIONAL);
    EXPECT_EQ(v.getConst<Rational>(), r);
    if (r == q(-2, 3)) dup.reset(te.getEnumerator()->clone());
    ++te;
  }
  // The duplicate taken at -2/3 continues on its own.
  ASSERT_NE(dup, nullptr);
  ++*dup;
  EXPECT_EQ((**dup).getConst<Rational>(), q(1, 4));
  EXPECT_EQ((*te).getConst<Rational>(), q(-7));
}

TEST(ArithTypeEnumeratorTest, RationalsAppearOnceEach)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeEnumerator te(nm->realType());
  std::set<std::pair<int64_t, int64_t>> seen;
  for (int i = 0; i < 5000; ++i)
  {
    Rational r = (*te).getConst<Rational>();
    EXPECT_TRUE(seen.emplace(r.getNumerator().getSigned64(),
                             r.getDenominator().getSigned64())
                    .second)
        << r;
    ++te;
  }
  // Every fraction with numerator and denominator up to 10 was met.
  for (int64_t n = 1; n <= 10; ++n)
  {
    for (int64_t d = 1; d <= 10; ++d)
    {
      Rational r = q(n, d);
      EXPECT_TRUE(seen.count(
          {r.getNumerator().getSigned64(), r.getDenominator().getSigned64()}))
          << r;
      EXPECT_TRUE(seen.count(
          {-r.getNumerator().getSigned64(), r.getDenominator().getSigned64()}))
          << r;
    }
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith
