/*
 * The attempt-solution procedure.
 */
#include "theory/arith/linear/attempt_solution_simplex.h"

#include "support/check.h"

namespace quzo::internal::theory::arith::linear
{

AttemptSolutionSDP::Statistics::Statistics(StatisticsRegistry& sr)
    : d_searchTime(
          sr.registerTimer("theory::arith::attempt::searchTime", true)),
      d_queueTime(sr.registerTimer("theory::arith::attempt::queueTime", true)),
      d_conflicts(sr.registerInt("theory::arith::attempt::conflicts", true))
{
}

AttemptSolutionSDP::AttemptSolutionSDP(Env& env, LinearEqualityModule& linEq,
                                       ErrorSet& errors,
                                       ConflictRaiser conflictChannel,
                                       ArithVarMalloc& tvmalloc)
    : SimplexDecisionProcedure(env, linEq, errors, conflictChannel, tvmalloc),
      d_statistics(statisticsRegistry())
{
}

Result::Status AttemptSolutionSDP::findModel(bool)
{
  Unreachable() << "AttemptSolutionSDP::findModel(bool)";
  return Result::UNKNOWN;
}

bool AttemptSolutionSDP::valueMatches(const DenseMap<DeltaRational>& values,
                                      ArithVar v) const
{
  return d_variables.getAssignment(v) == values[v];
}

Result::Status AttemptSolutionSDP::attempt(const SimplexSolution& sol)
{
  const DenseMap<DeltaRational>& values = sol.d_newValues;
  DenseSet needToAdd;
  for (ArithVar v : sol.d_newBasis)
  {
    if (!d_tableau.isBasic(v)) needToAdd.add(v);
  }
  for (ArithVar v : values)
  {
    if (!d_tableau.isBasic(v) && !valueMatches(values, v))
    {
      d_linEq.moveNonbasic(v, values[v]);
    }
  }
  d_errorSet.resetToSignals();
  d_errorSet.changeSelectionRule(ErrorSelectionRule::VARORD);
  if (drainSignals(d_statistics.d_queueTime, d_statistics.d_conflicts))
  {
    d_conflictedBasics.purge();
    return Result::UNSAT;
  }
  while (true)
  {
    if (d_errorSet.errorEmpty()) return Result::SAT;
    if (needToAdd.empty())
    {
      d_errorSet.resetToSignals();
      return Result::UNKNOWN;
    }
    ArithVar toAdd = ARITHVAR_SENTINEL;
    ArithVar toRemove = ARITHVAR_SENTINEL;
    for (ArithVar v : needToAdd)
    {
      for (const MatrixEntry& e : d_tableau.getColumn(v))
      {
        ArithVar b = d_tableau.rowIndexToBasic(e.getRowIndex());
        if (sol.d_newBasis.isMember(b)) continue;
        toAdd = v;
        if (toRemove == ARITHVAR_SENTINEL
            || (valueMatches(values, toRemove) && !valueMatches(values, b))
            || d_tableau.basicRowLength(b)
                   < d_tableau.basicRowLength(toRemove))
        {
          toRemove = b;
        }
      }
      if (toAdd != ARITHVAR_SENTINEL) break;
    }
    if (toAdd == ARITHVAR_SENTINEL)
    {
      // No variable of the target basis can enter: give up, as when none
      // is left to add.
      d_errorSet.resetToSignals();
      return Result::UNKNOWN;
    }
    d_linEq.pivotAndMove(toRemove, toAdd, values[toRemove]);
    needToAdd.remove(toAdd);
    if (drainSignals(d_statistics.d_queueTime, d_statistics.d_conflicts))
    {
      d_errorSet.resetToSignals();
      d_conflictedBasics.purge();
      return Result::UNSAT;
    }
  }
}

}  // namespace quzo::internal::theory::arith::linear
