/*
 * The dual simplex: repairs the assignment one violated basic variable at a
 * time. It takes the first-ranked variable of the error set's focus, pivots
 * it out of the basis against a non-basic variable of its row that can move
 * it toward its violated bound, and sets it exactly to that bound; after
 * every pivot it drains the error set's signals, which reports rows that
 * became conflicts. A heuristic phase under the configured selection rule
 * (option heuristic-pivots pivots, -1 meaning the variable count plus one)
 * comes first; a phase under the variable-order rule, which cannot cycle,
 * follows until the problem is decided or, with a pivot cap, for at most
 * that many pivots.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__DUAL_SIMPLEX_H
#define QUZO__THEORY__ARITH__LINEAR__DUAL_SIMPLEX_H

#include "theory/arith/linear/simplex.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

class DualSimplexDecisionProcedure : public SimplexDecisionProcedure
{
 public:
  DualSimplexDecisionProcedure(Env& env, LinearEqualityModule& linEq,
                               ErrorSet& errors, ConflictRaiser conflictChannel,
                               ArithVarMalloc& tvmalloc);

  Result::Status findModel(bool exact) override;

 private:
  /** @return whether a conflict was found within the budget */
  bool searchForFeasibleSolution(uint32_t budget);

  DenseMap<uint32_t> d_pivotsInRound;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr, uint32_t& pivots);
    StatisticInt d_statUpdateConflicts;
    StatisticTimer d_processSignalsTime;
    StatisticInt d_simplexConflicts;
    StatisticInt d_recentViolationCatches;
    StatisticTimer d_searchTime;
    StatisticReference<uint32_t> d_finalCheckPivotCounter;
  } d_statistics;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
