/* The per-thread generator: fixed sequences from fixed seeds, and draws. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>
#include <vector>

#include "util/random.h"

namespace quzo::internal
{
namespace
{

// Expected values computed independently from the xorshift64* definition.
TEST(Random, SequencesFromFixedSeeds)
{
  struct Case
  {
    uint64_t seed;
    uint64_t first[4];
  };
  const Case cases[] = {
      {0,
       {0xf92cc9e5c6000000, 0x8ff484d8fd1eaee3, 0x346c95f3326fabc6,
        0xc556cc9c37c5f2c0}},
      {1,
       {0x47e4ce4b896cdd1d, 0xabcfa6a8e079651d, 0xb9d10d8feb731f57,
        0x4db418a0bb1b019d}},
      {42,
       {0x56ce4ab7719ba3a0, 0xc841eb53ebbb2dda, 0xca466be0c9980276,
        0xf1acc7334a7b70df}},
  };
  for (const Case& c : cases)
  {
    Random r(c.seed);
    for (uint64_t expected : c.first) EXPECT_EQ(r(), expected) << c.seed;
  }
}

TEST(Random, SeedZeroBecomesAllOnesAndSetSeedRestarts)
{
  Random r(0);
  EXPECT_EQ(r.getSeed(), ~uint64_t{0});
  uint64_t a = r(), b = r();
  r.setSeed(0);
  EXPECT_EQ(r(), a);
  EXPECT_EQ(r(), b);
  r.setSeed(~uint64_t{0});
  EXPECT_EQ(r(), a);
}

TEST(Random, Draws)
{
  Random r(7);
  std::vector<uint64_t> picks;
  for (int i = 0; i < 6; ++i) picks.push_back(r.pick(3, 9));
  EXPECT_EQ(picks, (std::vector<uint64_t>{7, 5, 5, 3, 4, 8}));
  EXPECT_EQ(r.pick(5, 5), 5u);
  // The full range has no span to reduce by; it must not divide by zero.
  r.pick(0, ~uint64_t{0});

  r.setSeed(7);
  std::vector<bool> coins;
  for (int i = 0; i < 8; ++i) coins.push_back(r.pickWithProb(0.5));
  EXPECT_EQ(coins, (std::vector<bool>{false, true, true, false, true, true,
                                      true, false}));
  for (int i = 0; i < 100; ++i)
  {
    EXPECT_FALSE(r.pickWithProb(0.0));
    EXPECT_FALSE(r.pickWithProb(-3.0));
    EXPECT_FALSE(r.pickWithProb(std::nan("")));
    EXPECT_TRUE(r.pickWithProb(1.0));
    EXPECT_TRUE(r.pickWithProb(7.0));
    double u = r.pickUniform(-2.0, 3.0);
    EXPECT_GE(u, -2.0);
    EXPECT_LE(u, 3.0);
  }
}

TEST(Random, ShuffleIsReproducible)
{
  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  Random r1(99), r2(99);
  std::shuffle(a.begin(), a.end(), r1);
  std::shuffle(b.begin(), b.end(), r2);
  EXPECT_EQ(a, b);
}

TEST(Random, OneGeneratorPerThread)
{
  Random::getRandom().setSeed(5);
  uint64_t mine = Random::getRandom()();
  uint64_t other = 0;
  uint64_t otherSeed = 0;
  std::thread t(
      [&]
      {
        otherSeed = Random::getRandom().getSeed();
        other = Random::getRandom()();
      });
  t.join();
  EXPECT_EQ(otherSeed, ~uint64_t{0});
  EXPECT_EQ(other, 0xf92cc9e5c6000000u);
  EXPECT_EQ(mine, Random(5)());
}

}  // namespace
}  // namespace quzo::internal
