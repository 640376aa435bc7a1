/*
 * The update selection of the primal simplex procedures: borders of an
 * entering variable, the walk over them nearest first, and the preference
 * between two proposed updates.
 */
#include "theory/arith/linear/update_selection.h"

#include <algorithm>
#include <ostream>

#include "support/check.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/linear_equality.h"
#include "theory/arith/linear/simplex.h"

namespace quzo::internal::theory::arith::linear
{

/* ---- Borders ---- */

void Border::print(std::ostream& out) const
{
  out << "{Border" << ", " << d_bound->getVariable() << ", "
      << d_bound->getValue() << ", " << d_diff << ", " << d_areFixing << ", "
      << d_upperbound;
  if (ownBorder())
  {
    out << ", ownBorder";
  }
  else
  {
    out << ", " << getCoefficient();
  }
  out << ", " << *d_bound << "}";
}

std::ostream& operator<<(std::ostream& out, const Border& b)
{
  b.print(out);
  return out;
}

void BorderHeap::push(const Border& b)
{
  d_borders.push_back(b);
  if (b.d_areFixing) ++d_possibleFixes;
  if (b.isZero()) ++d_numZeroes;
}

void BorderHeap::clear()
{
  d_possibleFixes = 0;
  d_numZeroes = 0;
  d_borders.clear();
  d_heapBegin = d_heapEnd = 0;
}

void BorderHeap::make()
{
  d_heapBegin = 0;
  d_heapEnd = d_borders.size();
  auto cmp = [this](const Border& a, const Border& b) { return sinks(a, b); };
  std::make_heap(d_borders.begin(), d_borders.end(), cmp);
}

void BorderHeap::pop()
{
  Assert(!empty());
  auto cmp = [this](const Border& a, const Border& b) { return sinks(a, b); };
  std::pop_heap(d_borders.begin() + d_heapBegin,
                d_borders.begin() + d_heapEnd, cmp);
  --d_heapEnd;
}

void BorderHeap::dropNonZeroes()
{
  d_borders.erase(std::remove_if(d_borders.begin(), d_borders.end(),
                                 [](const Border& b) { return !b.isZero(); }),
                  d_borders.end());
}

/* ---- The walk ---- */

UpdateInfo LinearEqualityModule::chooseUpdate(ArithVar nb,
                                              const Rational& focusCoeff,
                                              UpdatePreferenceFunction pref)
{
  int s = focusCoeff.sgn();
  const DeltaRational& value = d_variables.getAssignment(nb);
  if (d_variables.hasUpperBound(nb))
  {
    ConstraintP u = d_variables.getUpperBoundConstraint(nb);
    DeltaRational diff = u->getValue() - value;
    d_upperLimit = diff;
    d_increasingBorders.push(Border(u, diff, false, nullptr, true));
  }
  if (d_variables.hasLowerBound(nb))
  {
    ConstraintP l = d_variables.getLowerBoundConstraint(nb);
    DeltaRational diff = l->getValue() - value;
    d_lowerLimit = diff;
    d_decreasingBorders.push(Border(l, diff, false, nullptr, false));
  }
  for (const MatrixEntry& e : d_tableau.getColumn(nb))
  {
    if (collectBorder(e, true))
    {
      clearBorders();
      return conflictUpdateFor(e, true);
    }
    if (collectBorder(e, false))
    {
      clearBorders();
      return conflictUpdateFor(e, false);
    }
  }
  UpdateInfo selected;
  BorderHeap& first = s == 1 ? d_increasingBorders : d_decreasingBorders;
  BorderHeap& second = s == 1 ? d_decreasingBorders : d_increasingBorders;
  walkBorders(selected, nb, focusCoeff, first, 0, pref);
  int m = selected.hasErrorChange() ? 1 - selected.errorChange() : 1;
  walkBorders(selected, nb, focusCoeff, second, m, pref);
  clearBorders();
  return selected;
}

bool LinearEqualityModule::collectBorder(const MatrixEntry& e, bool ub)
{
  ArithVar b = d_tableau.rowIndexToBasic(e.getRowIndex());
  ConstraintP bound = ub ? d_variables.getUpperBoundConstraint(b)
                         : d_variables.getLowerBoundConstraint(b);
  if (bound == nullptr) return false;
  DeltaRational toBound = bound->getValue() - d_variables.getAssignment(b);
  DeltaRational change = toBound / e.getCoefficient();
  int dir = change.sgn();
  if (dir != 0 && pivotLeavesConflict(e, change, ub)) return true;
  bool areFixing = ub ? toBound.sgn() < 0 : toBound.sgn() > 0;
  Border border(bound, change, areFixing, &e, ub);
  if (dir > 0 || (dir == 0 && ub == (e.getCoefficient().sgn() > 0)))
  {
    d_increasingBorders.push(border);
  }
  else
  {
    d_decreasingBorders.push(border);
  }
  return false;
}

bool LinearEqualityModule::pivotLeavesConflict(const MatrixEntry& e,
                                               const DeltaRational& change,
                                               bool toUpper) const
{
  int cs = change.sgn();
  if (cs > 0 && (!d_upperLimit || !(change > *d_upperLimit))) return false;
  if (cs < 0 && (!d_lowerLimit || !(change < *d_lowerLimit))) return false;
  RowIndex r = e.getRowIndex();
  ArithVar nb = e.getColVar();
  ArithVar b = d_tableau.rowIndexToBasic(r);
  int a = e.getCoefficient().sgn();
  BoundCounts rest = d_rowTracking[r].atBounds()
                     - d_variables.atBoundCounts(nb).multiplyBySgn(a);
  bool equal = d_variables.boundsAreEqual(b);
  uint32_t atU = toUpper || equal ? 1 : 0;
  uint32_t atL = !toUpper || equal ? 1 : 0;
  rest += (BoundCounts(atL, atU) - d_variables.atBoundCounts(b))
              .multiplyBySgn(-1);
  BoundCounts after = rest.multiplyBySgn(-a);
  uint32_t n = d_tableau.getRowLength(r);
  return cs > 0 ? after.lowerBoundCount() + 1 == n
                : after.upperBoundCount() + 1 == n;
}

UpdateInfo LinearEqualityModule::conflictUpdateFor(const MatrixEntry& e,
                                                   bool ub) const
{
  ArithVar b = d_tableau.rowIndexToBasic(e.getRowIndex());
  ConstraintP bound = ub ? d_variables.getUpperBoundConstraint(b)
                         : d_variables.getLowerBoundConstraint(b);
  DeltaRational change =
      (bound->getValue() - d_variables.getAssignment(b)) / e.getCoefficient();
  return UpdateInfo::conflictUpdate(e.getColVar(), change, e.getCoefficient(),
                                    bound);
}

void LinearEqualityModule::walkBorders(UpdateInfo& selected, ArithVar nb,
                                       const Rational& f, BorderHeap& heap,
                                       int minimumFixes,
                                       UpdatePreferenceFunction pref)
{
  if (heap.bordersEmpty()) return;
  int fixesRemaining = heap.possibleFixes();
  int zeroes = heap.numZeroes();
  if (minimumFixes > 0 && fixesRemaining - zeroes < minimumFixes) return;
  int negErr = 0;
  int dir = heap.direction();
  if (fixesRemaining - zeroes < minimumFixes) heap.dropNonZeroes();
  heap.make();

  Rational slope = f;
  DeltaRational prev;
  DeltaRational total;
  int s = f.sgn();
  while (!heap.empty()
         && (negErr + fixesRemaining > minimumFixes
             || (negErr + fixesRemaining == minimumFixes
                 && slope.sgn() == s)))
  {
    int broken = 0;
    auto groupEnd = heap.poppedBegin();
    popEqualBorders(heap, broken, fixesRemaining, negErr);
    auto groupBegin = heap.poppedBegin();
    const DeltaRational d = groupBegin->d_diff;
    total = total + (d - prev) * slope;
    int focusDir = total.sgn();
    for (auto p = groupBegin; p != groupEnd; ++p)
    {
      if (negErr > 0 || (negErr == 0 && total.sgn() > 0)
          || (!p->ownBorder() && minimumFixes <= 0))
      {
        UpdateInfo candidate(nb, dir);
        if (p->ownBorder())
        {
          candidate.setBoundedUpdate(p->d_diff, p->d_bound, -negErr,
                                     focusDir);
        }
        else
        {
          candidate.setPivotUpdate(p->d_diff, p->getCoefficient(), p->d_bound,
                                   -negErr, focusDir);
        }
        if (selected.limiting() == nullptr
            || (this->*pref)(selected, candidate))
        {
          selected = candidate;
        }
      }
    }
    slope += slopeChange(groupBegin, groupEnd);
    negErr -= broken;
    prev = d;
  }
}

void LinearEqualityModule::popEqualBorders(BorderHeap& heap, int& broken,
                                           int& fixesRemaining, int& negErr)
{
  auto count = [&](const Border& b) {
    if (b.d_areFixing)
    {
      --fixesRemaining;
      ++negErr;
    }
    else
    {
      ++broken;
    }
  };
  count(heap.top());
  heap.pop();
  const DeltaRational d = heap.poppedBegin()->d_diff;
  while (!heap.empty() && heap.top().d_diff == d)
  {
    count(heap.top());
    heap.pop();
  }
}

Rational LinearEqualityModule::slopeChange(
    std::vector<Border>::const_iterator begin,
    std::vector<Border>::const_iterator end)
{
  Rational r;
  for (auto p = begin; p != end; ++p)
  {
    if (p->ownBorder())
    {
      r += p->d_upperbound ? Rational(-1) : Rational(1);
    }
    else if (p->d_areFixing != p->d_upperbound)
    {
      // Fixing a lower bound or breaking an upper bound.
      r -= p->getCoefficient();
    }
    else
    {
      r += p->getCoefficient();
    }
  }
  return r;
}

void LinearEqualityModule::clearBorders()
{
  d_increasingBorders.clear();
  d_decreasingBorders.clear();
  d_upperLimit.reset();
  d_lowerLimit.reset();
}

/* ---- Preferences ---- */

template <bool heuristic>
bool LinearEqualityModule::preferWitness(const UpdateInfo& a,
                                         const UpdateInfo& b) const
{
  auto effective = [](WitnessKind w) {
    if (w != Degenerate) return w;
    return heuristic ? HeuristicDegenerate : BlandsDegenerate;
  };
  WitnessKind wa = effective(a.witness());
  WitnessKind wb = effective(b.witness());
  if (wa != wb) return wa > wb;
  switch (wa)
  {
    case ConflictFound:
    case FocusImproved:
    case HeuristicDegenerate: return preferCheapUpdate(a, b);
    case ErrorDropped:
      if (a.errorChange() != b.errorChange())
      {
        return b.errorChange() < a.errorChange();
      }
      return preferCheapUpdate(a, b);
    case BlandsDegenerate:
    {
      if (a.nonbasic() != b.nonbasic()) return b.nonbasic() < a.nonbasic();
      bool aZero = a.delta().sgn() == 0;
      bool bZero = b.delta().sgn() == 0;
      if (aZero != bZero) return bZero;
      return a.limiting()->getVariable() >= b.limiting()->getVariable();
    }
    case AntiProductive: return a.nonbasic() >= b.nonbasic();
    default: break;
  }
  Unreachable() << "LinearEqualityModule::preferWitness: " << wa;
}

template bool LinearEqualityModule::preferWitness<true>(
    const UpdateInfo&, const UpdateInfo&) const;
template bool LinearEqualityModule::preferWitness<false>(
    const UpdateInfo&, const UpdateInfo&) const;

bool LinearEqualityModule::preferCheapUpdate(const UpdateInfo& a,
                                             const UpdateInfo& b) const
{
  bool ha = d_variables.hasEitherBound(a.nonbasic());
  bool hb = d_variables.hasEitherBound(b.nonbasic());
  if (ha != hb) return ha;
  if (a.isPivot() && b.isPivot())
  {
    bool ea = d_variables.boundsAreEqual(a.leavingVariable());
    bool eb = d_variables.boundsAreEqual(b.leavingVariable());
    if (ea != eb) return eb;
    bool la = leavingRowAtBounds(a);
    bool lb = leavingRowAtBounds(b);
    if (la != lb) return lb;
  }
  uint32_t ca = updateCost(a);
  uint32_t cb = updateCost(b);
  if (ca != cb) return cb < ca;
  return a.nonbasic() >= b.nonbasic();
}

uint32_t LinearEqualityModule::updateCost(const UpdateInfo& u) const
{
  uint32_t c = d_tableau.getColLength(u.nonbasic());
  if (u.isPivot()) c += d_tableau.basicRowLength(u.leavingVariable());
  return c;
}

bool LinearEqualityModule::leavingRowAtBounds(const UpdateInfo& u) const
{
  ArithVar nb = u.nonbasic();
  ArithVar x = u.leavingVariable();
  int a = u.coefficient().sgn();
  ConstraintType t = u.limiting()->getType();
  uint32_t toUB = t == UpperBound || t == Equality ? 1 : 0;
  uint32_t toLB = t == LowerBound || t == Equality ? 1 : 0;
  BoundCounts rest = trackedAtBounds(x)
                     - d_variables.atBoundCounts(nb).multiplyBySgn(a);
  rest += (BoundCounts(toLB, toUB) - d_variables.atBoundCounts(x))
              .multiplyBySgn(-1);
  BoundCounts after = rest.multiplyBySgn(-a);
  uint32_t n = d_tableau.basicRowLength(x);
  return u.direction() < 0 ? after.lowerBoundCount() + 1 == n
                           : after.upperBoundCount() + 1 == n;
}

}  // namespace quzo::internal::theory::arith::linear
