/* The small operator payloads: printed forms, equality and hashes. */
#include <gtest/gtest.h>

#include <sstream>

#include "util/divisible.h"
#include "util/iand.h"
#include "util/indexed_root_predicate.h"
#include "util/regexp.h"

namespace quzo::internal
{
namespace
{

template <class T>
std::string printed(const T& x)
{
  std::ostringstream os;
  os << x;
  return os.str();
}

TEST(IndexPayloads, PrintedForms)
{
  EXPECT_EQ(printed(Divisible(Integer(3))), "divisible-by-3");
  EXPECT_EQ(printed(Divisible(Integer(-4))), "divisible-by--4");
  EXPECT_EQ(printed(IndexedRootPredicate(2)), "k=2");
  EXPECT_EQ(printed(IntAnd(8)), "(_ iand 8)");
  EXPECT_EQ(printed(RegExpRepeat(4)), "4");
  EXPECT_EQ(printed(RegExpLoop(1, 3)), "[1..3]");
  EXPECT_EQ(printed(RegExpLoop(5, 2)), "[5..2]");  // bounds are not checked
}

TEST(IndexPayloads, EqualityAndHashes)
{
  EXPECT_TRUE(Divisible(Integer(3)) == Divisible(Integer(3)));
  EXPECT_TRUE(Divisible(Integer(3)) != Divisible(Integer(-3)));
  EXPECT_EQ(DivisibleHashFunction()(Divisible(Integer(-3))), 3u);
  EXPECT_EQ(
      IndexedRootPredicateHashFunction()(IndexedRootPredicate(0x123456789ULL)),
      0x123456789ULL);
  EXPECT_EQ(IntAndHashFunction()(IntAnd(8)), 8u);
  EXPECT_EQ(RegExpRepeatHashFunction()(RegExpRepeat(4)), 4u);
  EXPECT_EQ(RegExpLoopHashFunction()(RegExpLoop(1, 3)), 4u);
  EXPECT_EQ(RegExpLoopHashFunction()(RegExpLoop(0xffffffffu, 1)),
            0x100000000ULL);
  EXPECT_FALSE(RegExpLoop(1, 3) == RegExpLoop(3, 1));
  EXPECT_TRUE(IntAnd(8) == IntAnd(8));
  EXPECT_TRUE(IndexedRootPredicate(1) == IndexedRootPredicate(1));
  EXPECT_TRUE(RegExpRepeat(2) == RegExpRepeat(2));
}

}  // namespace
}  // namespace quzo::internal
