/*
 * The attempt-solution procedure: makes the exact tableau and assignment
 * agree with a proposed solution (a target basis and a value per variable,
 * as an approximate solver would give): it moves the non-basic variables to
 * their proposed values, then pivots variables of the target basis into the
 * basis one at a time, draining the error set's signals after each step to
 * catch conflicts. Proposed solutions come only from an approximate solver,
 * which this system lacks, so the procedure is built but never run.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__ATTEMPT_SOLUTION_SIMPLEX_H
#define QUZO__THEORY__ARITH__LINEAR__ATTEMPT_SOLUTION_SIMPLEX_H

#include "theory/arith/linear/approx_simplex.h"
#include "theory/arith/linear/simplex.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

class AttemptSolutionSDP : public SimplexDecisionProcedure
{
 public:
  AttemptSolutionSDP(Env& env, LinearEqualityModule& linEq, ErrorSet& errors,
                     ConflictRaiser conflictChannel, ArithVarMalloc& tvmalloc);

  /** Not a search procedure: an internal error. */
  Result::Status findModel(bool exactResult) override;
  /** SAT when nothing is left in error, UNSAT on a conflict, else UNKNOWN. */
  Result::Status attempt(const SimplexSolution& sol);

 private:
  /** v's assignment equals its proposed value (both parts). */
  bool valueMatches(const DenseMap<DeltaRational>& values, ArithVar v) const;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    StatisticTimer d_searchTime;
    StatisticTimer d_queueTime;
    StatisticInt d_conflicts;
  } d_statistics;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
