/*
 * The linear equality module: the shared workhorse of the simplex
 * procedures. It works on the tableau and the partial model owned by the
 * private solver. It changes the value of a non-basic variable while keeping
 * every basic variable equal to its row, pivots and moves, and keeps for
 * every row the counts of its variables at (and having) their bounds, with
 * each entry's counts swapped when its coefficient is negative. With those
 * counts the simplex learns in constant time whether every non-basic
 * variable of a row already sits at the bound that moves the basic variable
 * one way, that is whether the row is a conflict.
 *
 * It also reads single rows: the sum of the row's bounds, its value, the
 * bounds that explain a bound on its basic variable, the conflict of a
 * violated basic variable with every bound weakened as far as the violation
 * allows, and the choice of the non-basic variable that repairs a violation.
 *
 * While tracking is off, value changes leave the row counts alone and the
 * partial model queues bound changes instead; the owner hands the queue to
 * noteBoundChange (through UpdateTrackingCallback) before it starts
 * tracking for a simplex run.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__LINEAR_EQUALITY_H
#define QUZO__THEORY__ARITH__LINEAR__LINEAR_EQUALITY_H

#include <optional>
#include <vector>

#include "theory/arith/delta_rational.h"
#include "theory/arith/linear/bound_counts.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/coefficient_change_callback.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/dense_map.h"
#include "theory/arith/linear/farkas_conflict_collector.h"
#include "theory/arith/linear/partial_model.h"
#include "theory/arith/linear/tableau.h"
#include "theory/arith/linear/update_selection.h"
#include "util/statistics_registry.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

using BoundInfoMap = DenseMap<BoundsInfo>;
class UpdateInfo;

class LinearEqualityModule
{
 public:
  /** A preference between two variables: returns the preferred one. */
  using VarPreferenceFunction = ArithVar (LinearEqualityModule::*)(
      ArithVar, ArithVar) const;
  /** A preference between two updates: true when the second (a new
   * candidate) is to replace the first (the one kept so far). */
  using UpdatePreferenceFunction = bool (LinearEqualityModule::*)(
      const UpdateInfo&, const UpdateInfo&) const;

  /** Passes the tableau's sign changes on to the row counts. */
  class TrackingCallback : public CoefficientChangeCallback
  {
   public:
    explicit TrackingCallback(LinearEqualityModule* m) : d_module(m) {}
    void update(RowIndex row, ArithVar var, int oldSign, int newSign) override
    {
      d_module->noteCoefficientSignChange(row, var, oldSign, newSign);
    }
    void multiplyRow(RowIndex row, int sign) override
    {
      d_module->noteRowScaled(row, sign);
    }
    bool canUseRow(RowIndex row) const override
    {
      return d_module->rowIsTracked(row);
    }

   private:
    LinearEqualityModule* d_module;
  };

  /** Hands the partial model's queued bound changes to the row counts. */
  class UpdateTrackingCallback : public BoundUpdateCallback
  {
   public:
    explicit UpdateTrackingCallback(LinearEqualityModule* m) : d_module(m) {}
    void operator()(ArithVar v, const BoundsInfo& previous) override
    {
      d_module->noteBoundChange(v, previous);
    }

   private:
    LinearEqualityModule* d_module;
  };

  /**
   * @param basicUpdates called with every basic variable whose value this
   *   module changed; kept by reference
   */
  LinearEqualityModule(StatisticsRegistry& sr, ArithVariables& vars,
                       Tableau& t, BoundInfoMap& boundsTracking,
                       ArithVarCallBack& basicUpdates);

  ArithVariables& getVariables() const { return d_variables; }
  Tableau& getTableau() const { return d_tableau; }

  /* Value changes and pivots. */

  /** Moves non-basic x to v, tracked or not by the tracking flag. */
  void moveNonbasic(ArithVar x, const DeltaRational& v)
  {
    if (d_tracking)
      moveNonbasicTracked(x, v);
    else
      moveNonbasicUntracked(x, v);
  }
  void moveNonbasicUntracked(ArithVar x, const DeltaRational& v);
  void moveNonbasicTracked(ArithVar x, const DeltaRational& v);
  /** x leaves the basis with value v; y (in x's row) enters it. */
  void pivotAndMove(ArithVar x, ArithVar y, const DeltaRational& v);

  /* Row bound tracking. */

  void startBoundTracking() { d_tracking = true; }
  void stopBoundTracking() { d_tracking = false; }
  bool isTracking() const { return d_tracking; }
  /** Computes the counts of r (queued information counted). */
  void trackRow(RowIndex r);
  bool rowIsTracked(RowIndex r) const { return d_rowTracking.isKey(r); }
  /** Forgets the counts of a row about to be removed. */
  void untrackRow(RowIndex r) { d_rowTracking.remove(r); }
  /** The counts of r recomputed; queued information preferred when
   * inQueue. */
  BoundsInfo rowBoundsInfo(RowIndex r, bool inQueue) const;
  void noteBoundChange(ArithVar v, const BoundsInfo& previous);
  void noteCoefficientSignChange(RowIndex r, ArithVar v, int oldSign,
                                 int newSign);
  void noteRowScaled(RowIndex r, int sign);
  BoundCounts trackedAtBounds(ArithVar basic) const
  {
    return d_rowTracking[d_tableau.basicToRowIndex(basic)].atBounds();
  }
  /** Every non-basic of basic's row sits at the bound that lowers basic. */
  bool rowNonbasicsAtLower(ArithVar basic) const;
  /** Every non-basic of basic's row sits at the bound that raises basic. */
  bool rowNonbasicsAtUpper(ArithVar basic) const;

  /* Tableau changes that keep the counts current. */

  void substitutePlusTimesConstant(ArithVar to, ArithVar from,
                                   const Rational& mult)
  {
    d_tableau.substitutePlusTimesConstant(to, from, mult, d_trackingCallback);
  }
  void directlyAddToCoefficient(ArithVar basic, ArithVar var,
                                const Rational& amount)
  {
    d_tableau.directlyAddToCoefficient(basic, var, amount,
                                       d_trackingCallback);
  }

  /* Reading rows. */

  /** The largest (rowUpper) or smallest value of the row's other terms;
   * every entry but skip must have the bound needed. */
  DeltaRational rowBoundSum(RowIndex r, bool rowUpper, ArithVar skip) const;
  /** The value of basic x's row from the (safe) values of the others. */
  DeltaRational rowValue(ArithVar x, bool useSafe) const;
  /** The first entry (but skip) without the bound rowBoundSum needs. */
  const MatrixEntry* entryWithoutBound(RowIndex r, bool rowUpper,
                                       ArithVar skip) const;
  /** The first entry of x's row that can move x down (above) or up. */
  const MatrixEntry* firstSlackEntry(ArithVar x, bool above) const;
  /** The preferred variable able to move x down (above) or up; none when
   * none can. */
  template <bool above>
  ArithVar chooseSlack(ArithVar x, VarPreferenceFunction pref) const;

  ArithVar preferSmallerVar(ArithVar a, ArithVar b) const
  {
    return b < a ? b : a;
  }
  ArithVar preferShorterColumn(ArithVar a, ArithVar b) const;
  ArithVar preferShorterRow(ArithVar a, ArithVar b) const;
  ArithVar preferUnboundedThenShorterColumn(ArithVar a, ArithVar b) const;
  ArithVar bestBy(const ArithVarVec& vars, VarPreferenceFunction pref) const;

  /**
   * Appends to into the bounds of row r's other variables that push the
   * row up (rowUp) or down; with farkas, appends c's multiplier first and
   * then one per appended bound.
   */
  void rowExplanation(ConstraintCPVec& into, RowIndex r, bool rowUp,
                      ConstraintCP c, std::vector<Rational>* farkas) const;
  /** Justifies the bound c on a basic variable by its row's bounds and
   * offers it for propagation. */
  void propagateFromRow(ConstraintP c, bool produceProofs);
  /** The weakest asserted bound of v that still explains a violation of
   * size surplus, which it lowers. */
  ConstraintCP weakestBound(bool aboveUpper, DeltaRational& surplus,
                            ArithVar v, const Rational& coeff,
                            bool& anyWeakening);
  /** The conflict of basic x violating its upper (aboveUpper) or lower
   * bound, with bounds weakened as far as possible. */
  ConstraintP weakenedRowConflict(bool aboveUpper, ArithVar x,
                                  FarkasConflictCollector& collector);

  /* Update selection of the primal procedures (update_selection.cpp). */

  /**
   * The best update, by pref, of the entering variable nb whose change
   * moves the focus function with slope focusCoeff: one candidate per
   * useful border, or the conflict update of a pivot that would leave nb
   * past its own bound.
   */
  UpdateInfo chooseUpdate(ArithVar nb, const Rational& focusCoeff,
                          UpdatePreferenceFunction pref);
  /** Whether b is to replace a: better witness first, then cheaper. */
  template <bool heuristic>
  bool preferWitness(const UpdateInfo& a, const UpdateInfo& b) const;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    StatisticInt d_statPivots;
    StatisticInt d_statUpdates;
    StatisticTimer d_pivotTime;
    StatisticTimer d_adjTime;
    StatisticInt d_weakeningAttempts;
    StatisticInt d_weakeningSuccesses;
    StatisticInt d_weakenings;
    StatisticTimer d_weakenTime;
    StatisticTimer d_forceTime;
  };
  const Statistics& getStatistics() const { return d_statistics; }

 private:
  /** Whether the entry (v, coeff) can move the basic variable of its row
   * down (above) or up. */
  bool acceptableSlack(bool above, ArithVar v, const Rational& coeff) const;

  /** Pushes the border of entry e for one bound of its row's basic
   * variable; true (pushing nothing) when pivoting there leaves the
   * entering variable in conflict. */
  bool collectBorder(const MatrixEntry& e, bool ub);
  bool pivotLeavesConflict(const MatrixEntry& e, const DeltaRational& change,
                           bool toUpper) const;
  UpdateInfo conflictUpdateFor(const MatrixEntry& e, bool ub) const;
  void walkBorders(UpdateInfo& selected, ArithVar nb, const Rational& f,
                   BorderHeap& heap, int minimumFixes,
                   UpdatePreferenceFunction pref);
  /** Pops the borders at the top's distance, counting fixes and breaks. */
  void popEqualBorders(BorderHeap& heap, int& broken, int& fixesRemaining,
                       int& negErr);
  /** The change of the focus slope past a group of borders. */
  static Rational slopeChange(std::vector<Border>::const_iterator begin,
                              std::vector<Border>::const_iterator end);
  void clearBorders();
  bool preferCheapUpdate(const UpdateInfo& a, const UpdateInfo& b) const;
  /** Column length of the entering plus row length of the leaving variable. */
  uint32_t updateCost(const UpdateInfo& u) const;
  /** After the pivot every other variable of the new row holds the
   * entering variable at its extreme in its direction. */
  bool leavingRowAtBounds(const UpdateInfo& u) const;

  ArithVariables& d_variables;
  Tableau& d_tableau;
  ArithVarCallBack& d_basicUpdates;
  const Rational d_one;
  const Rational d_minusOne;
  BoundInfoMap& d_rowTracking;
  bool d_tracking = false;
  TrackingCallback d_trackingCallback;
  BorderHeap d_increasingBorders{1};
  BorderHeap d_decreasingBorders{-1};
  std::optional<DeltaRational> d_upperLimit;
  std::optional<DeltaRational> d_lowerLimit;
  Statistics d_statistics;
};

template <bool above>
ArithVar LinearEqualityModule::chooseSlack(ArithVar x,
                                           VarPreferenceFunction pref) const
{
  ArithVar slack = ARITHVAR_SENTINEL;
  for (const MatrixEntry& e : d_tableau.basicRow(x))
  {
    ArithVar v = e.getColVar();
    if (v == x || !acceptableSlack(above, v, e.getCoefficient())) continue;
    slack = slack == ARITHVAR_SENTINEL ? v : (this->*pref)(slack, v);
  }
  return slack;
}

}  // namespace quzo::internal::theory::arith::linear

#endif
