/* The FNV-1a mixing helpers and the pair hash. */
#include "util/hash.h"

#include <gtest/gtest.h>

namespace quzo::internal
{
namespace
{

TEST(PairHashFunction, IsFnv1aOverTheTwoComponentHashes)
{
  const uint64_t basis = 0xcbf29ce484222325ULL, prime = 0x100000001b3ULL;
  uint64_t expected = (((basis ^ 3) * prime) ^ 5) * prime;
  EXPECT_EQ((PairHashFunction<uint64_t, uint64_t>()({3, 5})), expected);
  EXPECT_NE((PairHashFunction<uint64_t, uint64_t>()({5, 3})), expected);
  EXPECT_EQ(fnv1a::fnv1a_64(3), (basis ^ 3) * prime);
  EXPECT_EQ(fnv1a::fnv1a_64(5, 7), (7 ^ 5) * prime);
}

}  // namespace
}  // namespace quzo::internal
