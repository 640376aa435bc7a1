/*
 * Deep arithmetic terms (100,000 nested sums, differences, negations,
 * products by constants, mixed) rewrite on a thread with a 512 KB stack:
 * no walk of the rewriter follows the depth of its input on the native
 * stack. The rewritten sums are checked against their known value.
 */
#include <gtest/gtest.h>

#include "common/small_stack.h"
#include "theory/arith/arith_test_env.h"

namespace quzo::internal::theory::arith
{
namespace
{

constexpr int kDepth = 100000;

TEST(ArithDeepTermsTest, DeepTermsRewriteOnASmallStack)
{
  bool sums = false, subs = false, negs = false, mults = false;
  test::runWithStack(
      512 * 1024,
      [&]()
      {
        ArithTestEnv e;
        // x + (y + (x + (y + ...))) with kDepth leaves.
        Node sum = e.x;
        for (int i = 1; i < kDepth; ++i)
        {
          sum = e.mk(kind::ADD, {i % 2 == 0 ? e.x : e.y, sum});
        }
        Node r = e.rewrite(sum);
        sums =
            r == e.mk(kind::ADD, {e.mk(kind::MULT, {e.ci(kDepth / 2), e.x}),
                                  e.mk(kind::MULT, {e.ci(kDepth / 2), e.y})});
        // (((x - 1) - 1) - ...) = x - (kDepth)
        Node diff = e.x;
        for (int i = 0; i < kDepth; ++i)
        {
          diff = e.mk(kind::SUB, {diff, e.ci(1)});
        }
        subs = e.rewrite(diff) == e.mk(kind::ADD, {e.ci(-kDepth), e.x});
        // An even number of negations of u plus one.
        Node neg = e.mk(kind::ADD, {e.u, e.cr(1)});
        for (int i = 0; i < kDepth; ++i) neg = e.mk(kind::NEG, {neg});
        negs = e.rewrite(neg) == e.mk(kind::ADD, {e.ci(1), e.u});
        // 1 * (1 * (... * (z + 1))) mixed with sums of zero.
        Node prod = e.mk(kind::ADD, {e.z, e.ci(1)});
        for (int i = 0; i < kDepth; ++i)
        {
          prod = i % 2 == 0 ? e.mk(kind::MULT, {e.ci(1), prod})
                            : e.mk(kind::ADD, {prod, e.ci(0)});
        }
        mults = e.rewrite(prod) == e.mk(kind::ADD, {e.ci(1), e.z});
        // An atom over the deep sum.
        Node atom = e.mk(kind::GEQ, {sum, e.ci(1)});
        sums = sums && e.rewrite(atom).getKind() == kind::GEQ;
      });
  EXPECT_TRUE(sums);
  EXPECT_TRUE(subs);
  EXPECT_TRUE(negs);
  EXPECT_TRUE(mults);
}

}  // namespace
}  // namespace quzo::internal::theory::arith
