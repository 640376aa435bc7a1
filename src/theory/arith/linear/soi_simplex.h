/*
 * The sum-of-infeasibilities simplex: a primal simplex that improves one
 * objective, a temporary sum row holding every violated basic variable in
 * focus with the sign of its violation. When no variable of the sum row can
 * improve it, the violated variables together are infeasible; the procedure
 * then extracts small conflicting subsets, by a divide-and-conquer
 * minimisation (option soi-qe) or by greedy pairing and growing, and raises
 * a Farkas conflict for each.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__SOI_SIMPLEX_H
#define QUZO__THEORY__ARITH__LINEAR__SOI_SIMPLEX_H

#include <vector>

#include "theory/arith/linear/simplex.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

class SumOfInfeasibilitiesSPD : public SimplexDecisionProcedure
{
 public:
  SumOfInfeasibilitiesSPD(Env& env, LinearEqualityModule& linEq,
                          ErrorSet& errors, ConflictRaiser conflictChannel,
                          ArithVarMalloc& tvmalloc);

  Result::Status findModel(bool exactResult) override;

 private:
  using PreferenceFunction = LinearEqualityModule::UpdatePreferenceFunction;

  Result::Status sumSearch();
  WitnessKind sumStep();
  UpdateInfo selectUpdate(PreferenceFunction pref);
  void applyUpdate(const UpdateInfo& u);
  WitnessKind reportSumConflict();
  /** Raises the Farkas conflict of the subset; whether one was raised. */
  bool raiseSubsetConflict(const ArithVarVec& subset);
  void minimiseConflict();
  uint32_t minimiseRange(uint32_t low, uint32_t high);
  void removeRangeFromRow(uint32_t first, uint32_t last);
  void addRangeToRow(uint32_t first, uint32_t last);
  void swapRanges(uint32_t n, uint32_t r, uint32_t s);
  std::vector<ArithVarVec> collectConflictSubsets();
  /** The size of the subset when it is a conflict, else INT32_MAX. */
  int32_t subsetConflictSize(const ArithVarVec& subset);
  /** The sum row cannot be improved by any of its variables. */
  bool sumRowBlocked(ArithVar row) const;
  void dropSumRow(StatisticTimer& timer);

  ArithVar d_sumRowVar = ARITHVAR_SENTINEL;
  DenseSet d_rowMembers;
  DenseSet d_joinable;
  ArithVarVec d_minimalConflict;
  ArithVarVec d_joinOrder;
  SignTable d_signTable;
  /** The last search found the focus infeasible but raised no conflict. */
  bool d_silentUnsat = false;
  /** The running minimisation met a row it could not complete. */
  bool d_minimiseFailed = false;

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, uint32_t& pivots);
    StatisticTimer d_initialSignalsTime;
    StatisticInt d_initialConflicts;
    StatisticInt d_soiFoundUnsat;
    StatisticInt d_soiFoundSat;
    StatisticInt d_soiMissed;
    StatisticInt d_soiConflicts;
    StatisticInt d_hasToBeMinimal;
    StatisticInt d_maybeNotMinimal;
    StatisticTimer d_soiTimer;
    StatisticTimer d_soiFocusConstructionTimer;
    StatisticTimer d_soiConflictMinimization;
    StatisticTimer d_selectUpdateForSOI;
    StatisticReference<uint32_t> d_finalCheckPivotCounter;
  } d_statistics;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
