/*
 * A bounded-variable simplex on a private copy of the tableau, for searches
 * under temporary bounds (the cube test of the integer check).
 *
 * The copy takes the rows of the solver's tableau and the standard parts of
 * the current assignment (which satisfy the rows, as the infinitesimal
 * parts do separately). Bounds are plain rationals set by the caller; the
 * solver's bounds, constraints, row counts and assignment are never touched,
 * so nothing of a search under temporary bounds survives it. The search
 * picks the smallest violated basic variable and the smallest variable able
 * to repair it (Bland's rule), so it terminates; a pivot limit keeps it
 * short.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__SCRATCH_SIMPLEX_H
#define QUZO__THEORY__ARITH__LINEAR__SCRATCH_SIMPLEX_H

#include <set>
#include <vector>

#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/partial_model.h"
#include "theory/arith/linear/tableau.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith::linear
{

class ScratchSimplex
{
 public:
  /** The outcome of a search. */
  enum class Outcome
  {
    /** Every variable lies within its bounds. */
    FEASIBLE,
    /** A row proves the bounds unsatisfiable. */
    INFEASIBLE,
    /** The pivot limit was reached. */
    GAVE_UP
  };

  /** Copies the rows of t and the standard parts of vars' assignment; the
   * variables start without bounds. */
  ScratchSimplex(const Tableau& t, const ArithVariables& vars);

  void setLowerBound(ArithVar v, const Rational& b);
  void setUpperBound(ArithVar v, const Rational& b);
  /** Whether some variable's lower bound exceeds its upper bound. */
  bool boundsCross() const { return d_crossed; }

  /** Searches for values within the bounds, making at most pivotLimit
   * pivots. */
  Outcome solve(uint32_t pivotLimit);
  uint32_t pivots() const { return d_pivots; }

  const Rational& value(ArithVar v) const { return d_values[v]; }

 private:
  struct Bounds
  {
    bool d_hasLower = false;
    bool d_hasUpper = false;
    Rational d_lower;
    Rational d_upper;
  };
  bool belowLower(ArithVar v) const
  {
    return d_bounds[v].d_hasLower && d_values[v] < d_bounds[v].d_lower;
  }
  bool aboveUpper(ArithVar v) const
  {
    return d_bounds[v].d_hasUpper && d_values[v] > d_bounds[v].d_upper;
  }
  /** Re-files basic b in the violated set after its value changed. */
  void noteBasic(ArithVar b);
  /** Moves non-basic x to v, and the basic variables of its column. */
  void moveNonbasic(ArithVar x, const Rational& v);

  Tableau d_tableau;
  std::vector<Rational> d_values;
  std::vector<Bounds> d_bounds;
  /** The basic variables outside their bounds. */
  std::set<ArithVar> d_violated;
  bool d_crossed = false;
  uint32_t d_pivots = 0;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
