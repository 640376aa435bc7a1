/*
 * The error set and its focus heap.
 */
#include "theory/arith/linear/error_set.h"

#include <ostream>

#include "support/check.h"
#include "theory/arith/linear/constraint.h"

namespace quzo::internal::theory::arith::linear
{

bool ComparatorPivotRule::operator()(ArithVar a, ArithVar b) const
{
  switch (d_rule)
  {
    case ErrorSelectionRule::MIN:
    {
      int c = d_errorSet->amount(a).cmp(d_errorSet->amount(b));
      return c > 0 || (c == 0 && b < a);
    }
    case ErrorSelectionRule::VARORD: return b < a;
    case ErrorSelectionRule::MAX:
    {
      int c = d_errorSet->amount(a).cmp(d_errorSet->amount(b));
      return c < 0 || (c == 0 && b < a);
    }
    case ErrorSelectionRule::SUM:
    {
      uint32_t ma = d_errorSet->metric(a);
      uint32_t mb = d_errorSet->metric(b);
      return ma > mb || (ma == mb && b < a);
    }
  }
  Unreachable() << "ComparatorPivotRule::operator()";
}

void FocusHeap::swap(size_t i, size_t j)
{
  std::swap(d_heap[i], d_heap[j]);
  d_heap[i]->d_position = i;
  d_heap[j]->d_position = j;
}

void FocusHeap::siftUp(size_t i)
{
  while (i != 0)
  {
    size_t parent = (i - 1) / 2;
    if (!less(parent, i)) break;
    swap(i, parent);
    i = parent;
  }
}

void FocusHeap::siftDown(size_t i)
{
  size_t n = d_heap.size();
  while (true)
  {
    size_t l = 2 * i + 1;
    size_t r = 2 * i + 2;
    size_t cand;
    if (r >= n)
    {
      if (l < n && less(i, l)) swap(i, l);
      return;
    }
    if (less(i, l))
    {
      cand = less(l, r) ? r : l;
    }
    else if (less(i, r))
    {
      cand = r;
    }
    else
    {
      return;
    }
    swap(i, cand);
    i = cand;
  }
}

FocusHandle* FocusHeap::push(ArithVar v)
{
  d_heap.push_back(std::make_unique<FocusHandle>(FocusHandle{d_heap.size(), v}));
  FocusHandle* h = d_heap.back().get();
  siftUp(h->d_position);
  return h;
}

void FocusHeap::update(FocusHandle* h)
{
  size_t i = h->d_position;
  if (i == 0)
  {
    siftDown(0);
  }
  else if (less((i - 1) / 2, i))
  {
    siftUp(i);
  }
  else
  {
    siftDown(i);
  }
}

void FocusHeap::erase(FocusHandle* h)
{
  size_t i = h->d_position;
  size_t last = d_heap.size() - 1;
  if (i == 0)
  {
    swap(0, last);
    d_heap.pop_back();
    if (!d_heap.empty()) siftDown(0);
  }
  else if (i == last)
  {
    d_heap.pop_back();
  }
  else
  {
    swap(i, last);
    d_heap.pop_back();
    update(d_heap[i].get());
  }
}

ErrorSet::Statistics::Statistics(StatisticsRegistry& sr)
    : d_enqueues(sr.registerInt("theory::arith::pqueue::enqueues", true)),
      d_enqueuesCollection(
          sr.registerInt("theory::arith::pqueue::enqueuesCollection", true)),
      d_enqueuesDiffMode(
          sr.registerInt("theory::arith::pqueue::enqueuesDiffMode", true)),
      d_enqueuesVarOrderMode(
          sr.registerInt("theory::arith::pqueue::enqueuesVarOrderMode", true)),
      d_enqueuesCollectionDuplicates(sr.registerInt(
          "theory::arith::pqueue::enqueuesCollectionDuplicates", true)),
      d_enqueuesVarOrderModeDuplicates(sr.registerInt(
          "theory::arith::pqueue::enqueuesVarOrderModeDuplicates", true))
{
}

ErrorSet::ErrorSet(StatisticsRegistry& sr, ArithVariables& vars,
                   TableauSizeLookup sizes, BoundCountLookup boundLookup)
    : d_variables(vars),
      d_selectionRule(ErrorSelectionRule::VARORD),
      d_focus(ComparatorPivotRule(this, ErrorSelectionRule::VARORD)),
      d_tableauSizes(sizes),
      d_boundLookup(boundLookup),
      d_statistics(sr)
{
}

DeltaRational ErrorSet::violationAmount(ArithVar v) const
{
  if (d_variables.cmpAssignmentLowerBound(v) < 0)
  {
    return d_variables.getLowerBound(v) - d_variables.getAssignment(v);
  }
  return d_variables.getAssignment(v) - d_variables.getUpperBound(v);
}

void ErrorSet::recomputeKey(ErrorInfo& ei, ErrorSelectionRule rule)
{
  ArithVar v = ei.getVariable();
  switch (rule)
  {
    case ErrorSelectionRule::MIN:
    case ErrorSelectionRule::MAX: ei.setAmount(violationAmount(v)); break;
    case ErrorSelectionRule::SUM:
    {
      BoundCounts at = d_boundLookup.atBounds(v);
      uint32_t len = d_tableauSizes.rowLength(v);
      ei.setMetric(len - (ei.sgn() <= 0 ? at.lowerBoundCount()
                                         : at.upperBoundCount()));
      break;
    }
    case ErrorSelectionRule::VARORD: break;
  }
}

void ErrorSet::refreshFocusKey(ErrorInfo& ei)
{
  if (!ei.inFocus() || d_selectionRule == ErrorSelectionRule::VARORD) return;
  recomputeKey(ei, d_selectionRule);
  d_focus.update(ei.getHandle());
}

ErrorInfo& ErrorSet::enterFocus(ArithVar v)
{
  ErrorInfo& ei = d_errors.get(v);
  Assert(!ei.inFocus());
  recomputeKey(ei, d_selectionRule);
  ei.setInFocus(true);
  ei.setHandle(d_focus.push(v));
  return ei;
}

void ErrorSet::leaveFocus(ArithVar v)
{
  ErrorInfo& ei = d_errors.get(v);
  Assert(ei.inFocus());
  d_focus.erase(ei.getHandle());
  ei.setInFocus(false);
  d_outOfFocus.push_back(v);
}

void ErrorSet::emptyFocus()
{
  for (const auto& h : d_focus.storage())
  {
    d_errors.get(h->d_variable).setInFocus(false);
    d_outOfFocus.push_back(h->d_variable);
  }
  d_focus.clear();
}

ErrorInfo& ErrorSet::focusOnlyOn(ArithVar v)
{
  emptyFocus();
  ErrorInfo& ei = d_errors.get(v);
  ei.setInFocus(true);
  ei.setHandle(d_focus.push(v));
  return ei;
}

void ErrorSet::refocusDropped()
{
  while (!d_outOfFocus.empty())
  {
    ArithVar v = d_outOfFocus.back();
    d_outOfFocus.pop_back();
    if (inError(v) && !d_errors.get(v).inFocus()) enterFocus(v);
  }
}

ErrorInfo& ErrorSet::enterError(ArithVar v)
{
  Assert(!inError(v));
  if (d_variables.cmpAssignmentLowerBound(v) < 0)
  {
    d_errors.set(v, ErrorInfo(v, d_variables.getLowerBoundConstraint(v), 1));
  }
  else
  {
    d_errors.set(v, ErrorInfo(v, d_variables.getUpperBoundConstraint(v), -1));
  }
  return enterFocus(v);
}

void ErrorSet::leaveError(ArithVar v)
{
  ErrorInfo& ei = d_errors.get(v);
  if (ei.isRelaxed())
  {
    if (ei.sgn() <= 0)
      d_variables.setUpperBoundConstraint(ei.getViolated());
    else
      d_variables.setLowerBoundConstraint(ei.getViolated());
    ei.setUnrelaxed();
  }
  if (ei.inFocus())
  {
    d_focus.erase(ei.getHandle());
    ei.setInFocus(false);
  }
  d_errors.remove(v);
}

int ErrorSet::processNextSignal()
{
  Assert(!d_signals.empty());
  ArithVar v = d_signals.back();
  d_signals.pop_back();
  if (!inError(v))
  {
    if (!d_variables.assignmentIsConsistent(v)) enterError(v);
    return 0;
  }
  ErrorInfo& ei = d_errors.get(v);
  int result = ei.inFocus() ? ei.sgn() : 0;
  if (d_variables.cmpAssignmentLowerBound(v) < 0)
  {
    if (ei.sgn() != 1)
      ei.resetViolation(d_variables.getLowerBoundConstraint(v), 1);
    refreshFocusKey(ei);
  }
  else if (d_variables.cmpAssignmentUpperBound(v) > 0)
  {
    if (ei.sgn() != -1)
      ei.resetViolation(d_variables.getUpperBoundConstraint(v), -1);
    refreshFocusKey(ei);
  }
  else
  {
    leaveError(v);
  }
  return result;
}

void ErrorSet::resetToSignals()
{
  for (ArithVar v : d_errors) d_signals.push_back(v);
  d_errors.purge();
  d_focus.clear();
  d_outOfFocus.clear();
}

void ErrorSet::clearAll()
{
  d_signals.clear();
  d_errors.purge();
  d_focus.clear();
}

void ErrorSet::changeSelectionRule(ErrorSelectionRule rule)
{
  if (rule == d_selectionRule) return;
  FocusHeap heap(ComparatorPivotRule(this, rule));
  for (const auto& h : d_focus.storage())
  {
    ErrorInfo& ei = d_errors.get(h->d_variable);
    if (!ei.inFocus()) continue;
    recomputeKey(ei, rule);
    ei.setHandle(heap.push(h->d_variable));
  }
  d_focus = std::move(heap);
  d_selectionRule = rule;
}

void ErrorSet::copyFocusTo(ArithVarVec& out) const
{
  for (const auto& h : d_focus.storage()) out.push_back(h->d_variable);
}

void ErrorSet::copyErrorsTo(ArithVarVec& out) const
{
  for (ArithVar v : d_errors) out.push_back(v);
}

void ErrorSet::printDebug(std::ostream& out) const
{
  out << "error set debugprint" << std::endl;
  for (ArithVar v : d_errors)
  {
    const ErrorInfo& ei = d_errors[v];
    out << "{ErrorInfo: " << v << ", " << ei.getViolated() << ", " << ei.sgn()
        << ", " << ei.isRelaxed() << ", " << ei.inFocus();
    if (ei.hasAmount())
      out << ei.getAmount();
    else
      out << "nullptr";
    out << "}" << "  ";
    d_variables.printModel(v, out);
    out << std::endl;
  }
  out << "focus ";
  for (const auto& h : d_focus.storage()) out << h->d_variable << " ";
  out << ";" << std::endl;
  out.flush();
}

}  // namespace quzo::internal::theory::arith::linear
