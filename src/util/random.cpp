/* The per-thread random generator and its draws. */
#include "util/random.h"

#include <cmath>

#include "support/check.h"

namespace quzo::internal
{

Random& Random::getRandom()
{
  thread_local Random s_random(0);
  return s_random;
}

uint64_t Random::pick(uint64_t from, uint64_t to)
{
  Assert(from <= to) << "empty range";
  if (from >= to) return from;
  uint64_t span = to - from + 1;
  // The whole 64-bit range has no representable span.
  return span == 0 ? (*this)() : from + (*this)() % span;
}

bool Random::pickWithProb(double p)
{
  if (!(p > 0)) return false;
  if (p >= 1) return true;
  return (*this)() % 1000 < static_cast<unsigned>(p * 1000);
}

double Random::pickUniform(double lo, double hi)
{
  double unit = std::ldexp(static_cast<double>((*this)()), -64);
  return lo + (hi - lo) * unit;
}

}  // namespace quzo::internal
