/*
 * The sum-of-infeasibilities simplex procedure.
 */
#include "theory/arith/linear/soi_simplex.h"

#include <algorithm>
#include <climits>

#include "options/options.h"
#include "support/check.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/fc_simplex.h"

namespace quzo::internal::theory::arith::linear
{

SumOfInfeasibilitiesSPD::Statistics::Statistics(StatisticsRegistry& sr,
                                                uint32_t& pivots)
    : d_initialSignalsTime(
          sr.registerTimer("theory::arith::SOIinitialProcessTime", true)),
      d_initialConflicts(
          sr.registerInt("theory::arith::SOIUpdateConflicts", true)),
      d_soiFoundUnsat(sr.registerInt("theory::arith::SOIFoundUnsat", true)),
      d_soiFoundSat(sr.registerInt("theory::arith::SOIFoundSat", true)),
      d_soiMissed(sr.registerInt("theory::arith::SOIMissed", true)),
      d_soiConflicts(sr.registerInt("theory::arith::SOIConfMin::num", true)),
      d_hasToBeMinimal(sr.registerInt("theory::arith::SOIHasToBeMin", true)),
      d_maybeNotMinimal(sr.registerInt("theory::arith::SOIMaybeNotMin", true)),
      d_soiTimer(sr.registerTimer("theory::arith::SOITime", true)),
      d_soiFocusConstructionTimer(
          sr.registerTimer("theory::arith::SOIConstruction", true)),
      d_soiConflictMinimization(
          sr.registerTimer("theory::arith::SOIConflict::Minimization", true)),
      d_selectUpdateForSOI(
          sr.registerTimer("theory::arith::SOIselectSOI", true)),
      d_finalCheckPivotCounter(
          sr.registerReference<uint32_t>("theory::arith::SOIlastPivots", true))
{
  d_finalCheckPivotCounter.set(pivots);
}

SumOfInfeasibilitiesSPD::SumOfInfeasibilitiesSPD(
    Env& env, LinearEqualityModule& linEq, ErrorSet& errors,
    ConflictRaiser conflictChannel, ArithVarMalloc& tvmalloc)
    : SimplexDecisionProcedure(env, linEq, errors, conflictChannel, tvmalloc),
      d_statistics(statisticsRegistry(), d_pivotCount)
{
}

Result::Status SumOfInfeasibilitiesSPD::findModel(bool exactResult)
{
  d_silentUnsat = false;
  Result::Status start =
      beginPrimalSearch(exactResult, d_statistics.d_initialSignalsTime,
                        d_statistics.d_initialConflicts);
  if (start != Result::UNKNOWN) return start;
  Result::Status result =
      endPrimalSearch(sumSearch(), d_statistics.d_soiFoundUnsat,
                      d_statistics.d_soiFoundSat, d_statistics.d_soiMissed);
  // Infeasible, but no subset yielded a conflict to report: nothing tells
  // the caller why, so the answer stays open.
  if (result == Result::UNSAT && d_silentUnsat) result = Result::UNKNOWN;
  return result;
}

bool SumOfInfeasibilitiesSPD::sumRowBlocked(ArithVar row) const
{
  return d_linEq.firstSlackEntry(row, false) == nullptr;
}

void SumOfInfeasibilitiesSPD::dropSumRow(StatisticTimer& timer)
{
  if (d_sumRowVar == ARITHVAR_SENTINEL) return;
  dropInfeasibilityRow(timer, d_sumRowVar);
  d_sumRowVar = ARITHVAR_SENTINEL;
}

Result::Status SumOfInfeasibilitiesSPD::sumSearch()
{
  ScopedStatisticTimer timer(d_statistics.d_soiTimer);
  d_sumRowVar = buildInfeasibilityRow(d_statistics.d_soiFocusConstructionTimer);
  while (true)
  {
    if (d_remainingPivots == 0 || d_lastErrorSize == 0 || d_outOfBudget)
    {
      break;
    }
    if (!d_conflictedBasics.empty())
    {
      if (d_sumRowVar != ARITHVAR_SENTINEL) break;
      return Result::UNSAT;
    }
    sumStep();
  }
  dropSumRow(d_statistics.d_soiFocusConstructionTimer);
  if (!d_conflictedBasics.empty()) return Result::UNSAT;
  return d_errorSet.errorEmpty() ? Result::SAT : Result::UNKNOWN;
}

WitnessKind SumOfInfeasibilitiesSPD::sumStep()
{
  uint32_t k = degeneratePivotsInARow();
  UpdateInfo u =
      selectUpdate(k < 100 ? &LinearEqualityModule::preferWitness<true>
                           : &LinearEqualityModule::preferWitness<false>);
  if (u.limiting() == nullptr) return reportSumConflict();
  WitnessKind w = u.witness();
  if (w == Degenerate) w = HeuristicDegenerate;
  applyUpdate(u);
  recordWitness(w);
  return w;
}

UpdateInfo SumOfInfeasibilitiesSPD::selectUpdate(PreferenceFunction pref)
{
  UpdateInfo u;
  std::vector<FocusCandidate> candidates;
  for (const MatrixEntry& e : d_tableau.basicRow(d_sumRowVar))
  {
    ArithVar v = e.getColVar();
    if (v == d_sumRowVar) continue;
    const Rational& a = e.getCoefficient();
    if (a.sgn() < 0 && d_variables.cmpAssignmentLowerBound(v) > 0)
    {
      candidates.push_back({v, 0, -1, &a});
    }
    else if (a.sgn() > 0 && d_variables.cmpAssignmentUpperBound(v) < 0)
    {
      candidates.push_back({v, 0, 1, &a});
    }
  }
  CandidateOrder order(d_linEq, options().arith.fcPenalties);
  std::make_heap(candidates.begin(), candidates.end(), order);
  uint32_t limit = d_pivotCount > 2 ? d_pivotCount / 5 : INT32_MAX;
  uint32_t after = 0;
  while (!candidates.empty())
  {
    std::pop_heap(candidates.begin(), candidates.end(), order);
    FocusCandidate cand = candidates.back();
    candidates.pop_back();
    ArithVar v = cand.d_variable;
    bool often = d_enteringCounts.isKey(v) && d_enteringCounts[v] >= 10;
    PreferenceFunction leaving =
        often ? &LinearEqualityModule::preferWitness<false>
              : &LinearEqualityModule::preferWitness<true>;
    UpdateInfo proposal = d_linEq.chooseUpdate(v, *cand.d_coefficient, leaving);
    if (after > 0) ++after;
    if (u.limiting() == nullptr || (d_linEq.*pref)(u, proposal))
    {
      u = proposal;
      if (u.witness() == ConflictFound) break;
      if (u.witness() == FocusImproved) after = 1;
    }
    if (after > limit) break;
  }
  return u;
}

void SumOfInfeasibilitiesSPD::applyUpdate(const UpdateInfo& u)
{
  ArithVar v = u.nonbasic();
  if (u.isPivot())
  {
    d_linEq.pivotAndMove(u.leavingVariable(), v, u.limiting()->getValue());
  }
  else
  {
    d_linEq.moveNonbasic(v, d_variables.getAssignment(v) + u.delta());
  }
  ++d_pivotCount;
  ++d_enteringCounts[v];
  spendPivot();

  std::vector<std::pair<ArithVar, int>> changes;
  while (d_errorSet.hasSignals())
  {
    ArithVar x = d_errorSet.topSignal();
    int old = d_errorSet.processNextSignal();
    if (d_tableau.isBasic(x) && !d_variables.assignmentIsConsistent(x)
        && !d_conflictedBasics.isMember(x) && basicHasConflict(x))
    {
      reportBasicConflict(x);
    }
    int now = d_errorSet.focusSign(x);
    if (now != old) changes.emplace_back(x, now - old);
  }
  adjustInfeasibilityRow(d_statistics.d_soiFocusConstructionTimer,
                         d_sumRowVar, changes);
  d_lastErrorSize = d_errorSet.errorSize();
}

WitnessKind SumOfInfeasibilitiesSPD::reportSumConflict()
{
  StatisticTimer& timer = d_statistics.d_soiConflictMinimization;
  bool before = !d_conflictedBasics.empty();
  dropSumRow(timer);
  bool raised = false;
  if (options().arith.soiQe)
  {
    minimiseConflict();
    raised = raiseSubsetConflict(d_minimalConflict);
  }
  else
  {
    for (const ArithVarVec& subset : collectConflictSubsets())
    {
      if (raiseSubsetConflict(subset)) raised = true;
    }
  }
  if (!raised && !before) d_silentUnsat = true;
  d_sumRowVar = buildInfeasibilityRow(timer);
  d_conflictedBasics.add(d_sumRowVar);
  return ConflictFound;
}

bool SumOfInfeasibilitiesSPD::raiseSubsetConflict(const ArithVarVec& subset)
{
  StatisticTimer& timer = d_statistics.d_soiConflictMinimization;
  d_sumRowVar = buildInfeasibilityRow(timer, subset);
  bool found = false;
  for (ArithVar x : subset)
  {
    ConstraintP c = d_errorSet.violated(x);
    d_farkasCollector->addConstraint(
        c, d_errorSet.sign(x) <= 0 ? d_one : d_minusOne);
    if (!found && !c->negationHasProof())
    {
      d_farkasCollector->makeLastConsequent();
      found = true;
    }
  }
  if (!found)
  {
    d_farkasCollector->reset();
    dropSumRow(timer);
    return false;
  }
  for (const MatrixEntry& e : d_tableau.basicRow(d_sumRowVar))
  {
    ArithVar v = e.getColVar();
    if (v == d_sumRowVar) continue;
    const Rational& a = e.getCoefficient();
    d_farkasCollector->addConstraint(
        a.sgn() < 0 ? d_variables.getLowerBoundConstraint(v)
                    : d_variables.getUpperBoundConstraint(v),
        a);
  }
  ConstraintP conflict = d_farkasCollector->commitConflict();
  d_conflictRaiser.raiseConflict(conflict,
                                 InferenceId::ARITH_CONF_SOI_SIMPLEX);
  dropSumRow(timer);
  return true;
}

void SumOfInfeasibilitiesSPD::minimiseConflict()
{
  d_minimalConflict.clear();
  d_errorSet.copyFocusTo(d_minimalConflict);
  uint32_t n = static_cast<uint32_t>(d_minimalConflict.size());
  if (n <= 2) return;
  for (ArithVar a : d_minimalConflict)
  {
    addRowSigns(d_signTable, a, d_errorSet.sign(a));
  }
  d_minimiseFailed = false;
  ArithVarVec all = d_minimalConflict;
  uint32_t r = minimiseRange(0, n);
  if (d_minimiseFailed)
  {
    // A joining variable was missing: keep the whole focus.
    d_minimalConflict = all;
  }
  else
  {
    d_minimalConflict.resize(r);
  }
  dropSumRow(d_statistics.d_soiConflictMinimization);
  d_rowMembers.purge();
  d_joinable.purge();
  d_joinOrder.clear();
  d_signTable.clear();
}

uint32_t SumOfInfeasibilitiesSPD::minimiseRange(uint32_t low, uint32_t high)
{
  StatisticTimer& timer = d_statistics.d_soiConflictMinimization;
  uint32_t i = low;
  while (true)
  {
    if (d_sumRowVar != ARITHVAR_SENTINEL && sumRowBlocked(d_sumRowVar))
    {
      return i;
    }
    d_joinable.purge();
    for (uint32_t p = i; p < high; ++p) d_joinable.add(d_minimalConflict[p]);
    if (d_sumRowVar == ARITHVAR_SENTINEL)
    {
      ArithVar x = d_minimalConflict[i];
      d_sumRowVar = buildInfeasibilityRow(timer, x);
      d_rowMembers.add(x);
      d_joinable.remove(x);
      d_joinOrder.push_back(x);
    }
    while (!sumRowBlocked(d_sumRowVar))
    {
      const MatrixEntry* f = d_linEq.firstSlackEntry(d_sumRowVar, false);
      ArithVar x =
          findBasicWithSign(d_signTable, f->getColVar(),
                            -f->getCoefficient().sgn(), d_joinable, true);
      if (x == ARITHVAR_SENTINEL)
      {
        d_minimiseFailed = true;
        return high;
      }
      addToInfeasibilityRow(timer, d_sumRowVar, x);
      d_rowMembers.add(x);
      d_joinable.remove(x);
      d_joinOrder.push_back(x);
    }
    uint32_t m = static_cast<uint32_t>(d_joinOrder.size());
    std::copy(d_joinOrder.begin(), d_joinOrder.end(),
              d_minimalConflict.begin() + i);
    d_joinable.purge();
    d_joinOrder.clear();
    std::swap(d_minimalConflict[i], d_minimalConflict[i + m - 1]);
    uint32_t half = (m - 1) / 2;
    uint32_t result = i + 1;
    uint32_t last = i + half + 1;
    if (m > half + 1)
    {
      removeRangeFromRow(last, i + m);
      uint32_t e = minimiseRange(last, i + m);
      if (d_minimiseFailed) return high;
      if (e != last)
      {
        for (uint32_t k = last; k < e; ++k)
        {
          std::swap(d_minimalConflict[k - half], d_minimalConflict[k]);
        }
        result = e - half;
        last = e;
      }
    }
    if (last == result) return result;
    removeRangeFromRow(result, last);
    i = result;
  }
}

void SumOfInfeasibilitiesSPD::removeRangeFromRow(uint32_t first,
                                                 uint32_t last)
{
  StatisticTimer& timer = d_statistics.d_soiConflictMinimization;
  for (uint32_t p = first; p < last; ++p)
  {
    ArithVar x = d_minimalConflict[p];
    if (!d_rowMembers.isMember(x)) continue;
    removeFromInfeasibilityRow(timer, d_sumRowVar, x);
    d_rowMembers.remove(x);
  }
}

void SumOfInfeasibilitiesSPD::addRangeToRow(uint32_t first, uint32_t last)
{
  StatisticTimer& timer = d_statistics.d_soiConflictMinimization;
  for (uint32_t p = first; p < last; ++p)
  {
    ArithVar x = d_minimalConflict[p];
    if (d_rowMembers.isMember(x)) continue;
    addToInfeasibilityRow(timer, d_sumRowVar, x);
    d_rowMembers.add(x);
  }
}

void SumOfInfeasibilitiesSPD::swapRanges(uint32_t n, uint32_t r, uint32_t s)
{
  for (uint32_t k = 0; k < n; ++k)
  {
    std::swap(d_minimalConflict[r + k], d_minimalConflict[s + k]);
  }
}

std::vector<ArithVarVec> SumOfInfeasibilitiesSPD::collectConflictSubsets()
{
  StatisticTimer& timer = d_statistics.d_soiConflictMinimization;
  std::vector<ArithVarVec> result;
  ArithVarVec focus;
  d_errorSet.copyFocusTo(focus);
  if (d_lastErrorSize < 3)
  {
    result.push_back(focus);
    return result;
  }
  SignTable table;
  for (ArithVar a : focus) addRowSigns(table, a, d_errorSet.sign(a));
  DenseSet participated;

  // Pairs that are conflicts on their own.
  for (ArithVar e : focus)
  {
    int s = d_errorSet.sign(e);
    const MatrixEntry* f = d_linEq.firstSlackEntry(e, s < 0);
    if (f == nullptr) continue;
    const ArithVarVec* list = findSignEntry(
        table, f->getColVar(), -(s * f->getCoefficient().sgn()));
    if (list == nullptr) continue;
    ArithVarVec partners = *list;
    for (ArithVar t : partners)
    {
      if (t < e || t == e) continue;
      ArithVar row = buildInfeasibilityRow(timer, ArithVarVec{e, t});
      if (sumRowBlocked(row))
      {
        if (!participated.isMember(e)) participated.add(e);
        if (!participated.isMember(t)) participated.add(t);
        result.push_back({e, t});
        ++d_statistics.d_soiConflicts;
        ++d_statistics.d_hasToBeMinimal;
      }
      dropInfeasibilityRow(timer, row);
    }
  }

  // Subsets grown from the remaining variables, last first.
  for (size_t k = focus.size(); k-- > 0;)
  {
    ArithVar y = focus[k];
    if (participated.isMember(y)) continue;
    participated.add(y);
    ArithVarVec subset{y};
    ArithVar row = buildInfeasibilityRow(timer, y);
    while (true)
    {
      if (sumRowBlocked(row))
      {
        result.push_back(subset);
        ++d_statistics.d_soiConflicts;
        if (subset.size() == 3)
          ++d_statistics.d_hasToBeMinimal;
        else
          ++d_statistics.d_maybeNotMinimal;
        break;
      }
      const MatrixEntry* f = d_linEq.firstSlackEntry(row, false);
      ArithVar z = findBasicWithSign(table, f->getColVar(),
                                     -f->getCoefficient().sgn(), participated,
                                     false);
      if (z == ARITHVAR_SENTINEL) break;
      addToInfeasibilityRow(timer, row, z);
      participated.add(z);
      subset.push_back(z);
    }
    dropInfeasibilityRow(timer, row);
  }
  return result;
}

int32_t SumOfInfeasibilitiesSPD::subsetConflictSize(const ArithVarVec& subset)
{
  if (subset.size() <= 1) return INT32_MAX;
  StatisticTimer& timer = d_statistics.d_soiConflictMinimization;
  ArithVar row = buildInfeasibilityRow(timer, subset);
  bool blocked = sumRowBlocked(row);
  dropInfeasibilityRow(timer, row);
  return blocked ? static_cast<int32_t>(subset.size()) : INT32_MAX;
}

}  // namespace quzo::internal::theory::arith::linear
