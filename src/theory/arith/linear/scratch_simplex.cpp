/*
 * A bounded-variable simplex on a private copy of the tableau.
 */
#include "theory/arith/linear/scratch_simplex.h"

#include "support/check.h"
#include "theory/arith/linear/coefficient_change_callback.h"

namespace quzo::internal::theory::arith::linear
{

ScratchSimplex::ScratchSimplex(const Tableau& t, const ArithVariables& vars)
{
  size_t n = t.getNumColumns();
  for (size_t v = 0; v < n; ++v) d_tableau.increaseSize();
  d_values.resize(n);
  d_bounds.resize(n);
  for (auto it = vars.varBegin(), e = vars.varEnd(); it != e; ++it)
  {
    if (*it < n) d_values[*it] = vars.getAssignment(*it).standardPart();
  }
  std::vector<Rational> coeffs;
  std::vector<ArithVar> rowVars;
  for (auto it = t.beginBasic(), e = t.endBasic(); it != e; ++it)
  {
    ArithVar b = *it;
    coeffs.clear();
    rowVars.clear();
    for (const MatrixEntry& entry : t.basicRow(b))
    {
      if (entry.getColVar() == b) continue;
      coeffs.push_back(entry.getCoefficient());
      rowVars.push_back(entry.getColVar());
    }
    // The row's other variables are non-basic in t, so none is replaced.
    d_tableau.addRow(b, coeffs, rowVars);
  }
}

void ScratchSimplex::setLowerBound(ArithVar v, const Rational& b)
{
  Bounds& bd = d_bounds[v];
  bd.d_hasLower = true;
  bd.d_lower = b;
  if (bd.d_hasUpper && bd.d_upper < b) d_crossed = true;
}

void ScratchSimplex::setUpperBound(ArithVar v, const Rational& b)
{
  Bounds& bd = d_bounds[v];
  bd.d_hasUpper = true;
  bd.d_upper = b;
  if (bd.d_hasLower && b < bd.d_lower) d_crossed = true;
}

void ScratchSimplex::noteBasic(ArithVar b)
{
  if (belowLower(b) || aboveUpper(b))
    d_violated.insert(b);
  else
    d_violated.erase(b);
}

void ScratchSimplex::moveNonbasic(ArithVar x, const Rational& v)
{
  Rational diff = v - d_values[x];
  for (const MatrixEntry& e : d_tableau.getColumn(x))
  {
    ArithVar b = d_tableau.rowIndexToBasic(e.getRowIndex());
    d_values[b] += diff * e.getCoefficient();
    noteBasic(b);
  }
  d_values[x] = v;
}

ScratchSimplex::Outcome ScratchSimplex::solve(uint32_t pivotLimit)
{
  if (d_crossed) return Outcome::INFEASIBLE;
  // Non-basic variables start within their (temporary) bounds.
  size_t n = d_values.size();
  for (ArithVar v = 0; v < n; ++v)
  {
    if (d_tableau.isBasic(v)) continue;
    if (belowLower(v))
      moveNonbasic(v, d_bounds[v].d_lower);
    else if (aboveUpper(v))
      moveNonbasic(v, d_bounds[v].d_upper);
  }
  for (auto it = d_tableau.beginBasic(), e = d_tableau.endBasic(); it != e;
       ++it)
  {
    noteBasic(*it);
  }
  NoEffectCCCB cb;
  while (!d_violated.empty())
  {
    if (d_pivots >= pivotLimit) return Outcome::GAVE_UP;
    ArithVar x = *d_violated.begin();
    bool raise = belowLower(x);
    const Rational& target =
        raise ? d_bounds[x].d_lower : d_bounds[x].d_upper;
    // The smallest variable of x's row that can move x toward target.
    ArithVar entering = ARITHVAR_SENTINEL;
    Rational coeff;
    for (const MatrixEntry& e : d_tableau.basicRow(x))
    {
      ArithVar v = e.getColVar();
      if (v == x || v >= entering) continue;
      int sgn = e.getCoefficient().sgn();
      bool up = raise == (sgn > 0);
      const Bounds& bd = d_bounds[v];
      bool canMove = up ? !bd.d_hasUpper || d_values[v] < bd.d_upper
                        : !bd.d_hasLower || d_values[v] > bd.d_lower;
      if (canMove)
      {
        entering = v;
        coeff = e.getCoefficient();
      }
    }
    if (entering == ARITHVAR_SENTINEL) return Outcome::INFEASIBLE;
    moveNonbasic(entering, d_values[entering] + (target - d_values[x]) / coeff);
    d_tableau.pivot(x, entering, cb);
    d_violated.erase(x);
    noteBasic(entering);
    ++d_pivots;
  }
  return Outcome::FEASIBLE;
}

}  // namespace quzo::internal::theory::arith::linear
