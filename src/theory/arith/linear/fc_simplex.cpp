/*
 * The focusing simplex procedure.
 */
#include "theory/arith/linear/fc_simplex.h"

#include <algorithm>
#include <ostream>

#include "options/options.h"
#include "support/check.h"
#include "theory/arith/linear/constraint.h"

namespace quzo::internal::theory::arith::linear
{

bool CandidateOrder::operator()(const FocusCandidate& x,
                                const FocusCandidate& y) const
{
  if (d_penalties && x.d_penalty != y.d_penalty)
  {
    return x.d_penalty < y.d_penalty;
  }
  return d_linEq->preferUnboundedThenShorterColumn(x.d_variable, y.d_variable)
         == x.d_variable;
}

FCSimplexDecisionProcedure::Statistics::Statistics(StatisticsRegistry& sr,
                                                   uint32_t& pivots)
    : d_initialSignalsTime(
          sr.registerTimer("theory::arith::FC::initialProcessTime", true)),
      d_initialConflicts(
          sr.registerInt("theory::arith::FC::UpdateConflicts", true)),
      d_fcFoundUnsat(sr.registerInt("theory::arith::FC::FoundUnsat", true)),
      d_fcFoundSat(sr.registerInt("theory::arith::FC::FoundSat", true)),
      d_fcMissed(sr.registerInt("theory::arith::FC::Missed", true)),
      d_fcTimer(sr.registerTimer("theory::arith::FC::Timer", true)),
      d_fcFocusConstructionTimer(
          sr.registerTimer("theory::arith::FC::Construction", true)),
      d_selectUpdateForDualLike(
          sr.registerTimer("theory::arith::FC::selectUpdateForDualLike", true)),
      d_selectUpdateForPrimal(
          sr.registerTimer("theory::arith::FC::selectUpdateForPrimal", true)),
      d_finalCheckPivotCounter(
          sr.registerReference<uint32_t>("theory::arith::FC::lastPivots", true))
{
  d_finalCheckPivotCounter.set(pivots);
}

FCSimplexDecisionProcedure::FCSimplexDecisionProcedure(
    Env& env, LinearEqualityModule& linEq, ErrorSet& errors,
    ConflictRaiser conflictChannel, ArithVarMalloc& tvmalloc)
    : SimplexDecisionProcedure(env, linEq, errors, conflictChannel, tvmalloc),
      d_statistics(statisticsRegistry(), d_pivotCount)
{
}

Result::Status FCSimplexDecisionProcedure::findModel(bool exactResult)
{
  Result::Status start =
      beginPrimalSearch(exactResult, d_statistics.d_initialSignalsTime,
                        d_statistics.d_initialConflicts);
  d_focusCount = d_errorSet.focusSize();
  if (start != Result::UNKNOWN) return start;
  return endPrimalSearch(focusSearch(), d_statistics.d_fcFoundUnsat,
                         d_statistics.d_fcFoundSat, d_statistics.d_fcMissed);
}

void FCSimplexDecisionProcedure::rebuildFocusRow()
{
  dropFocusRow();
  d_focusRowVar = buildInfeasibilityRow(d_statistics.d_fcFocusConstructionTimer);
}

void FCSimplexDecisionProcedure::dropFocusRow()
{
  if (d_focusRowVar == ARITHVAR_SENTINEL) return;
  dropInfeasibilityRow(d_statistics.d_fcFocusConstructionTimer, d_focusRowVar);
  d_focusRowVar = ARITHVAR_SENTINEL;
}

Result::Status FCSimplexDecisionProcedure::focusSearch()
{
  ScopedStatisticTimer timer(d_statistics.d_fcTimer);
  d_candidatePenalties.purge();
  rebuildFocusRow();
  if (d_remainingPivots != 0)
  {
    while (d_lastErrorSize != 0 && !d_outOfBudget)
    {
      if (!d_conflictedBasics.empty())
      {
        dropFocusRow();
        return Result::UNSAT;
      }
      if (d_focusCount != 0)
      {
        ArithVar d = d_errorSet.topFocusVariable();
        if (d_focusCount == 1)
        {
          improveLoneError(d);
        }
        else
        {
          uint32_t g = d_tableau.basicRowLength(d);
          BoundCounts at = d_linEq.trackedAtBounds(d);
          uint32_t f = d_errorSet.sign(d) <= 0 ? at.lowerBoundCount()
                                               : at.upperBoundCount();
          if (f == g || g - f == 1)
          {
            improveBlockedError(d);
          }
          else
          {
            improveFocus();
          }
        }
        if (d_remainingPivots == 0) break;
      }
      else
      {
        d_errorSet.refocusDropped();
        d_focusCount = d_errorSet.focusSize();
        // Errors that are neither in focus nor dropped cannot be refocused:
        // stop rather than spin on an empty focus.
        if (d_focusCount == 0) break;
        rebuildFocusRow();
        if (d_remainingPivots == 0) break;
      }
    }
  }
  dropFocusRow();
  if (!d_conflictedBasics.empty()) return Result::UNSAT;
  return d_errorSet.errorEmpty() ? Result::SAT : Result::UNKNOWN;
}

WitnessKind FCSimplexDecisionProcedure::improveLoneError(ArithVar e)
{
  uint32_t k = degeneratePivotsInARow();
  UpdateInfo u;
  {
    ScopedStatisticTimer timer(d_statistics.d_selectUpdateForPrimal);
    u = selectUpdate(e, k < 100 ? &LinearEqualityModule::preferWitness<true>
                                : &LinearEqualityModule::preferWitness<false>);
  }
  if (u.limiting() == nullptr)
  {
    // No entering variable can move e: its row is blocked.
    if (basicHasConflict(e))
    {
      reportBasicConflict(e);
      return ConflictFound;
    }
    d_remainingPivots = 0;
    return AntiProductive;
  }
  WitnessKind w = u.witness();
  if (w == Degenerate) w = k < 100 ? HeuristicDegenerate : BlandsDegenerate;
  applyUpdate(u);
  recordWitness(w);
  return w;
}

WitnessKind FCSimplexDecisionProcedure::improveBlockedError(ArithVar e)
{
  UpdateInfo u;
  {
    ScopedStatisticTimer timer(d_statistics.d_selectUpdateForDualLike);
    u = selectUpdate(e, &LinearEqualityModule::preferWitness<true>);
  }
  if (u.limiting() == nullptr)
  {
    if (d_disagreeingCandidates.empty()) return focusDownToOne(e);
    return dropDisagreeingFromFocus(e);
  }
  d_disagreeingCandidates.clear();
  bool moves = !u.hasFocusDirection() || u.focusDirection() != 0;
  if (moves || d_lastWitness != HeuristicDegenerate
      || d_lastWitnessRepeats <= 5)
  {
    WitnessKind w = u.witness();
    if (w == Degenerate) w = HeuristicDegenerate;
    applyUpdate(u);
    recordWitness(w);
    return w;
  }
  return focusDownToOne(e);
}

WitnessKind FCSimplexDecisionProcedure::improveFocus()
{
  UpdateInfo u =
      selectUpdate(d_focusRowVar, &LinearEqualityModule::preferWitness<true>);
  if (u.limiting() == nullptr) return dropLastHalfOfFocus();
  WitnessKind w = u.witness();
  if (w == Degenerate) w = HeuristicDegenerate;
  if ((w == BlandsDegenerate || w == HeuristicDegenerate)
      && d_lastWitness == HeuristicDegenerate && d_lastWitnessRepeats > 5)
  {
    return dropLastHalfOfFocus();
  }
  applyUpdate(u);
  recordWitness(w);
  return w;
}

UpdateInfo FCSimplexDecisionProcedure::selectUpdate(ArithVar b,
                                                    PreferenceFunction pref)
{
  UpdateInfo u;
  bool focusRow = b == d_focusRowVar;
  int s = 1;
  bool dualLike = false;
  if (!focusRow)
  {
    s = d_errorSet.sign(b);
    dualLike = d_focusCount > 1;
    loadFocusRowCoefficients();
  }
  // Age the penalties.
  std::vector<ArithVar> keys(d_candidatePenalties.begin(),
                             d_candidatePenalties.end());
  for (ArithVar v : keys)
  {
    uint32_t& p = d_candidatePenalties.get(v);
    if (p == 1)
    {
      d_candidatePenalties.remove(v);
    }
    else
    {
      --p;
    }
  }

  std::vector<FocusCandidate> candidates;
  for (const MatrixEntry& e : d_tableau.basicRow(b))
  {
    ArithVar v = e.getColVar();
    if (v == b) continue;
    int m = s * e.getCoefficient().sgn();
    bool movable = m > 0 ? d_variables.cmpAssignmentUpperBound(v) < 0
                         : d_variables.cmpAssignmentLowerBound(v) > 0;
    if (!movable) continue;
    uint32_t penalty =
        d_candidatePenalties.isKey(v) ? d_candidatePenalties[v] : 0;
    if (focusRow)
    {
      candidates.push_back({v, penalty, m, &e.getCoefficient()});
      continue;
    }
    const Rational& c = focusRowCoefficient(v);
    if (dualLike && m != c.sgn())
    {
      d_disagreeingCandidates.push_back(v);
      continue;
    }
    candidates.push_back({v, penalty, m, &c});
  }

  CandidateOrder order(d_linEq, options().arith.fcPenalties);
  std::make_heap(candidates.begin(), candidates.end(), order);
  bool checkAll = d_pivotCount == 0;
  uint32_t after = 0;
  while (!candidates.empty() && (after <= 3 || checkAll))
  {
    std::pop_heap(candidates.begin(), candidates.end(), order);
    FocusCandidate cand = candidates.back();
    candidates.pop_back();
    ArithVar v = cand.d_variable;
    bool often = d_enteringCounts.isKey(v) && d_enteringCounts[v] >= 10;
    PreferenceFunction leaving =
        often ? &LinearEqualityModule::preferWitness<false>
              : &LinearEqualityModule::preferWitness<true>;
    UpdateInfo proposal = d_linEq.chooseUpdate(v, *cand.d_coefficient, leaving);
    if (after > 0) ++after;
    if (u.limiting() != nullptr && !(d_linEq.*pref)(u, proposal)) continue;
    u = proposal;
    WitnessKind w = u.witness();
    if (w < Degenerate)
    {
      if (d_candidatePenalties.isKey(v)) d_candidatePenalties.remove(v);
      if (w == ConflictFound) break;
      if (w == ErrorDropped
          && (d_pivotCount != 0
              || u.errorChange() == -static_cast<int>(d_lastErrorSize)))
      {
        break;
      }
      if (w == FocusImproved) after = 1;
    }
    else
    {
      d_candidatePenalties.set(v, 4);
    }
  }
  if (!focusRow) unloadFocusRowCoefficients();
  return u;
}

void FCSimplexDecisionProcedure::applyUpdate(const UpdateInfo& u)
{
  ArithVar v = u.nonbasic();
  if (u.isPivot())
  {
    d_linEq.pivotAndMove(u.leavingVariable(), v, u.limiting()->getValue());
  }
  else
  {
    d_linEq.moveNonbasic(v, d_variables.getAssignment(v) + u.delta());
  }
  ++d_pivotCount;
  ++d_enteringCounts[v];
  spendPivot();

  std::vector<std::pair<ArithVar, int>> changes;
  while (d_errorSet.hasSignals())
  {
    ArithVar x = d_errorSet.topSignal();
    int old = d_errorSet.processNextSignal();
    if (d_tableau.isBasic(x) && !d_variables.assignmentIsConsistent(x)
        && !d_conflictedBasics.isMember(x) && basicHasConflict(x))
    {
      reportBasicConflict(x);
    }
    int now = d_errorSet.focusSign(x);
    if (now != old) changes.emplace_back(x, now - old);
  }
  refreshFocus(u, changes);
}

void FCSimplexDecisionProcedure::refreshFocus(
    const UpdateInfo&, const std::vector<std::pair<ArithVar, int>>& changes)
{
  uint32_t e = d_errorSet.errorSize();
  uint32_t n = d_errorSet.focusSize();
  if (n == 0 || !d_conflictedBasics.empty())
  {
    dropFocusRow();
  }
  else if (2 * n < d_focusCount || d_focusRowVar == ARITHVAR_SENTINEL)
  {
    rebuildFocusRow();
  }
  else
  {
    adjustInfeasibilityRow(d_statistics.d_fcFocusConstructionTimer,
                           d_focusRowVar, changes);
  }
  d_lastErrorSize = e;
  d_focusCount = n;
}

WitnessKind FCSimplexDecisionProcedure::shrinkFocus(const ArithVarVec& dropped)
{
  uint32_t n = d_focusCount;
  uint32_t k = n - static_cast<uint32_t>(dropped.size());
  if (n < 2 * k)
  {
    shrinkInfeasibilityRow(d_statistics.d_fcFocusConstructionTimer,
                           d_focusRowVar, dropped);
    for (ArithVar x : dropped) d_errorSet.leaveFocus(x);
  }
  else
  {
    for (ArithVar x : dropped) d_errorSet.leaveFocus(x);
    rebuildFocusRow();
  }
  d_focusCount = k;
  return FocusShrank;
}

WitnessKind FCSimplexDecisionProcedure::dropLastHalfOfFocus()
{
  ArithVarVec focus;
  d_errorSet.copyFocusTo(focus);
  ArithVarVec dropped(focus.begin() + d_focusCount / 2, focus.end());
  return shrinkFocus(dropped);
}

WitnessKind FCSimplexDecisionProcedure::dropDisagreeingFromFocus(ArithVar e)
{
  ArithVar v = d_linEq.bestBy(d_disagreeingCandidates,
                              &LinearEqualityModule::preferShorterColumn);
  int c = d_tableau.findEntry(d_tableau.basicToRowIndex(e), v)
              .getCoefficient()
              .sgn();
  ArithVarVec dropped;
  for (const MatrixEntry& entry : d_tableau.getColumn(v))
  {
    ArithVar x = d_tableau.rowIndexToBasic(entry.getRowIndex());
    if (d_errorSet.inError(x) && d_errorSet.inFocus(x)
        && -c == entry.getCoefficient().sgn() * d_errorSet.sign(x))
    {
      dropped.push_back(x);
    }
  }
  d_disagreeingCandidates.clear();
  // Dropping nothing would repeat this step for ever.
  if (dropped.empty()) return focusDownToOne(e);
  return shrinkFocus(dropped);
}

WitnessKind FCSimplexDecisionProcedure::focusDownToOne(ArithVar e)
{
  d_errorSet.focusOnlyOn(e);
  d_focusCount = 1;
  rebuildFocusRow();
  return FocusShrank;
}

void FCSimplexDecisionProcedure::loadFocusRowCoefficients()
{
  for (const MatrixEntry& e : d_tableau.basicRow(d_focusRowVar))
  {
    d_focusRowCoefficients.set(e.getColVar(), &e.getCoefficient());
  }
}

const Rational& FCSimplexDecisionProcedure::focusRowCoefficient(
    ArithVar v) const
{
  return d_focusRowCoefficients.isKey(v) ? *d_focusRowCoefficients[v]
                                          : d_zero;
}

bool FCSimplexDecisionProcedure::printFocusStep(WitnessKind w,
                                                std::ostream& out,
                                                uint32_t prevFocus,
                                                uint32_t prevErrors) const
{
  out << "DLV() ";
  switch (w)
  {
    case ConflictFound:
      out << "found conflict" << std::endl;
      return !d_conflictedBasics.empty();
    case ErrorDropped:
      out << "dropped " << prevErrors - d_lastErrorSize << std::endl;
      return d_lastErrorSize < prevErrors;
    case FocusImproved:
      out << "focus improved" << std::endl;
      return prevErrors == d_lastErrorSize;
    case FocusShrank:
      out << "focus shrank" << std::endl;
      return prevErrors == d_lastErrorSize && d_focusCount < prevFocus;
    case BlandsDegenerate: out << "bland degenerate" << std::endl; return true;
    case HeuristicDegenerate:
      out << "heuristic degenerate" << std::endl;
      return true;
    case AntiProductive:
      out << "focus blur" << std::endl;
      return prevFocus == 0;
    case Degenerate: return false;
  }
  return false;
}

}  // namespace quzo::internal::theory::arith::linear
