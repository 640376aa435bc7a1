/*
 * The common base of the simplex procedures, and the record of one
 * candidate update of a non-basic variable.
 *
 * Every procedure shares the linear equality module, the tableau, the
 * partial model and the error set of the private solver, and has its own
 * conflict handle, temporary-variable source and Farkas collector. The base
 * detects and reports a basic variable whose row can no longer move it
 * toward its violated bound (a conflict, found in constant time from the
 * tracked row counts), drains the error set's signals after the assignment
 * changed, builds temporary infeasibility rows (a fresh basic variable
 * defined as the signed sum of error variables) and keeps a table from
 * (column, sign) to basic variables.
 *
 * Every pivot is charged to the resource manager as one ArithPivotStep; a
 * procedure stops with UNKNOWN once a resource or time limit is reached.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__SIMPLEX_H
#define QUZO__THEORY__ARITH__LINEAR__SIMPLEX_H

#include <iosfwd>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "smt/env_obj.h"
#include "theory/arith/delta_rational.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/dense_map.h"
#include "theory/arith/linear/error_set.h"
#include "theory/arith/linear/farkas_conflict_collector.h"
#include "theory/arith/linear/linear_equality.h"
#include "util/result.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

/** How good an update is, from the best (0) to the worst (7). */
enum WitnessKind : int
{
  ConflictFound = 0,
  ErrorDropped = 1,
  FocusImproved = 2,
  FocusShrank = 3,
  Degenerate = 4,
  BlandsDegenerate = 5,
  HeuristicDegenerate = 6,
  AntiProductive = 7
};
std::ostream& operator<<(std::ostream& out, WitnessKind w);

/** One candidate change of a non-basic variable. */
class UpdateInfo
{
 public:
  UpdateInfo() = default;
  UpdateInfo(ArithVar nonbasic, int direction);
  UpdateInfo(ArithVar nonbasic, const DeltaRational& delta,
             const Rational& coeff, ConstraintP limiting);
  static UpdateInfo conflictUpdate(ArithVar nonbasic,
                                   const DeltaRational& delta,
                                   const Rational& coeff,
                                   ConstraintP limiting);

  void setUnbounded(const DeltaRational& delta, int errorChange,
                    int focusDirection);
  void setFocusOnly(const DeltaRational& delta, ConstraintP limiting);
  void setPivotOnly(const DeltaRational& delta, const Rational& coeff,
                    ConstraintP limiting);
  void setPivotWithErrorChange(const DeltaRational& delta,
                               const Rational& coeff, ConstraintP limiting,
                               int errorChange);
  void setBoundedUpdate(const DeltaRational& delta, ConstraintP limiting,
                        int errorChange, int focusDirection);
  void setPivotUpdate(const DeltaRational& delta, const Rational& coeff,
                      ConstraintP limiting, int errorChange,
                      int focusDirection);

  bool isPivot() const;
  ArithVar leavingVariable() const;

  ArithVar nonbasic() const { return d_nonbasic; }
  int direction() const { return d_direction; }
  bool hasDelta() const { return d_delta.has_value(); }
  const DeltaRational& delta() const;
  bool foundConflict() const { return d_foundConflict; }
  bool hasErrorChange() const { return d_errorChange.has_value(); }
  int errorChange() const;
  bool hasFocusDirection() const { return d_focusDirection.has_value(); }
  int focusDirection() const;
  const Rational& coefficient() const;
  ConstraintP limiting() const { return d_limiting; }
  WitnessKind witness() const { return d_witness; }

  void print(std::ostream& out) const;

 private:
  void updateWitness();

  ArithVar d_nonbasic = ARITHVAR_SENTINEL;
  int d_direction = 0;
  std::optional<DeltaRational> d_delta;
  bool d_foundConflict = false;
  std::optional<int> d_errorChange;
  std::optional<int> d_focusDirection;
  const Rational* d_coefficient = nullptr;
  ConstraintP d_limiting = nullptr;
  WitnessKind d_witness = AntiProductive;
};
std::ostream& operator<<(std::ostream& out, const UpdateInfo& u);

class SimplexDecisionProcedure : protected EnvObj
{
 public:
  ~SimplexDecisionProcedure() override;

  /**
   * Searches for an assignment within every bound.
   * @param exact whether a decided answer is required
   * @return SAT (nothing in error), UNSAT (a conflict was raised) or
   *   UNKNOWN
   */
  virtual Result::Status findModel(bool exact) = 0;

  void increaseVariableCount() { ++d_variableCount; }
  void setVarOrderPivotCap(int64_t cap) { d_varOrderPivotCap = cap; }
  uint32_t getPivots() const { return d_pivotCount; }
  ArithVar requestVariable() { return d_tempVarMalloc.request(); }
  void releaseVariable(ArithVar v) { d_tempVarMalloc.release(v); }
  /** The degenerate steps in a row of a primal-like search (0 after a
   * strong improvement). */
  uint32_t degeneratePivotsInARow() const;

