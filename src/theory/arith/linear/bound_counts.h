/*
 * Per-variable counts of bounds, summed over rows by the linear equality
 * module. For one variable every count is 0 or 1: whether it has a lower
 * (upper) bound, and whether its assignment sits on it. A row sums the
 * counts of its entries, with the lower and upper counts of an entry swapped
 * when its coefficient is negative.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__BOUND_COUNTS_H
#define QUZO__THEORY__ARITH__LINEAR__BOUND_COUNTS_H

#include <cstdint>
#include <iosfwd>

namespace quzo::internal::theory::arith::linear
{

class BoundCounts
{
 public:
  BoundCounts() = default;
  BoundCounts(uint32_t lower, uint32_t upper)
      : d_lowerBoundCount(lower), d_upperBoundCount(upper)
  {
  }

  uint32_t lowerBoundCount() const { return d_lowerBoundCount; }
  uint32_t upperBoundCount() const { return d_upperBoundCount; }
  bool isZero() const { return d_lowerBoundCount == 0 && d_upperBoundCount == 0; }

  bool operator==(const BoundCounts& o) const = default;
  BoundCounts operator+(const BoundCounts& o) const
  {
    return BoundCounts(d_lowerBoundCount + o.d_lowerBoundCount,
                       d_upperBoundCount + o.d_upperBoundCount);
  }
  /** Componentwise difference; sums of differences stay exact modulo 2^32,
   * so a row count brought up to date by differences is exact. */
  BoundCounts operator-(const BoundCounts& o) const
  {
    return BoundCounts(d_lowerBoundCount - o.d_lowerBoundCount,
                       d_upperBoundCount - o.d_upperBoundCount);
  }
  BoundCounts& operator+=(const BoundCounts& o) { return *this = *this + o; }
  BoundCounts& operator-=(const BoundCounts& o) { return *this = *this - o; }
  /** The counts as seen through a coefficient of sign sgn: swapped when sgn
   * is negative, zero when it is 0. */
  BoundCounts multiplyBySgn(int sgn) const
  {
    if (sgn > 0) return *this;
    if (sgn < 0) return BoundCounts(d_upperBoundCount, d_lowerBoundCount);
    return BoundCounts();
  }

 private:
  uint32_t d_lowerBoundCount = 0;
  uint32_t d_upperBoundCount = 0;
};

class BoundsInfo
{
 public:
  BoundsInfo() = default;
  BoundsInfo(BoundCounts atBounds, BoundCounts hasBounds)
      : d_atBounds(atBounds), d_hasBounds(hasBounds)
  {
  }

  BoundCounts atBounds() const { return d_atBounds; }
  BoundCounts hasBounds() const { return d_hasBounds; }

  bool operator==(const BoundsInfo& o) const = default;
  BoundsInfo operator+(const BoundsInfo& o) const
  {
    return BoundsInfo(d_atBounds + o.d_atBounds, d_hasBounds + o.d_hasBounds);
  }
  BoundsInfo operator-(const BoundsInfo& o) const
  {
    return BoundsInfo(d_atBounds - o.d_atBounds, d_hasBounds - o.d_hasBounds);
  }
  BoundsInfo& operator+=(const BoundsInfo& o) { return *this = *this + o; }
  BoundsInfo& operator-=(const BoundsInfo& o) { return *this = *this - o; }
  BoundsInfo multiplyBySgn(int sgn) const
  {
    return BoundsInfo(d_atBounds.multiplyBySgn(sgn),
                      d_hasBounds.multiplyBySgn(sgn));
  }

 private:
  BoundCounts d_atBounds;
  BoundCounts d_hasBounds;
};

/** "[l, u]". */
std::ostream& operator<<(std::ostream& out, const BoundCounts& c);
/** "{at: [l, u], has: [l, u]}". */
std::ostream& operator<<(std::ostream& out, const BoundsInfo& b);

}  // namespace quzo::internal::theory::arith::linear

#endif
