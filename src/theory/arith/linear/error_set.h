/*
 * The error set: the arithmetic variables whose assignment violates one of
 * their bounds, with the violated bound, the direction in which each must
 * move and, under the selection rule in force, how far off it is. A subset,
 * the focus, lives in a binary heap ordered by the rule, so that a simplex
 * procedure reads the first-ranked violated variable in constant time.
 *
 * Variables whose value or bounds changed are queued as signals and
 * examined only when asked, last signal first. The set is not
 * backtrackable: each simplex run starts by turning it back into signals.
 *
 * Rules (ties to the smaller variable number): "min" smallest violation
 * first, "varord" smallest variable first, "max" largest violation first,
 * "sum" smallest row metric first (the row length less the row's entries at
 * the bound that helps).
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__ERROR_SET_H
#define QUZO__THEORY__ARITH__LINEAR__ERROR_SET_H

#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "options/modes.h"
#include "theory/arith/delta_rational.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/bound_counts.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/dense_map.h"
#include "theory/arith/linear/partial_model.h"
#include "theory/arith/linear/tableau.h"
#include "util/statistics_registry.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

using ErrorSelectionRule = options::ErrorSelectionRule;

/** The row lengths of basic variables and column lengths. */
class TableauSizeLookup
{
 public:
  explicit TableauSizeLookup(const Tableau* t) : d_tableau(t) {}
  uint32_t rowLength(ArithVar basic) const
  {
    return d_tableau->basicRowLength(basic);
  }
  uint32_t columnLength(ArithVar v) const { return d_tableau->getColLength(v); }

 private:
  const Tableau* d_tableau;
};

/** The tracked bound counts of the rows of basic variables. */
class BoundCountLookup
{
 public:
  BoundCountLookup(const DenseMap<BoundsInfo>* tracking, const Tableau* t)
      : d_tracking(tracking), d_tableau(t)
  {
  }
  BoundsInfo boundsInfo(ArithVar basic) const
  {
    return (*d_tracking)[d_tableau->basicToRowIndex(basic)];
  }
  BoundCounts atBounds(ArithVar basic) const
  {
    return boundsInfo(basic).atBounds();
  }
  BoundCounts hasBounds(ArithVar basic) const
  {
    return boundsInfo(basic).hasBounds();
  }

 private:
  const DenseMap<BoundsInfo>* d_tracking;
  const Tableau* d_tableau;
};

/** The place of a focus variable in the heap; its address is stable. */
struct FocusHandle
{
  size_t d_position;
  ArithVar d_variable;
};

/** The record of one variable in error. */
class ErrorInfo
{
 public:
  ErrorInfo() = default;
  ErrorInfo(ArithVar v, ConstraintP violated, int sign)
      : d_variable(v), d_violated(violated), d_sign(sign)
  {
  }

  ArithVar getVariable() const { return d_variable; }
  ConstraintP getViolated() const { return d_violated; }
  int sgn() const { return d_sign; }
  bool isRelaxed() const { return d_relaxed; }
  void setRelaxed() { d_relaxed = true; }
  void setUnrelaxed() { d_relaxed = false; }
  bool inFocus() const { return d_inFocus; }
  void setInFocus(bool f) { d_inFocus = f; }
  FocusHandle* getHandle() const { return d_handle; }
  void setHandle(FocusHandle* h) { d_handle = h; }
  bool hasAmount() const { return d_amount.has_value(); }
  const DeltaRational& getAmount() const { return *d_amount; }
  void setAmount(const DeltaRational& a) { d_amount = a; }
  uint32_t getMetric() const { return d_metric; }
  void setMetric(uint32_t m) { d_metric = m; }
  /** A new violated bound and sign; forgets the amount. */
  void resetViolation(ConstraintP c, int sign)
  {
    d_violated = c;
    d_sign = sign;
    d_amount.reset();
  }

 private:
  ArithVar d_variable = ARITHVAR_SENTINEL;
  ConstraintP d_violated = nullptr;
  int d_sign = 0;
  bool d_relaxed = false;
  bool d_inFocus = false;
  FocusHandle* d_handle = nullptr;
  std::optional<DeltaRational> d_amount;
  uint32_t d_metric = 0;
};

class ErrorSet;

/** Whether a ranks below b under a rule (b belongs nearer the top). */
class ComparatorPivotRule
{
 public:
  ComparatorPivotRule(const ErrorSet* es, ErrorSelectionRule r)
      : d_errorSet(es), d_rule(r)
  {
  }
  bool operator()(ArithVar a, ArithVar b) const;
  ErrorSelectionRule getRule() const { return d_rule; }

 private:
  const ErrorSet* d_errorSet;
  ErrorSelectionRule d_rule;
};

/** A binary heap of focus handles; position 0 is the first ranked. */
class FocusHeap
{
 public:
  explicit FocusHeap(ComparatorPivotRule cmp) : d_cmp(cmp) {}
  FocusHeap(FocusHeap&&) = default;
  FocusHeap& operator=(FocusHeap&&) = default;

