/*
 * The borders of an entering variable: the points where moving it makes a
 * variable meet a bound, collected in two heaps (increasing and decreasing
 * moves) and walked nearest first by the update selection of the linear
 * equality module (LinearEqualityModule::chooseUpdate).
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__UPDATE_SELECTION_H
#define QUZO__THEORY__ARITH__LINEAR__UPDATE_SELECTION_H

#include <iosfwd>
#include <vector>

#include "theory/arith/delta_rational.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/tableau.h"

namespace quzo::internal::theory::arith::linear
{

/** One point where the entering variable meets a bound. */
struct Border
{
  Border(ConstraintP bound, const DeltaRational& diff, bool areFixing,
         const MatrixEntry* entry, bool upperbound)
      : d_bound(bound),
        d_diff(diff),
        d_areFixing(areFixing),
        d_entry(entry),
        d_upperbound(upperbound)
  {
  }

  /** The bound that is met; never null. */
  ConstraintP d_bound;
  /** The signed change of the entering variable at which it is met. */
  DeltaRational d_diff;
  /** Reaching the point repairs a violated bound (else moving past it
   * breaks a bound that holds). */
  bool d_areFixing;
  /** The entry through which the bounded basic variable depends on the
   * entering variable; null for the entering variable's own bound. */
  const MatrixEntry* d_entry;
  bool d_upperbound;

  bool ownBorder() const { return d_entry == nullptr; }
  bool isZero() const { return d_diff.sgn() == 0; }
  const Rational& getCoefficient() const { return d_entry->getCoefficient(); }
  void print(std::ostream& out) const;
};
std::ostream& operator<<(std::ostream& out, const Border& b);

/** The borders of one direction, popped nearest first. */
class BorderHeap
{
 public:
  explicit BorderHeap(int dir) : d_dir(dir) {}

  void push(const Border& b);
  /** Forgets every border and both counts. */
  void clear();
  /** Arranges the borders as a heap, nearest on top. */
  void make();
  /** Moves the top behind the heap's end. */
  void pop();
  /** Removes every border whose diff is not zero. */
  void dropNonZeroes();

  const Border& top() const { return d_borders[d_heapBegin]; }
  bool empty() const { return d_heapBegin == d_heapEnd; }
  bool bordersEmpty() const { return d_borders.empty(); }
  int direction() const { return d_dir; }
  int possibleFixes() const { return d_possibleFixes; }
  int numZeroes() const { return d_numZeroes; }
  /** The popped borders from the heap's end on. */
  std::vector<Border>::const_iterator poppedBegin() const
  {
    return d_borders.begin() + d_heapEnd;
  }
  std::vector<Border>::const_iterator poppedEnd() const
  {
    return d_borders.end();
  }

 private:
  /** The heap order: true when a sinks below b. */
  bool sinks(const Border& a, const Border& b) const
  {
    return d_dir > 0 ? a.d_diff > b.d_diff : a.d_diff < b.d_diff;
  }

  int d_dir;
  std::vector<Border> d_borders;
  size_t d_heapBegin = 0;
  size_t d_heapEnd = 0;
  int d_possibleFixes = 0;
  int d_numZeroes = 0;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
