/*
 * The simplex procedure base and the update records.
 */
#include "theory/arith/linear/simplex.h"

#include <ostream>

#include "options/options.h"
#include "support/check.h"
#include "theory/arith/linear/constraint.h"
#include "util/resource_manager.h"

namespace quzo::internal::theory::arith::linear
{

std::ostream& operator<<(std::ostream& out, WitnessKind w)
{
  switch (w)
  {
    case ConflictFound: return out << "ConflictFound";
    case ErrorDropped: return out << "ErrorDropped";
    case FocusImproved: return out << "FocusImproved";
    case FocusShrank: return out << "FocusShrank";
    case Degenerate: return out << "Degenerate";
    case BlandsDegenerate: return out << "BlandsDegenerate";
    case HeuristicDegenerate: return out << "HeuristicDegenerate";
    case AntiProductive: return out << "AntiProductive";
  }
  return out;
}

UpdateInfo::UpdateInfo(ArithVar nonbasic, int direction)
    : d_nonbasic(nonbasic), d_direction(direction)
{
}

UpdateInfo::UpdateInfo(ArithVar nonbasic, const DeltaRational& delta,
                       const Rational& coeff, ConstraintP limiting)
    : d_nonbasic(nonbasic),
      d_direction(delta.standardPart().isZero()
                      ? delta.deltaCoefficient().sgn()
                      : delta.standardPart().sgn()),
      d_delta(delta),
      d_foundConflict(true),
      d_coefficient(&coeff),
      d_limiting(limiting),
      d_witness(ConflictFound)
{
}

UpdateInfo UpdateInfo::conflictUpdate(ArithVar nonbasic,
                                      const DeltaRational& delta,
                                      const Rational& coeff,
                                      ConstraintP limiting)
{
  return UpdateInfo(nonbasic, delta, coeff, limiting);
}

void UpdateInfo::updateWitness()
{
  if (d_foundConflict)
    d_witness = ConflictFound;
  else if (d_errorChange && *d_errorChange < 0)
    d_witness = ErrorDropped;
  else if (d_errorChange && *d_errorChange > 0)
    d_witness = AntiProductive;
  else if (d_focusDirection && *d_focusDirection > 0)
    d_witness = FocusImproved;
  else if (d_focusDirection && *d_focusDirection == 0)
    d_witness = Degenerate;
  else
    d_witness = AntiProductive;
}

void UpdateInfo::setUnbounded(const DeltaRational& delta, int errorChange,
                              int focusDirection)
{
  d_delta = delta;
  d_errorChange = errorChange;
  d_focusDirection = focusDirection;
  d_limiting = nullptr;
  d_coefficient = nullptr;
  updateWitness();
}

void UpdateInfo::setFocusOnly(const DeltaRational& delta,
                              ConstraintP limiting)
{
  d_delta = delta;
  d_limiting = limiting;
  d_focusDirection = 1;
  d_errorChange.reset();
  d_coefficient = nullptr;
  updateWitness();
}

void UpdateInfo::setPivotOnly(const DeltaRational& delta, const Rational&,
                              ConstraintP limiting)
{
  d_delta = delta;
  d_limiting = limiting;
  d_errorChange.reset();
  d_focusDirection.reset();
  updateWitness();
}

void UpdateInfo::setPivotWithErrorChange(const DeltaRational& delta,
                                         const Rational& coeff,
                                         ConstraintP limiting, int errorChange)
{
  d_delta = delta;
  d_coefficient = &coeff;
  d_limiting = limiting;
  d_errorChange = errorChange;
  d_focusDirection.reset();
  updateWitness();
}

void UpdateInfo::setBoundedUpdate(const DeltaRational& delta,
                                  ConstraintP limiting, int errorChange,
                                  int focusDirection)
{
  d_delta = delta;
  d_limiting = limiting;
  d_errorChange = errorChange;
  d_focusDirection = focusDirection;
  d_coefficient = nullptr;
  updateWitness();
}

void UpdateInfo::setPivotUpdate(const DeltaRational& delta,
                                const Rational& coeff, ConstraintP limiting,
                                int errorChange, int focusDirection)
{
  d_delta = delta;
  d_coefficient = &coeff;
  d_limiting = limiting;
  d_errorChange = errorChange;
  d_focusDirection = focusDirection;
  updateWitness();
}

bool UpdateInfo::isPivot() const
{
  return d_limiting != nullptr && d_limiting->getVariable() != d_nonbasic;
}

ArithVar UpdateInfo::leavingVariable() const
{
  Assert(isPivot());
  return d_limiting->getVariable();
}

const DeltaRational& UpdateInfo::delta() const
{
  AlwaysAssert(d_delta.has_value()) << "an update without a delta";
  return *d_delta;
}

int UpdateInfo::errorChange() const
{
  AlwaysAssert(d_errorChange.has_value()) << "an update without error change";
  return *d_errorChange;
}

int UpdateInfo::focusDirection() const
{
  AlwaysAssert(d_focusDirection.has_value())
      << "an update without focus direction";
  return *d_focusDirection;
}

const Rational& UpdateInfo::coefficient() const
{
  AlwaysAssert(d_coefficient != nullptr) << "an update without coefficient";
  return *d_coefficient;
}

namespace {
template <class T>
void printOptional(std::ostream& out, const std::optional<T>& v)
{
  out << "{";
  if (v)
    out << "Just " << *v;
  else
    out << "Nothing";
  out << "}";
}
}  // namespace

void UpdateInfo::print(std::ostream& out) const
{
  out << "{UpdateInfo"
      << ", nb = " << d_nonbasic << ", dir = " << d_direction << ", delta = ";
  printOptional(out, d_delta);
  out << ", conflict = " << d_foundConflict << ", errorChange = ";
  printOptional(out, d_errorChange);
  out << ", focusDir = ";
  printOptional(out, d_focusDirection);
  out << ", witness = " << d_witness << ", limiting = "
      << static_cast<ConstraintCP>(d_limiting) << "}";
}

std::ostream& operator<<(std::ostream& out, const UpdateInfo& u)
{
  u.print(out);
  return out;
}

SimplexDecisionProcedure::SimplexDecisionProcedure(
    Env& env, LinearEqualityModule& linEq, ErrorSet& errors,
    ConflictRaiser conflictChannel, ArithVarMalloc& tvmalloc)
    : EnvObj(env),
      d_heuristicSelectionRule(options().arith.errorSelectionRule),
      d_linEq(linEq),
      d_variables(linEq.getVariables()),
      d_tableau(linEq.getTableau()),
      d_errorSet(errors),
      d_conflictRaiser(conflictChannel),
      d_tempVarMalloc(tvmalloc),
      d_zero(0),
      d_one(1),
      d_minusOne(-1)
{
  d_errorSet.changeSelectionRule(d_heuristicSelectionRule);
  d_farkasCollector = std::make_unique<FarkasConflictCollector>(
      options().smt.produceProofs);
}

SimplexDecisionProcedure::~SimplexDecisionProcedure() {}

bool SimplexDecisionProcedure::spendPivot()
{
  ResourceManager* rm = resourceManager();
  if (rm == nullptr) return false;
  rm->spendResource(Resource::ArithPivotStep);
  if (rm->outOfResources() || rm->outOfTime())
  {
    d_outOfBudget = true;
  }
  return d_outOfBudget;
}

ConstraintP SimplexDecisionProcedure::generateConflictForBasic(
    ArithVar basic) const
{
  if (d_variables.cmpAssignmentLowerBound(basic) < 0)
  {
    return d_linEq.weakenedRowConflict(false, basic, *d_farkasCollector);
  }
  if (d_variables.cmpAssignmentUpperBound(basic) > 0)
  {
    return d_linEq.weakenedRowConflict(true, basic, *d_farkasCollector);
  }
  Unreachable() << "generateConflictForBasic";
}

bool SimplexDecisionProcedure::basicHasConflict(ArithVar basic) const
{
  if (d_variables.cmpAssignmentLowerBound(basic) < 0)
  {
    return d_linEq.rowNonbasicsAtUpper(basic);
  }
  if (d_variables.cmpAssignmentUpperBound(basic) > 0)
  {
    return d_linEq.rowNonbasicsAtLower(basic);
  }
  return false;
}

bool SimplexDecisionProcedure::raiseConflictIfBlocked(ArithVar basic)
{
  if (!basicHasConflict(basic)) return false;
  d_conflictRaiser.raiseConflict(generateConflictForBasic(basic),
                                 InferenceId::UNSPECIFIED);
  return true;
}

void SimplexDecisionProcedure::reportBasicConflict(ArithVar basic)
{
  Assert(!d_conflictedBasics.isMember(basic));
  Assert(basicHasConflict(basic));
  ConstraintP c = generateConflictForBasic(basic);
  d_conflictRaiser.raiseConflict(c, InferenceId::ARITH_CONF_SIMPLEX);
  d_conflictedBasics.add(basic);
}

bool SimplexDecisionProcedure::drainSignals(StatisticTimer& timer,
                                            StatisticInt& conflicts)
{
  ScopedStatisticTimer st(timer);
  while (d_errorSet.hasSignals())
  {
    ArithVar v = d_errorSet.topSignal();
    if (d_tableau.isBasic(v) && !d_variables.assignmentIsConsistent(v) &&
        !d_conflictedBasics.isMember(v) && basicHasConflict(v))
    {
      reportBasicConflict(v);
      ++conflicts;
    }
    d_errorSet.processNextSignal();
  }
  d_lastErrorSize = d_errorSet.errorSize();
  return !d_conflictedBasics.empty();
}

Result::Status SimplexDecisionProcedure::openSearch(ErrorSelectionRule rule,
                                                    StatisticTimer& timer,
                                                    StatisticInt& conflicts)
{
  d_pivotCount = 0;
  d_outOfBudget = false;
  if (d_errorSet.errorEmpty() && !d_errorSet.hasSignals())
  {
    return Result::SAT;
  }
  d_errorSet.resetToSignals();
  d_errorSet.changeSelectionRule(rule);
  if (drainSignals(timer, conflicts))
  {
    d_conflictedBasics.purge();
    return Result::UNSAT;
  }
  return d_errorSet.errorEmpty() ? Result::SAT : Result::UNKNOWN;
}

Result::Status SimplexDecisionProcedure::beginPrimalSearch(
    bool exactResult, StatisticTimer& timer, StatisticInt& conflicts)
{
  Result::Status opened = openSearch(ErrorSelectionRule::SUM, timer, conflicts);
  if (opened != Result::UNKNOWN) return opened;

  d_lastWitness = HeuristicDegenerate;
  d_lastWitnessRepeats = 0;
  d_remainingPivots = d_varOrderPivotCap < 0 || exactResult
                          ? -1
                          : static_cast<int32_t>(d_varOrderPivotCap);
  return Result::UNKNOWN;
}

Result::Status SimplexDecisionProcedure::endPrimalSearch(Result::Status result,
                                                         StatisticInt& unsat,
                                                         StatisticInt& sat,
                                                         StatisticInt& missed)
{
  if (result == Result::UNSAT)
  {
    ++unsat;
  }
  else if (d_errorSet.errorEmpty())
  {
    ++sat;
  }
  else
  {
    ++missed;
  }
  if (result == Result::UNKNOWN && d_errorSet.errorEmpty())
  {
    result = Result::SAT;
  }
  d_conflictedBasics.purge();
  return result;
}

void SimplexDecisionProcedure::recordWitness(WitnessKind w)
{
  if (d_remainingPivots > 0) --d_remainingPivots;
  if (w == d_lastWitness)
  {
    if (d_lastWitnessRepeats != UINT32_MAX) ++d_lastWitnessRepeats;
  }
  else
  {
    if (w != BlandsDegenerate) d_lastWitnessRepeats = 1;
    d_lastWitness = w;
  }
  if (w == ConflictFound || w == ErrorDropped || w == FocusImproved)
  {
    d_enteringCounts.purge();
  }
}

uint32_t SimplexDecisionProcedure::degeneratePivotsInARow() const
{
  switch (d_lastWitness)
  {
    case ConflictFound:
    case ErrorDropped:
    case FocusImproved: return 0;
    case BlandsDegenerate:
    case HeuristicDegenerate: return d_lastWitnessRepeats;
    // After a step that made things worse the search goes on as after a
    // fresh start.
    case AntiProductive: return 0;
    default: break;
  }
  Unreachable() << "SimplexDecisionProcedure::degeneratePivotsInARow: "
                << d_lastWitness;
  return 0;
}

ArithVar SimplexDecisionProcedure::buildInfeasibilityRow(StatisticTimer& timer)
{
  ArithVarVec set;
  d_errorSet.copyFocusTo(set);
  return buildInfeasibilityRow(timer, set);
}

ArithVar SimplexDecisionProcedure::buildInfeasibilityRow(StatisticTimer& timer,
                                                         ArithVar e)
{
  return buildInfeasibilityRow(timer, ArithVarVec{e});
}

ArithVar SimplexDecisionProcedure::buildInfeasibilityRow(
    StatisticTimer& timer, const ArithVarVec& set)
{
  ScopedStatisticTimer st(timer);
  ArithVar inf = d_tempVarMalloc.request();
  std::vector<Rational> coeffs;
  for (ArithVar e : set)
  {
    coeffs.push_back(d_errorSet.sign(e) < 0 ? d_minusOne : d_one);
  }
  d_tableau.addRow(inf, coeffs, set);
  d_variables.setAssignment(inf, d_linEq.rowValue(inf, false));
  d_linEq.trackRow(d_tableau.basicToRowIndex(inf));
  return inf;
}

void SimplexDecisionProcedure::dropInfeasibilityRow(StatisticTimer& timer,
                                                    ArithVar inf)
{
  ScopedStatisticTimer st(timer);
  d_linEq.untrackRow(d_tableau.basicToRowIndex(inf));
  d_tableau.removeBasicRow(inf);
  d_tempVarMalloc.release(inf);
}

void SimplexDecisionProcedure::adjustInfeasibilityRow(
    StatisticTimer& timer, ArithVar inf,
    const std::vector<std::pair<ArithVar, int>>& changes)
{
  ScopedStatisticTimer st(timer);
  for (const auto& [v, m] : changes)
  {
    Rational q(m);
    if (d_tableau.isBasic(v))
      d_linEq.substitutePlusTimesConstant(inf, v, q);
    else
      d_linEq.directlyAddToCoefficient(inf, v, q);
  }
}

void SimplexDecisionProcedure::addToInfeasibilityRow(StatisticTimer& timer,
                                                     ArithVar inf, ArithVar e)
{
  adjustInfeasibilityRow(timer, inf, {{e, d_errorSet.sign(e)}});
}

void SimplexDecisionProcedure::removeFromInfeasibilityRow(
    StatisticTimer& timer, ArithVar inf, ArithVar e)
{
  adjustInfeasibilityRow(timer, inf, {{e, -d_errorSet.sign(e)}});
}

void SimplexDecisionProcedure::shrinkInfeasibilityRow(
    StatisticTimer& timer, ArithVar inf, const ArithVarVec& dropped)
{
  ScopedStatisticTimer st(timer);
  for (ArithVar v : dropped)
  {
    d_linEq.substitutePlusTimesConstant(inf, v,
                                        Rational(-d_errorSet.focusSign(v)));
  }
}

namespace {
int normSign(int s) { return s < 0 ? -1 : (s > 0 ? 1 : 0); }
}  // namespace

void SimplexDecisionProcedure::addSignEntry(SignTable& t, ArithVar col,
                                            int sign, ArithVar basic)
{
  t[{col, normSign(sign)}].push_back(basic);
}

void SimplexDecisionProcedure::addRowSigns(SignTable& t, ArithVar basic,
                                           int norm) const
{
  for (const MatrixEntry& e : d_tableau.basicRow(basic))
  {
    addSignEntry(t, e.getColVar(), norm * e.getCoefficient().sgn(), basic);
  }
}

const ArithVarVec* SimplexDecisionProcedure::findSignEntry(const SignTable& t,
                                                           ArithVar col,
                                                           int sign)
{
  auto it = t.find({col, normSign(sign)});
  return it == t.end() ? nullptr : &it->second;
}

ArithVar SimplexDecisionProcedure::findBasicWithSign(const SignTable& t,
                                                     ArithVar col, int sign,
                                                     const DenseSet& m,
                                                     bool inside)
{
  const ArithVarVec* list = findSignEntry(t, col, sign);
  if (list == nullptr) return ARITHVAR_SENTINEL;
  for (ArithVar b : *list)
  {
    if (m.isMember(b) == inside) return b;
  }
  return ARITHVAR_SENTINEL;
}

}  // namespace quzo::internal::theory::arith::linear
