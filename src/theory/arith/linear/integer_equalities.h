/*
 * Integer solutions of linear equalities, for the integer check's search
 * for an integer point of the relaxation.
 *
 * Equations Σ a_i·x_i = c with integer coefficients are solved one variable
 * at a time, always at the smallest coefficient of any equation. A variable
 * with a unit coefficient is solved for and substituted everywhere. Any
 * other smallest coefficient a of x_k is reduced: with a_i = a·q_i + r_i,
 * the fresh integer t = x_k + Σ q_i·x_i replaces x_k, which leaves the
 * equation with coefficients a (of t) and r_i, all smaller than |a| but a;
 * like Euclid's algorithm this ends with a unit coefficient. An equation
 * whose coefficient gcd does not divide its constant has no integer
 * solution.
 *
 * A solution is read near given rational values: the variables never
 * eliminated take the nearest integers, each fresh variable the integer
 * nearest its defining sum at those values, and the eliminated ones follow
 * by back substitution, last elimination first, so that every equation
 * holds exactly. The caller checks the point against its inequalities.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__INTEGER_EQUALITIES_H
#define QUZO__THEORY__ARITH__LINEAR__INTEGER_EQUALITIES_H

#include <cstdint>
#include <map>
#include <vector>

#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith::linear
{

class IntegerEqualities
{
 public:
  /** Variables are 0 to numVars - 1; fresh ones are numbered after them. */
  explicit IntegerEqualities(uint32_t numVars) : d_numVars(numVars) {}

  /** A sum Σ a_i·x_i, by variable. */
  using Terms = std::map<uint32_t, Integer>;

  /** Adds the equation terms = c. */
  void addEquation(Terms terms, const Integer& c);
  /**
   * Eliminates until every equation is solved.
   * @return false when an equation has no integer solution or the work
   *   exceeds its limits (too many steps, coefficients too long)
   */
  bool solve();
  /**
   * An integer solution near the rational values near (one per original
   * variable); after a successful solve.
   */
  std::vector<Integer> solution(const std::vector<Rational>& near) const;

 private:
  struct Equation
  {
    Terms d_terms;
    Integer d_constant;
  };
  /** x = d_terms + d_constant. */
  struct Definition
  {
    uint32_t d_var;
    Terms d_terms;
    Integer d_constant;
  };
  /** Replaces x in every equation by def (x = def + c). */
  void substitute(uint32_t x, const Terms& def, const Integer& c);
  /** Divides e by its coefficient gcd; false when that does not divide the
   * constant. */
  static bool normalise(Equation& e);

  uint32_t d_numVars;
  uint32_t d_fresh = 0;
  std::vector<Equation> d_equations;
  /** Eliminations in order. */
  std::vector<Definition> d_eliminated;
  /** Fresh variables in creation order, each with its defining sum. */
  std::vector<Definition> d_freshDefinitions;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