 protected:
  /** Maps (column, sign) to basic variables, in insertion order. */
  struct SignKeyHash
  {
    size_t operator()(const std::pair<ArithVar, int>& k) const
    {
      return static_cast<size_t>(static_cast<int64_t>(k.first) +
                                 3389 * static_cast<int64_t>(k.second));
    }
  };
  using SignTable = std::unordered_map<std::pair<ArithVar, int>, ArithVarVec,
                                       SignKeyHash>;

  SimplexDecisionProcedure(Env& env, LinearEqualityModule& linEq,
                           ErrorSet& errors, ConflictRaiser conflictChannel,
                           ArithVarMalloc& tvmalloc);

  ConstraintP generateConflictForBasic(ArithVar basic) const;
  bool basicHasConflict(ArithVar basic) const;
  bool raiseConflictIfBlocked(ArithVar basic);
  void reportBasicConflict(ArithVar basic);
  /** Processes every signal, reporting new conflicts; true when any
   * conflict was reported during the current search. */
  bool drainSignals(StatisticTimer& timer, StatisticInt& conflicts);

  ArithVar buildInfeasibilityRow(StatisticTimer& timer);
  ArithVar buildInfeasibilityRow(StatisticTimer& timer, ArithVar e);
  ArithVar buildInfeasibilityRow(StatisticTimer& timer,
                                 const ArithVarVec& set);
  void dropInfeasibilityRow(StatisticTimer& timer, ArithVar inf);
  void adjustInfeasibilityRow(
      StatisticTimer& timer, ArithVar inf,
      const std::vector<std::pair<ArithVar, int>>& changes);
  void addToInfeasibilityRow(StatisticTimer& timer, ArithVar inf, ArithVar e);
  void removeFromInfeasibilityRow(StatisticTimer& timer, ArithVar inf,
                                  ArithVar e);
  void shrinkInfeasibilityRow(StatisticTimer& timer, ArithVar inf,
                              const ArithVarVec& dropped);

  static void addSignEntry(SignTable& t, ArithVar col, int sign,
                           ArithVar basic);
  void addRowSigns(SignTable& t, ArithVar basic, int norm) const;
  static const ArithVarVec* findSignEntry(const SignTable& t, ArithVar col,
                                          int sign);
  static ArithVar findBasicWithSign(const SignTable& t, ArithVar col,
                                    int sign, const DenseSet& m, bool inside);

  /**
   * Starts a search of any procedure: resets the pivot count and drains the
   * signals with the given selection rule.
   * @return SAT or UNSAT when the signals alone settle the search, else
   *   UNKNOWN (the search goes on)
   */
  Result::Status openSearch(ErrorSelectionRule rule, StatisticTimer& timer,
                            StatisticInt& conflicts);
  /**
   * Starts a primal-like search (focusing, sum of infeasibilities): drains
   * the signals and resets the step bookkeeping.
   * @return SAT or UNSAT when the signals alone settle the search, else
   *   UNKNOWN (the search goes on)
   */
  Result::Status beginPrimalSearch(bool exactResult, StatisticTimer& timer,
                                   StatisticInt& conflicts);
  /** Counts the outcome of a primal-like search and closes it; an UNKNOWN
   * with nothing in error is SAT. */
  Result::Status endPrimalSearch(Result::Status result, StatisticInt& unsat,
                                 StatisticInt& sat, StatisticInt& missed);
  /** Records the witness of a step of a primal-like search. */
  void recordWitness(WitnessKind w);

  /**
   * Charges one pivot to the resource manager.
   * @return whether a resource or time limit is now reached
   */
  bool spendPivot();

  uint32_t d_pivotCount = 0;
  DenseSet d_conflictedBasics;
  ErrorSelectionRule d_heuristicSelectionRule;
  LinearEqualityModule& d_linEq;
  ArithVariables& d_variables;
  Tableau& d_tableau;
  ErrorSet& d_errorSet;
  uint32_t d_variableCount = 0;
  ConflictRaiser d_conflictRaiser;
  std::unique_ptr<FarkasConflictCollector> d_farkasCollector;
  ArithVarMalloc& d_tempVarMalloc;
  uint32_t d_lastErrorSize = 0;
  const Rational d_zero;
  const Rational d_one;
  const Rational d_minusOne;
  int64_t d_varOrderPivotCap = -1;
  /** A resource or time limit stopped the current search. */
  bool d_outOfBudget = false;
  /** Step bookkeeping of the primal-like searches: the pivots left before
   * the variable-order cap, the last step's witness and its repeats, and
   * how often each variable entered since the last strong improvement. */
  int32_t d_remainingPivots = 0;
  WitnessKind d_lastWitness = AntiProductive;
  uint32_t d_lastWitnessRepeats = 0;
  DenseMap<uint32_t> d_enteringCounts;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
