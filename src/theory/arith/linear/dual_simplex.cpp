/*
 * The dual simplex procedure.
 */
#include "theory/arith/linear/dual_simplex.h"

#include "options/options.h"
#include "support/check.h"

namespace quzo::internal::theory::arith::linear
{

DualSimplexDecisionProcedure::Statistics::Statistics(StatisticsRegistry& sr,
                                                     uint32_t& pivots)
    : d_statUpdateConflicts(
          sr.registerInt("theory::arith::dual::UpdateConflicts", true)),
      d_processSignalsTime(sr.registerTimer(
          "theory::arith::dual::findConflictOnTheQueueTime", true)),
      d_simplexConflicts(
          sr.registerInt("theory::arith::dual::simplexConflicts", true)),
      d_recentViolationCatches(
          sr.registerInt("theory::arith::dual::recentViolationCatches", true)),
      d_searchTime(sr.registerTimer("theory::arith::dual::searchTime", true)),
      d_finalCheckPivotCounter(sr.registerReference<uint32_t>(
          "theory::arith::dual::lastPivots", true))
{
  d_finalCheckPivotCounter.set(pivots);
}

DualSimplexDecisionProcedure::DualSimplexDecisionProcedure(
    Env& env, LinearEqualityModule& linEq, ErrorSet& errors,
    ConflictRaiser conflictChannel, ArithVarMalloc& tvmalloc)
    : SimplexDecisionProcedure(env, linEq, errors, conflictChannel, tvmalloc),
      d_statistics(statisticsRegistry(), d_pivotCount)
{
}

Result::Status DualSimplexDecisionProcedure::findModel(bool exact)
{
  Result::Status opened =
      openSearch(ErrorSelectionRule::VARORD, d_statistics.d_processSignalsTime,
                 d_statistics.d_recentViolationCatches);
  if (opened != Result::UNKNOWN) return opened;

  int64_t cap = d_varOrderPivotCap;
  uint64_t period = options().arith.simplexCheckPeriod;
  // A period of 0 would never make progress; the option refuses it, and a
  // value set behind the option's back is taken as 1.
  uint32_t budget = period == 0 ? 1 : static_cast<uint32_t>(period);
  int64_t hp = options().arith.heuristicPivots;
  uint32_t h = hp >= 0 ? static_cast<uint32_t>(hp) : d_variableCount + 1;

  Result::Status result = Result::UNKNOWN;
  bool decided = false;
  if (h != 0)
  {
    d_errorSet.changeSelectionRule(d_heuristicSelectionRule);
    if (searchForFeasibleSolution(h))
    {
      result = Result::UNSAT;
      decided = true;
    }
  }
  if (!decided && !d_outOfBudget)
  {
    if (d_errorSet.errorEmpty())
    {
      result = Result::SAT;
    }
    else if (exact || cap < 0)
    {
      d_errorSet.changeSelectionRule(ErrorSelectionRule::VARORD);
      while (true)
      {
        if (d_errorSet.errorEmpty())
        {
          result = Result::SAT;
          break;
        }
        if (searchForFeasibleSolution(budget))
        {
          result = Result::UNSAT;
          break;
        }
        if (d_outOfBudget) break;
      }
    }
    else if (cap > 0)
    {
      d_errorSet.changeSelectionRule(ErrorSelectionRule::VARORD);
      if (searchForFeasibleSolution(static_cast<uint32_t>(cap)))
        result = Result::UNSAT;
      else if (d_errorSet.errorEmpty())
        result = Result::SAT;
    }
  }
  d_pivotsInRound.purge();
  d_conflictedBasics.purge();
  return result;
}

bool DualSimplexDecisionProcedure::searchForFeasibleSolution(uint32_t budget)
{
  ScopedStatisticTimer st(d_statistics.d_searchTime);
  uint64_t threshold = options().arith.pivotThreshold;
  while (true)
  {
    if (budget == 0 || d_errorSet.focusEmpty()) return false;
    ArithVar x = d_errorSet.topFocusVariable();
    if (x == ARITHVAR_SENTINEL) return false;
    --budget;
    uint32_t count = d_pivotsInRound.isKey(x) ? d_pivotsInRound[x] : 0;
    LinearEqualityModule::VarPreferenceFunction pref;
    if (count < threshold)
    {
      d_pivotsInRound.set(x, count + 1);
      pref = &LinearEqualityModule::preferUnboundedThenShorterColumn;
    }
    else
    {
      pref = &LinearEqualityModule::preferSmallerVar;
    }
    ArithVar y;
    if (d_variables.cmpAssignmentLowerBound(x) < 0)
    {
      y = d_linEq.chooseSlack<false>(x, pref);
      if (y == ARITHVAR_SENTINEL)
        Unreachable() << "searchForFeasibleSolution";
      d_linEq.pivotAndMove(x, y, d_variables.getLowerBound(x));
    }
    else
    {
      Assert(d_variables.cmpAssignmentUpperBound(x) > 0);
      y = d_linEq.chooseSlack<true>(x, pref);
      if (y == ARITHVAR_SENTINEL)
        Unreachable() << "searchForFeasibleSolution";
      d_linEq.pivotAndMove(x, y, d_variables.getUpperBound(x));
    }
    bool conflict = drainSignals(d_statistics.d_processSignalsTime,
                                 d_statistics.d_recentViolationCatches);
    ++d_pivotCount;
    if (conflict) return true;
    if (spendPivot()) return false;
  }
}

}  // namespace quzo::internal::theory::arith::linear
