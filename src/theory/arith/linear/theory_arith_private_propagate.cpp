/*
 * The linear arithmetic decision procedure: bound propagation. After a
 * satisfiable check, the rows that touch variables whose bounds changed
 * imply bounds on their variables; an implied bound that the constraint
 * database knows as an atom becomes a Farkas-justified constraint (long
 * rows) or a lemma clause (short rows), and its literal is propagated.
 */
#include <unordered_set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "support/check.h"
#include "theory/arith/linear/linear_solver.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/arith/proof_refusal.h"
#include "util/random.h"

namespace quzo::internal::theory::arith::linear
{

void TheoryArithPrivate::propagateBounds()
{
  auto mode = options().arith.arithProp;
  if (d_qflraStatus != Result::SAT
      || (mode != options::ArithPropagationMode::BI
          && mode != options::ArithPropagationMode::BOTH))
  {
    d_varsWithUpdatedBounds.purge();
    return;
  }
  if (d_varsWithUpdatedBounds.empty()) return;
  if (options().arith.newProp)
  {
    propagateCandidateRows();
  }
  else
  {
    propagateCandidateBasics();
  }
}

void TheoryArithPrivate::propagateCandidateBasics()
{
  ScopedStatisticTimer timer(d_statistics.d_boundComputationTime);
  uint64_t maxLength = options().arith.propRowLength;
  for (ArithVar x : d_varsWithUpdatedBounds)
  {
    if (d_tableau.isBasic(x) && d_tableau.basicRowLength(x) <= maxLength)
    {
      d_candidateBasics.add(x);
      continue;
    }
    for (const MatrixEntry& e : d_tableau.getColumn(x))
    {
      RowIndex r = e.getRowIndex();
      if (d_tableau.getRowLength(r) > maxLength) continue;
      ArithVar b = d_tableau.rowIndexToBasic(r);
      if (!d_candidateBasics.isMember(b)) d_candidateBasics.add(b);
    }
  }
  d_varsWithUpdatedBounds.purge();
  while (!d_candidateBasics.empty())
  {
    ArithVar b = *(d_candidateBasics.end() - 1);
    d_candidateBasics.remove(b);
    propagateRowBounds(b);
  }
}

void TheoryArithPrivate::propagateRowBounds(ArithVar basic)
{
  RowIndex r = d_tableau.basicToRowIndex(basic);
  bool success = false;
  if (d_partialModel.strictlyAboveLowerBound(basic)
      && d_linEq.entryWithoutBound(r, false, basic) == nullptr)
  {
    success = propagateRowBound(basic, false);
  }
  if (d_partialModel.strictlyBelowUpperBound(basic)
      && d_linEq.entryWithoutBound(r, true, basic) == nullptr)
  {
    success = propagateRowBound(basic, true) || success;
  }
  if (success) ++d_statistics.d_boundPropagations;
}

bool TheoryArithPrivate::propagateRowBound(ArithVar basic, bool upper)
{
  ++d_statistics.d_boundComputations;
  RowIndex r = d_tableau.basicToRowIndex(basic);
  DeltaRational b = d_linEq.rowBoundSum(r, upper, basic);
  bool tighter = upper ? d_partialModel.cmpToUpperBound(basic, b) < 0
                       : d_partialModel.cmpToLowerBound(basic, b) > 0;
  if (!tighter) return false;
  ConstraintP c = d_constraintDatabase.getBestImpliedBound(
      basic, upper ? UpperBound : LowerBound, b);
  // A proved negation means the bounds conflict; the simplex reports it.
  if (c == nullptr || c->negationHasProof()) return false;
  if (c->canBePropagated() && !c->assertedToTheTheory() && !c->hasProof())
  {
    d_linEq.propagateFromRow(c, d_proofNodeManager != nullptr);
    return true;
  }
  return false;
}

void TheoryArithPrivate::propagateCandidateRows()
{
  ScopedStatisticTimer timer(d_statistics.d_boundComputationTime);
  for (ArithVar x : d_varsWithUpdatedBounds)
  {
    if (d_tableau.isBasic(x))
    {
      RowIndex r = d_tableau.basicToRowIndex(x);
      if (!d_candidateRows.isMember(r)) d_candidateRows.add(r);
      continue;
    }
    for (const MatrixEntry& e : d_tableau.getColumn(x))
    {
      RowIndex r = e.getRowIndex();
      if (!d_candidateRows.isMember(r)) d_candidateRows.add(r);
    }
  }
  d_varsWithUpdatedBounds.purge();
  if (d_candidateRows.empty()) return;
  // The row bound counts must be current before they are read.
  LinearEqualityModule::UpdateTrackingCallback utcb(&d_linEq);
  d_partialModel.processBoundsQueue(utcb);
  while (!d_candidateRows.empty())
  {
    RowIndex r = *(d_candidateRows.end() - 1);
    d_candidateRows.remove(r);
    propagateRow(r);
  }
}

bool TheoryArithPrivate::propagateRow(RowIndex r)
{
  uint32_t n = d_tableau.getRowLength(r);
  uint64_t maxLength = options().arith.propRowLength;
  if (n >= maxLength
      && Random::getRandom().pickWithProb(
          1.0 - static_cast<double>(maxLength) / n))
  {
    return false;
  }
  BoundCounts has = (d_linEq.rowIsTracked(r) ? d_boundsTracking[r]
                                             : d_linEq.rowBoundsInfo(r, false))
                        .hasBounds();
  bool result = false;
  if (has.lowerBoundCount() == n)
  {
    result = propagateAllRowBounds(r, false) || result;
  }
  else if (has.lowerBoundCount() + 1 == n)
  {
    result = propagateMissingRowBound(r, false) || result;
  }
  if (has.upperBoundCount() == n)
  {
    result = propagateAllRowBounds(r, true) || result;
  }
  else if (has.upperBoundCount() + 1 == n)
  {
    result = propagateMissingRowBound(r, true) || result;
  }
  return result;
}

bool TheoryArithPrivate::boundMayStillPropagate(ArithVar x, bool upper) const
{
  bool inside = upper ? d_partialModel.cmpAssignmentUpperBound(x) < 0
                      : d_partialModel.cmpAssignmentLowerBound(x) > 0;
  if (!inside) return false;
  if (d_partialModel.isInteger(x) && !d_partialModel.integralAssignment(x))
  {
    return true;
  }
  ConstraintP c = d_constraintDatabase.getBestImpliedBound(
      x, upper ? UpperBound : LowerBound, d_partialModel.getAssignment(x));
  return c != nullptr && !c->assertedToTheTheory() && !c->hasProof()
         && c->canBePropagated();
}

bool TheoryArithPrivate::tryRowImpliedValue(RowIndex r, bool rowUpper,
                                            ArithVar x, bool upper,
                                            const DeltaRational& value)
{
  bool tighter = upper ? d_partialModel.cmpToUpperBound(x, value) < 0
                       : d_partialModel.cmpToLowerBound(x, value) > 0;
  if (!tighter) return false;
  ConstraintP c = d_constraintDatabase.getBestImpliedBound(
      x, upper ? UpperBound : LowerBound, value);
  if (c == nullptr) return false;
  return tryRowImpliedBound(r, rowUpper, c);
}

bool TheoryArithPrivate::propagateAllRowBounds(RowIndex r, bool rowUpper)
{
  struct Candidate
  {
    ArithVar d_var;
    const Rational* d_coeff;
    bool d_upper;
  };
  std::vector<Candidate> candidates;
  for (const MatrixEntry& e : d_tableau.getRow(r))
  {
    ArithVar x = e.getColVar();
    int s = e.getCoefficient().sgn();
    bool upper = rowUpper ? s < 0 : s > 0;
    if (upper ? d_partialModel.cmpAssignmentUpperBound(x) >= 0
              : d_partialModel.cmpAssignmentLowerBound(x) <= 0)
    {
      continue;
    }
    if (!(d_partialModel.isInteger(x)
          && !d_partialModel.integralAssignment(x)))
    {
      ConstraintP c = d_constraintDatabase.getBestImpliedBound(
          x, upper ? UpperBound : LowerBound, d_partialModel.getAssignment(x));
      if (c == nullptr || c->assertedToTheTheory() || c->hasProof()
          || !c->canBePropagated())
      {
        continue;
      }
    }
    candidates.push_back({x, &e.getCoefficient(), upper});
  }
  if (candidates.empty()) return false;
  DeltaRational sum = d_linEq.rowBoundSum(r, rowUpper, ARITHVAR_SENTINEL);
  bool result = false;
  for (const Candidate& cand : candidates)
  {
    const Rational& a = *cand.d_coeff;
    bool boundUpper = rowUpper == (a.sgn() > 0);
    const DeltaRational& b = boundUpper
                                 ? d_partialModel.getUpperBound(cand.d_var)
                                 : d_partialModel.getLowerBound(cand.d_var);
    DeltaRational w = (sum - b * a) / (-a);
    if (tryRowImpliedValue(r, rowUpper, cand.d_var, cand.d_upper, w))
    {
      result = true;
    }
  }
  return result;
}

bool TheoryArithPrivate::propagateMissingRowBound(RowIndex r, bool rowUpper)
{
  const MatrixEntry* e =
      d_linEq.entryWithoutBound(r, rowUpper, ARITHVAR_SENTINEL);
  Assert(e != nullptr);
  ArithVar x = e->getColVar();
  const Rational& a = e->getCoefficient();
  bool upper = rowUpper ? a.sgn() < 0 : a.sgn() > 0;
  if (!boundMayStillPropagate(x, upper)) return false;
  DeltaRational w = d_linEq.rowBoundSum(r, rowUpper, x) / (-a);
  return tryRowImpliedValue(r, rowUpper, x, upper, w);
}

bool TheoryArithPrivate::tryRowImpliedBound(RowIndex r, bool rowUpper,
                                            ConstraintP c)
{
  if (c->assertedToTheTheory() || c->hasProof() || !c->canBePropagated())
  {
    return false;
  }
  bool proofs = d_proofNodeManager != nullptr;
  ConstraintCPVec explanation;
  std::vector<Rational>* coeffs = nullptr;
  if (proofs)
  {
    d_explanationScratch.clear();
    coeffs = &d_explanationScratch;
  }
  d_linEq.rowExplanation(explanation, r, rowUpper, c, coeffs);
  if (d_tableau.getRowLength(r) > options().arith.arithPropClauses)
  {
    c->impliedByFarkas(explanation, coeffs);
    c->tryToPropagate();
    return true;
  }
  if (proofs)
  {
    refuseArithProof("a lemma of a row-implied bound");
  }
  Node clause = implicationToClause(c->externalImplication(explanation));
  emitLemma(clause, InferenceId::ARITH_ROW_IMPL);
  return true;
}

Node TheoryArithPrivate::implicationToClause(TNode implication)
{
  Assert(implication.getKind() == kind::IMPLIES);
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> lits;
  std::unordered_set<Node> seen;
  auto add = [&](Node l) {
    if (seen.insert(l).second) lits.push_back(l);
  };
  TNode ante = implication[0];
  if (ante.getKind() == kind::AND)
  {
    for (TNode a : ante) add(a.negate());
  }
  else
  {
    add(ante.negate());
  }
  TNode cons = implication[1];
  if (cons.getKind() == kind::OR)
  {
    for (TNode b : cons) add(b);
  }
  else
  {
    add(cons);
  }
  return lits.size() == 1 ? lits[0] : nm->mkNode(kind::OR, lits);
}

}  // namespace quzo::internal::theory::arith::linear
