/*
 * The focusing simplex: a primal simplex aimed at a focus, a subset of the
 * violated basic variables. A temporary focus row (the signed sum of the
 * focus variables) gives the direction in which a non-basic variable
 * repairs the focus as a whole; each step pivots or moves one non-basic
 * variable chosen by the update selection, or shrinks the focus when
 * progress stalls (degenerate steps in a row, no improving candidate).
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__FC_SIMPLEX_H
#define QUZO__THEORY__ARITH__LINEAR__FC_SIMPLEX_H

#include <iosfwd>
#include <utility>
#include <vector>

#include "theory/arith/linear/simplex.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

/** One entering candidate during a selection. */
struct FocusCandidate
{
  ArithVar d_variable;
  uint32_t d_penalty;
  /** +1 when the variable would increase, -1 when it would decrease. */
  int d_movement;
  /** The coefficient handed to the update selection. */
  const Rational* d_coefficient;
};

/** The heap order of candidates: the candidate examined first is the
 * greatest (the largest penalty, then the one the column preference does
 * not choose). */
class CandidateOrder
{
 public:
  CandidateOrder(const LinearEqualityModule& linEq, bool penalties)
      : d_linEq(&linEq), d_penalties(penalties)
  {
  }
  /** Whether x ranks below y. */
  bool operator()(const FocusCandidate& x, const FocusCandidate& y) const;

 private:
  const LinearEqualityModule* d_linEq;
  bool d_penalties;
};

class FCSimplexDecisionProcedure : public SimplexDecisionProcedure
{
 public:
  FCSimplexDecisionProcedure(Env& env, LinearEqualityModule& linEq,
                             ErrorSet& errors, ConflictRaiser conflictChannel,
                             ArithVarMalloc& tvmalloc);

  Result::Status findModel(bool exactResult) override;
  /** Writes a diagnostic line for a step; whether the step's witness
   * matches what happened. */
  bool printFocusStep(WitnessKind w, std::ostream& out, uint32_t prevFocus,
                      uint32_t prevErrors) const;

 private:
  using PreferenceFunction = LinearEqualityModule::UpdatePreferenceFunction;

  Result::Status focusSearch();
  WitnessKind improveLoneError(ArithVar e);
  WitnessKind improveBlockedError(ArithVar e);
  WitnessKind improveFocus();
  UpdateInfo selectUpdate(ArithVar basic, PreferenceFunction pref);
  void applyUpdate(const UpdateInfo& u);
  void refreshFocus(const UpdateInfo& u,
                    const std::vector<std::pair<ArithVar, int>>& changes);
  WitnessKind shrinkFocus(const ArithVarVec& dropped);
  WitnessKind dropLastHalfOfFocus();
  WitnessKind dropDisagreeingFromFocus(ArithVar e);
  WitnessKind focusDownToOne(ArithVar e);
  void rebuildFocusRow();
  void dropFocusRow();
  void loadFocusRowCoefficients();
  void unloadFocusRowCoefficients() { d_focusRowCoefficients.purge(); }
  const Rational& focusRowCoefficient(ArithVar v) const;

  DenseMap<uint32_t> d_candidatePenalties;
  uint32_t d_focusCount = 0;
  ArithVar d_focusRowVar = ARITHVAR_SENTINEL;
  DenseMap<const Rational*> d_focusRowCoefficients;
  ArithVarVec d_disagreeingCandidates;

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, uint32_t& pivots);
    StatisticTimer d_initialSignalsTime;
    StatisticInt d_initialConflicts;
    StatisticInt d_fcFoundUnsat;
    StatisticInt d_fcFoundSat;
    StatisticInt d_fcMissed;
    StatisticTimer d_fcTimer;
    StatisticTimer d_fcFocusConstructionTimer;
    StatisticTimer d_selectUpdateForDualLike;
    StatisticTimer d_selectUpdateForPrimal;
    StatisticReference<uint32_t> d_finalCheckPivotCounter;
  } d_statistics;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
