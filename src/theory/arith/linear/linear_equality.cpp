/*
 * The linear equality module: value changes, pivots, row bound tracking
 * and the reading of single rows.
 */
#include "theory/arith/linear/linear_equality.h"

#include "support/check.h"
#include "theory/arith/linear/constraint.h"

namespace quzo::internal::theory::arith::linear
{

LinearEqualityModule::Statistics::Statistics(StatisticsRegistry& sr)
    : d_statPivots(sr.registerInt("theory::arith::pivots", true)),
      d_statUpdates(sr.registerInt("theory::arith::updates", true)),
      d_pivotTime(sr.registerTimer("theory::arith::pivotTime", true)),
      d_adjTime(sr.registerTimer("theory::arith::adjTime", true)),
      d_weakeningAttempts(
          sr.registerInt("theory::arith::weakening::attempts", true)),
      d_weakeningSuccesses(
          sr.registerInt("theory::arith::weakening::success", true)),
      d_weakenings(sr.registerInt("theory::arith::weakening::total", true)),
      d_weakenTime(sr.registerTimer("theory::arith::weakening::time", true)),
      d_forceTime(sr.registerTimer("theory::arith::forcing::time", true))
{
}

LinearEqualityModule::LinearEqualityModule(StatisticsRegistry& sr,
                                           ArithVariables& vars, Tableau& t,
                                           BoundInfoMap& boundsTracking,
                                           ArithVarCallBack& basicUpdates)
    : d_variables(vars),
      d_tableau(t),
      d_basicUpdates(basicUpdates),
      d_one(1),
      d_minusOne(-1),
      d_rowTracking(boundsTracking),
      d_trackingCallback(this),
      d_statistics(sr)
{
}

void LinearEqualityModule::moveNonbasicUntracked(ArithVar x,
                                                 const DeltaRational& v)
{
  Assert(!d_tableau.isBasic(x));
  ++d_statistics.d_statUpdates;
  DeltaRational diff = v - d_variables.getAssignment(x);
  for (const MatrixEntry& e : d_tableau.getColumn(x))
  {
    ArithVar b = d_tableau.rowIndexToBasic(e.getRowIndex());
    d_variables.setAssignment(
        b, d_variables.getAssignment(b) + diff * e.getCoefficient());
    d_basicUpdates(b);
  }
  d_variables.setAssignment(x, v);
}

void LinearEqualityModule::moveNonbasicTracked(ArithVar x,
                                               const DeltaRational& v)
{
  Assert(!d_tableau.isBasic(x));
  ScopedStatisticTimer timer(d_statistics.d_adjTime);
  ++d_statistics.d_statUpdates;
  DeltaRational diff = v - d_variables.getAssignment(x);
  BoundCounts before = d_variables.atBoundCounts(x);
  d_variables.setAssignment(x, v);
  BoundCounts after = d_variables.atBoundCounts(x);
  bool changed = before != after;
  for (const MatrixEntry& e : d_tableau.getColumn(x))
  {
    RowIndex r = e.getRowIndex();
    ArithVar b = d_tableau.rowIndexToBasic(r);
    const Rational& a = e.getCoefficient();
    BoundCounts bBefore = d_variables.atBoundCounts(b);
    d_variables.setAssignment(b, d_variables.getAssignment(b) + diff * a);
    BoundCounts bAfter = d_variables.atBoundCounts(b);
    BoundsInfo& t = d_rowTracking.get(r);
    if (changed || bBefore != bAfter)
    {
      BoundCounts atBounds = t.atBounds();
      if (changed)
      {
        int s = a.sgn();
        atBounds += after.multiplyBySgn(s);
        atBounds -= before.multiplyBySgn(s);
      }
      if (bBefore != bAfter)
      {
        atBounds += bAfter.multiplyBySgn(-1);
        atBounds -= bBefore.multiplyBySgn(-1);
      }
      t = BoundsInfo(atBounds, t.hasBounds());
    }
    d_basicUpdates(b);
  }
}

void LinearEqualityModule::pivotAndMove(ArithVar x, ArithVar y,
                                        const DeltaRational& v)
{
  ScopedStatisticTimer timer(d_statistics.d_pivotTime);
  RowIndex r = d_tableau.basicToRowIndex(x);
  const Rational& a = d_tableau.findEntry(r, y).getCoefficient();
  Assert(!a.isZero()) << "the entering variable is not in the leaving row";
  DeltaRational theta = (v - d_variables.getAssignment(x)) / a;
  moveNonbasicTracked(y, d_variables.getAssignment(y) + theta);
  ++d_statistics.d_statPivots;
  d_tableau.pivot(x, y, d_trackingCallback);
  d_basicUpdates(y);
}

void LinearEqualityModule::trackRow(RowIndex r)
{
  d_rowTracking.set(r, rowBoundsInfo(r, true));
}

BoundsInfo LinearEqualityModule::rowBoundsInfo(RowIndex r, bool inQueue) const
{
  BoundsInfo sum;
  for (const MatrixEntry& e : d_tableau.getRow(r))
  {
    sum += d_variables.boundsInfo(e.getColVar(), inQueue)
               .multiplyBySgn(e.getCoefficient().sgn());
  }
  return sum;
}

void LinearEqualityModule::noteBoundChange(ArithVar v,
                                           const BoundsInfo& previous)
{
  BoundsInfo current = d_variables.boundsInfo(v);
  for (const MatrixEntry& e : d_tableau.getColumn(v))
  {
    int s = e.getCoefficient().sgn();
    BoundsInfo& t = d_rowTracking.get(e.getRowIndex());
    t += current.multiplyBySgn(s);
    t -= previous.multiplyBySgn(s);
  }
}

void LinearEqualityModule::noteCoefficientSignChange(RowIndex r, ArithVar v,
                                                     int oldSign, int newSign)
{
  BoundsInfo info = d_variables.boundsInfo(v);
  BoundsInfo& t = d_rowTracking.get(r);
  BoundCounts at = t.atBounds();
  BoundCounts has = t.hasBounds();
  if (!info.atBounds().isZero())
  {
    at -= info.atBounds().multiplyBySgn(oldSign);
    at += info.atBounds().multiplyBySgn(newSign);
  }
  if (!info.hasBounds().isZero())
  {
    has -= info.hasBounds().multiplyBySgn(oldSign);
    has += info.hasBounds().multiplyBySgn(newSign);
  }
  t = BoundsInfo(at, has);
}

void LinearEqualityModule::noteRowScaled(RowIndex r, int sign)
{
  if (sign < 0)
  {
    BoundsInfo& t = d_rowTracking.get(r);
    t = t.multiplyBySgn(-1);
  }
}

bool LinearEqualityModule::rowNonbasicsAtLower(ArithVar x) const
{
  uint32_t lower = trackedAtBounds(x).lowerBoundCount();
  uint32_t len = d_tableau.basicRowLength(x);
  if (lower == len) return true;
  if (lower + 1 != len) return false;
  return d_variables.cmpAssignmentUpperBound(x) != 0;
}

bool LinearEqualityModule::rowNonbasicsAtUpper(ArithVar x) const
{
  uint32_t upper = trackedAtBounds(x).upperBoundCount();
  uint32_t len = d_tableau.basicRowLength(x);
  if (upper == len) return true;
  if (upper + 1 != len) return false;
  return d_variables.cmpAssignmentLowerBound(x) != 0;
}

DeltaRational LinearEqualityModule::rowBoundSum(RowIndex r, bool rowUpper,
                                                ArithVar skip) const
{
  DeltaRational sum;
  for (const MatrixEntry& e : d_tableau.getRow(r))
  {
    ArithVar v = e.getColVar();
    if (v == skip) continue;
    const Rational& a = e.getCoefficient();
    const DeltaRational& bound = rowUpper == (a.sgn() > 0)
                                     ? d_variables.getUpperBound(v)
                                     : d_variables.getLowerBound(v);
    sum = sum + bound * a;
  }
  return sum;
}

DeltaRational LinearEqualityModule::rowValue(ArithVar x, bool useSafe) const
{
  DeltaRational sum;
  for (const MatrixEntry& e : d_tableau.basicRow(x))
  {
    ArithVar v = e.getColVar();
    if (v == x) continue;
    sum = sum + d_variables.getAssignment(v, useSafe) * e.getCoefficient();
  }
  return sum;
}

const MatrixEntry* LinearEqualityModule::entryWithoutBound(
    RowIndex r, bool rowUpper, ArithVar skip) const
{
  for (const MatrixEntry& e : d_tableau.getRow(r))
  {
    ArithVar v = e.getColVar();
    if (v == skip) continue;
    bool needUpper = rowUpper == (e.getCoefficient().sgn() > 0);
    if (needUpper ? !d_variables.hasUpperBound(v)
                  : !d_variables.hasLowerBound(v))
    {
      return &e;
    }
  }
  return nullptr;
}

bool LinearEqualityModule::acceptableSlack(bool above, ArithVar v,
                                           const Rational& coeff) const
{
  int s = coeff.sgn();
  // Moving x down (above) needs v to rise with a negative coefficient or
  // to fall with a positive one; moving x up the other way round.
  bool mustRise = above ? s < 0 : s > 0;
  return mustRise ? d_variables.strictlyBelowUpperBound(v)
                  : d_variables.strictlyAboveLowerBound(v);
}

const MatrixEntry* LinearEqualityModule::firstSlackEntry(ArithVar x,
                                                         bool above) const
{
  for (const MatrixEntry& e : d_tableau.basicRow(x))
  {
    if (e.getColVar() == x) continue;
    if (acceptableSlack(above, e.getColVar(), e.getCoefficient())) return &e;
  }
  return nullptr;
}

ArithVar LinearEqualityModule::preferShorterColumn(ArithVar a,
                                                   ArithVar b) const
{
  uint32_t la = d_tableau.getColLength(a);
  uint32_t lb = d_tableau.getColLength(b);
  return (lb < la || (lb == la && b < a)) ? b : a;
}

ArithVar LinearEqualityModule::preferShorterRow(ArithVar a, ArithVar b) const
{
  uint32_t la = d_tableau.basicRowLength(a);
  uint32_t lb = d_tableau.basicRowLength(b);
  return (lb < la || (lb == la && b < a)) ? b : a;
}

ArithVar LinearEqualityModule::preferUnboundedThenShorterColumn(
    ArithVar a, ArithVar b) const
{
  bool aBounded = d_variables.hasEitherBound(a);
  bool bBounded = d_variables.hasEitherBound(b);
  if (aBounded && !bBounded) return b;
  if (!aBounded && bBounded) return a;
  return preferShorterColumn(a, b);
}

ArithVar LinearEqualityModule::bestBy(const ArithVarVec& vars,
                                      VarPreferenceFunction pref) const
{
  if (vars.empty()) return ARITHVAR_SENTINEL;
  ArithVar sel = vars.front();
  for (size_t i = 1; i < vars.size(); ++i)
  {
    sel = (this->*pref)(sel, vars[i]);
  }
  return sel;
}

void LinearEqualityModule::rowExplanation(ConstraintCPVec& into, RowIndex r,
                                          bool rowUp, ConstraintCP c,
                                          std::vector<Rational>* farkas) const
{
  size_t first = 0;
  if (farkas != nullptr)
  {
    first = farkas->size();
    farkas->emplace_back(0);
  }
  const Rational& mult = rowUp ? d_one : d_minusOne;
  ArithVar cv = c->getVariable();
  for (const MatrixEntry& e : d_tableau.getRow(r))
  {
    ArithVar v = e.getColVar();
    const Rational& a = e.getCoefficient();
    if (v == cv)
    {
      if (farkas != nullptr) (*farkas)[first] = mult * a;
      continue;
    }
    if (farkas != nullptr) farkas->push_back(mult * a);
    bool useUpper = rowUp ? a.sgn() > 0 : a.sgn() < 0;
    ConstraintCP b = useUpper ? d_variables.getUpperBoundConstraint(v)
                              : d_variables.getLowerBoundConstraint(v);
    Assert(b != nullptr) << "a row explanation needs every bound";
    into.push_back(b);
  }
}

void LinearEqualityModule::propagateFromRow(ConstraintP c, bool produceProofs)
{
  bool upper = c->isUpperBound();
  RowIndex r = d_tableau.basicToRowIndex(c->getVariable());
  ConstraintCPVec bounds;
  std::vector<Rational> farkas;
  rowExplanation(bounds, r, upper, c, produceProofs ? &farkas : nullptr);
  c->impliedByFarkas(bounds, produceProofs ? &farkas : nullptr);
  c->tryToPropagate();
}

ConstraintCP LinearEqualityModule::weakestBound(bool aboveUpper,
                                                DeltaRational& surplus,
                                                ArithVar v,
                                                const Rational& coeff,
                                                bool& anyWeakening)
{
  bool ub = aboveUpper ? coeff.sgn() < 0 : coeff.sgn() > 0;
  ConstraintP cur = ub ? d_variables.getUpperBoundConstraint(v)
                       : d_variables.getLowerBoundConstraint(v);
  Assert(cur != nullptr);
  while (true)
  {
    ConstraintP weaker = ub ? cur->getStrictlyWeakerUpperBound(true, true)
                            : cur->getStrictlyWeakerLowerBound(true, true);
    if (weaker == nullptr) return cur;
    DeltaRational diff = aboveUpper ? cur->getValue() - weaker->getValue()
                                    : weaker->getValue() - cur->getValue();
    diff = diff * coeff;
    if (surplus > diff)
    {
      ++d_statistics.d_weakenings;
      anyWeakening = true;
      surplus = surplus - diff;
      cur = weaker;
    }
    else
    {
      return cur;
    }
  }
}

ConstraintP LinearEqualityModule::weakenedRowConflict(
    bool aboveUpper, ArithVar x, FarkasConflictCollector& collector)
{
  ScopedStatisticTimer timer(d_statistics.d_weakenTime);
  const Rational& mult = aboveUpper ? d_minusOne : d_one;
  DeltaRational surplus =
      aboveUpper
          ? d_variables.getAssignment(x) - d_variables.getUpperBound(x)
          : d_variables.getLowerBound(x) - d_variables.getAssignment(x);
  bool any = false;
  for (const MatrixEntry& e : d_tableau.basicRow(x))
  {
    ArithVar v = e.getColVar();
    const Rational& a = e.getCoefficient();
    bool w = false;
    ConstraintCP c = weakestBound(aboveUpper, surplus, v, a, w);
    collector.addConstraint(c, a, mult);
    if (v == x) collector.makeLastConsequent();
    any = any || w;
  }
  ConstraintP result = collector.commitConflict();
  ++d_statistics.d_weakeningAttempts;
  if (any) ++d_statistics.d_weakeningSuccesses;
  return result;
}

}  // namespace quzo::internal::theory::arith::linear
