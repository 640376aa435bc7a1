/*
 * The bounded simplex on a private copy of the tableau: on random small
 * row systems with random rational bounds, a feasible answer satisfies
 * every row (over the original definitions) and every bound, an infeasible
 * one is confirmed by z3 over the reals; the solver's own tableau and
 * assignment are left exactly as they were.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "common/z3_oracle.h"
#include "theory/arith/linear/scratch_simplex.h"
#include "theory/arith/linear_test_fixture.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

/** A row system: basics defined over the first d_inputs variables. */
struct Problem
{
  size_t d_inputs = 0;
  std::vector<std::vector<int64_t>> d_rows;
  /** Per variable: has lower, lower, has upper, upper (in halves). */
  struct Bound
  {
    bool hasLo = false, hasHi = false;
    int64_t lo = 0, hi = 0;
  };
  std::vector<Bound> d_bounds;
};

std::string rational(const Rational& r)
{
  std::ostringstream out;
  Rational a = r.abs();
  std::string s = a.isIntegral()
                      ? a.getNumerator().toString() + ".0"
                      : "(/ " + a.getNumerator().toString() + ".0 "
                            + a.getDenominator().toString() + ".0)";
  return r.sgn() < 0 ? "(- " + s + ")" : s;
}

/** The problem as an SMT-LIB script over the reals. */
std::string script(const Problem& p)
{
  std::ostringstream out;
  out << "(set-logic QF_LRA)\n";
  size_t n = p.d_inputs + p.d_rows.size();
  for (size_t v = 0; v < n; ++v) out << "(declare-fun v" << v << " () Real)\n";
  for (size_t r = 0; r < p.d_rows.size(); ++r)
  {
    out << "(assert (= v" << p.d_inputs + r << " (+ 0.0";
    for (size_t i = 0; i < p.d_inputs; ++i)
    {
      out << " (* " << rational(Rational(p.d_rows[r][i])) << " v" << i << ")";
    }
    out << ")))\n";
  }
  for (size_t v = 0; v < n; ++v)
  {
    const Problem::Bound& b = p.d_bounds[v];
    if (b.hasLo)
      out << "(assert (>= v" << v << " " << rational(Rational(b.lo, 2))
          << "))\n";
    if (b.hasHi)
      out << "(assert (<= v" << v << " " << rational(Rational(b.hi, 2))
          << "))\n";
  }
  out << "(check-sat)\n";
  return out.str();
}

TEST(ScratchSimplex, FeasibleAnswersHoldAndInfeasibleOnesAgreeWithZ3)
{
  QUZO_NEED_Z3();
  test::Z3Oracle z3;
  std::vector<std::string> scripts;
  std::mt19937 rng(7);
  auto draw = [&](int64_t lo, int64_t hi)
  { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
  size_t feasible = 0;
  for (int round = 0; round < 300; ++round)
  {
    SCOPED_TRACE(round);
    ArithTestEnv e;
    LinearCore core(e);
    Tableau tableau;
    Problem p;
    p.d_inputs = 2 + draw(0, 3);
    size_t rows = 1 + draw(0, 3);
    std::vector<ArithVar> vars;
    for (size_t v = 0; v < p.d_inputs + rows; ++v)
    {
      Node t = e.d_nm->mkVar("v" + std::to_string(v), e.d_nm->realType(), true);
      vars.push_back(core.d_vars.allocate(t, v >= p.d_inputs));
      tableau.increaseSize();
    }
    for (size_t r = 0; r < rows; ++r)
    {
      std::vector<int64_t> row;
      std::vector<Rational> coeffs;
      std::vector<ArithVar> cols;
      for (size_t i = 0; i < p.d_inputs; ++i)
      {
        row.push_back(draw(-3, 3));
        if (row.back() == 0) continue;
        coeffs.push_back(Rational(row.back()));
        cols.push_back(vars[i]);
      }
      p.d_rows.push_back(row);
      tableau.addRow(vars[p.d_inputs + r], coeffs, cols);
    }
    // A start that satisfies the rows: random inputs, basics by their rows.
    std::vector<Rational> start(vars.size());
    for (size_t i = 0; i < p.d_inputs; ++i) start[i] = Rational(draw(-4, 4));
    for (size_t r = 0; r < rows; ++r)
    {
      for (size_t i = 0; i < p.d_inputs; ++i)
        start[p.d_inputs + r] += Rational(p.d_rows[r][i]) * start[i];
    }
    for (size_t v = 0; v < vars.size(); ++v)
    {
      core.d_vars.setAssignment(vars[v], DeltaRational(start[v], Rational(1)));
    }
    core.d_vars.commitAssignmentChanges();
    ScratchSimplex scratch(tableau, core.d_vars);
    for (size_t v = 0; v < vars.size(); ++v)
    {
      Problem::Bound b;
      if (draw(0, 2) > 0)
      {
        b.hasLo = true;
        b.lo = draw(-12, 12);
        scratch.setLowerBound(vars[v], Rational(b.lo, 2));
      }
      if (draw(0, 2) > 0)
      {
        b.hasHi = true;
        b.hi = (b.hasLo ? b.lo : -12) + draw(-2, 16);
        scratch.setUpperBound(vars[v], Rational(b.hi, 2));
      }
      p.d_bounds.push_back(b);
    }
    ScratchSimplex::Outcome out = scratch.solve(10000);
    ASSERT_NE(out, ScratchSimplex::Outcome::GAVE_UP);
    // The solver's assignment is untouched.
    for (size_t v = 0; v < vars.size(); ++v)
    {
      EXPECT_EQ(core.d_vars.getAssignment(vars[v]),
                DeltaRational(start[v], Rational(1)));
    }
    if (out == ScratchSimplex::Outcome::INFEASIBLE)
    {
      scripts.push_back(script(p));
      z3.add(scripts.back());
      continue;
    }
    ++feasible;
    for (size_t r = 0; r < rows; ++r)
    {
      Rational sum;
      for (size_t i = 0; i < p.d_inputs; ++i)
        sum += Rational(p.d_rows[r][i]) * scratch.value(vars[i]);
      EXPECT_EQ(sum, scratch.value(vars[p.d_inputs + r])) << script(p);
    }
    for (size_t v = 0; v < vars.size(); ++v)
    {
      const Problem::Bound& b = p.d_bounds[v];
      if (b.hasLo)
      {
        EXPECT_GE(scratch.value(vars[v]), Rational(b.lo, 2));
      }
      if (b.hasHi)
      {
        EXPECT_LE(scratch.value(vars[v]), Rational(b.hi, 2));
      }
    }
  }
  EXPECT_GT(feasible, 50u);
  ASSERT_GT(scripts.size(), 20u);
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (size_t i = 0; i < scripts.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "unsat") << scripts[i];
  }
}

TEST(ScratchSimplex, CrossedBoundsAreInfeasibleWithoutSearch)
{
  ArithTestEnv e;
  LinearCore core(e);
  Tableau tableau;
  ArithVar x = core.d_vars.allocate(e.x, false);
  tableau.increaseSize();
  ScratchSimplex scratch(tableau, core.d_vars);
  scratch.setLowerBound(x, Rational(3, 2));
  scratch.setUpperBound(x, Rational(1));
  EXPECT_TRUE(scratch.boundsCross());
  EXPECT_EQ(scratch.solve(100), ScratchSimplex::Outcome::INFEASIBLE);
  EXPECT_EQ(scratch.pivots(), 0u);
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
