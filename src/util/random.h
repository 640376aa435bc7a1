/*
 * Random: the per-thread pseudo-random generator (xorshift64*, Vigna, "An
 * experimental exploration of Marsaglia's xorshift generators, scrambled",
 * 2016). It is reproducible from its seed, which the solver sets from its
 * seed option; it models UniformRandomBitGenerator for std::shuffle.
 */
#ifndef QUZO__UTIL__RANDOM_H
#define QUZO__UTIL__RANDOM_H

#include <cstdint>
#include <limits>

namespace quzo::internal
{

class Random
{
 public:
  using result_type = uint64_t;

  /** A seed of 0 is replaced by 2^64 - 1, since 0 is a fixed point. */
  explicit Random(uint64_t seed) { setSeed(seed); }

  /** The generator of the calling thread, made with seed 0 on first use. */
  static Random& getRandom();

  /** Sets seed and state to seed (0 becomes 2^64 - 1). */
  void setSeed(uint64_t seed)
  {
    d_seed = seed == 0 ? ~uint64_t{0} : seed;
    d_state = d_seed;
  }
  uint64_t getSeed() const { return d_seed; }

  /** The next number of the sequence. */
  uint64_t operator()()
  {
    d_state ^= d_state >> 12;
    d_state ^= d_state << 25;
    d_state ^= d_state >> 27;
    return d_state * uint64_t{0x2545F4914F6CDD1D};
  }
  static constexpr uint64_t min() { return 0; }
  static constexpr uint64_t max()
  {
    return std::numeric_limits<uint64_t>::max();
  }

  /** A number in [from, to] (from + next mod (to - from + 1)). */
  uint64_t pick(uint64_t from, uint64_t to);
  /**
   * True with probability p, in steps of 1/1000: next mod 1000 is below
   * p * 1000. p is clamped to [0, 1]; NaN counts as 0.
   */
  bool pickWithProb(double p);
  /** A double in [lo, hi]: lo + (hi - lo) * next / 2^64. */
  double pickUniform(double lo, double hi);

 private:
  uint64_t d_seed;
  uint64_t d_state;
};

}  // namespace quzo::internal

#endif