  bool empty() const { return d_heap.empty(); }
  size_t size() const { return d_heap.size(); }
  const FocusHandle& top() const { return *d_heap.front(); }
  FocusHandle* push(ArithVar v);
  void erase(FocusHandle* h);
  /** Restores the order around h after its key changed. */
  void update(FocusHandle* h);
  void clear() { d_heap.clear(); }
  /** The handles in storage order. */
  const std::vector<std::unique_ptr<FocusHandle>>& storage() const
  {
    return d_heap;
  }

 private:
  void swap(size_t i, size_t j);
  void siftUp(size_t i);
  void siftDown(size_t i);
  bool less(size_t i, size_t j) const
  {
    return d_cmp(d_heap[i]->d_variable, d_heap[j]->d_variable);
  }

  std::vector<std::unique_ptr<FocusHandle>> d_heap;
  ComparatorPivotRule d_cmp;
};

class ErrorSet
{
 public:
  ErrorSet(StatisticsRegistry& sr, ArithVariables& vars,
           TableauSizeLookup sizes, BoundCountLookup boundLookup);

  bool inError(ArithVar v) const { return d_errors.isKey(v); }
  bool errorEmpty() const { return d_errors.empty(); }
  uint32_t errorSize() const { return static_cast<uint32_t>(d_errors.size()); }
  bool focusEmpty() const { return d_focus.empty(); }
  uint32_t focusSize() const { return static_cast<uint32_t>(d_focus.size()); }
  ArithVar topFocusVariable() const { return d_focus.top().d_variable; }
  bool hasSignals() const { return !d_signals.empty(); }
  void addSignal(ArithVar v) { d_signals.push_back(v); }
  /** The signal examined next. */
  ArithVar topSignal() const { return d_signals.back(); }
  /** The record's sign, read without checking that v is in error. */
  int sign(ArithVar v) const { return d_errors[v].sgn(); }
  /** The sign when v is in error and in focus, else 0. */
  int focusSign(ArithVar v) const
  {
    return inError(v) && d_errors[v].inFocus() ? d_errors[v].sgn() : 0;
  }
  const DeltaRational& amount(ArithVar v) const
  {
    return d_errors[v].getAmount();
  }
  uint32_t metric(ArithVar v) const { return d_errors[v].getMetric(); }
  ConstraintP violated(ArithVar v) const { return d_errors[v].getViolated(); }
  bool inFocus(ArithVar v) const { return d_errors[v].inFocus(); }
  ErrorSelectionRule selectionRule() const { return d_selectionRule; }

  /** Rebuilds the focus heap under another rule. */
  void changeSelectionRule(ErrorSelectionRule rule);
  /**
   * Examines and removes the last signal, bringing the variable's record up
   * to date.
   * @return the variable's sign when it was in error and in focus before,
   *   else 0
   */
  int processNextSignal();
  /** Turns every variable in error back into a signal and empties the set
   * and the focus. */
  void resetToSignals();
  /** Empties signals, errors and focus. */
  void clearAll();

  /** How far v is off its violated bound (positive). */
  DeltaRational violationAmount(ArithVar v) const;
  /** Takes v (in error and not in focus) into the focus. */
  ErrorInfo& enterFocus(ArithVar v);
  /** Takes v out of the focus, remembering it as dropped. */
  void leaveFocus(ArithVar v);
  /** Takes every variable out of the focus, remembering them as dropped. */
  void emptyFocus();
  /** Makes v the only focus variable. */
  ErrorInfo& focusOnlyOn(ArithVar v);
  /** Puts the dropped variables still in error back into the focus, most
   * recently dropped first. */
  void refocusDropped();
  /** The focus variables in heap storage order. */
  void copyFocusTo(ArithVarVec& out) const;
  /** The variables in error in key order. */
  void copyErrorsTo(ArithVarVec& out) const;
  void printDebug(std::ostream& out) const;

 private:
  ErrorInfo& enterError(ArithVar v);
  void leaveError(ArithVar v);
  void recomputeKey(ErrorInfo& ei, ErrorSelectionRule rule);
  void refreshFocusKey(ErrorInfo& ei);

  ArithVariables& d_variables;
  DenseMap<ErrorInfo> d_errors;
  ErrorSelectionRule d_selectionRule;
  FocusHeap d_focus;
  ArithVarVec d_outOfFocus;
  ArithVarVec d_signals;
  TableauSizeLookup d_tableauSizes;
  BoundCountLookup d_boundLookup;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    StatisticInt d_enqueues;
    StatisticInt d_enqueuesCollection;
    StatisticInt d_enqueuesDiffMode;
    StatisticInt d_enqueuesVarOrderMode;
    StatisticInt d_enqueuesCollectionDuplicates;
    StatisticInt d_enqueuesVarOrderModeDuplicates;
  } d_statistics;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
