/*
 * Integer solutions of linear equalities: on random systems a solution
 * satisfies every equation exactly, whatever the values it is read near;
 * a system refused as having no integer solution is unsat for z3; a
 * solution read near an integer solution of the system is that solution.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "common/z3_oracle.h"
#include "theory/arith/linear/integer_equalities.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

struct System
{
  uint32_t d_vars = 0;
  std::vector<std::pair<IntegerEqualities::Terms, Integer>> d_equations;

  std::string script() const
  {
    std::ostringstream out;
    out << "(set-logic QF_LIA)\n";
    for (uint32_t v = 0; v < d_vars; ++v)
      out << "(declare-fun x" << v << " () Int)\n";
    for (const auto& [terms, c] : d_equations)
    {
      out << "(assert (= (+ 0";
      for (const auto& [v, a] : terms) out << " (* " << a << " x" << v << ")";
      out << ") " << c << "))\n";
    }
    out << "(check-sat)\n";
    return out.str();
  }
  /** Whether the values satisfy every equation. */
  bool holds(const std::vector<Integer>& values) const
  {
    for (const auto& [terms, c] : d_equations)
    {
      Integer sum;
      for (const auto& [v, a] : terms) sum += a * values[v];
      if (sum != c) return false;
    }
    return true;
  }
};

TEST(IntegerEqualities, SolutionsHoldAndRefusalsAreUnsat)
{
  QUZO_NEED_Z3();
  test::Z3Oracle z3;
  std::vector<std::string> refused;
  std::mt19937 rng(11);
  auto draw = [&](int64_t lo, int64_t hi)
  { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
  size_t solved = 0;
  for (int round = 0; round < 400; ++round)
  {
    SCOPED_TRACE(round);
    System sys;
    sys.d_vars = 2 + draw(0, 6);
    IntegerEqualities eqs(sys.d_vars);
    size_t m = 1 + draw(0, sys.d_vars - 1);
    for (size_t i = 0; i < m; ++i)
    {
      IntegerEqualities::Terms terms;
      for (uint32_t v = 0; v < sys.d_vars; ++v)
      {
        int64_t a = draw(-2, 2) == 0 ? 0 : draw(-9, 9);
        if (a != 0) terms[v] = Integer(a);
      }
      Integer c(draw(-30, 30));
      sys.d_equations.emplace_back(terms, c);
      eqs.addEquation(terms, c);
    }
    if (!eqs.solve())
    {
      refused.push_back(sys.script());
      z3.add(refused.back());
      continue;
    }
    ++solved;
    for (int k = 0; k < 3; ++k)
    {
      std::vector<Rational> near;
      for (uint32_t v = 0; v < sys.d_vars; ++v)
        near.push_back(Rational(draw(-50, 50), 1 + draw(0, 3)));
      EXPECT_TRUE(sys.holds(eqs.solution(near))) << sys.script();
    }
  }
  EXPECT_GT(solved, 100u);
  ASSERT_GT(refused.size(), 20u);
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (size_t i = 0; i < refused.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "unsat") << refused[i];
  }
}

TEST(IntegerEqualities, ReadNearASolutionGivesThatSolution)
{
  // 6x + 10y + 15z = 31 has x = 1, y = 1, z = 1; so does the second row.
  IntegerEqualities eqs(3);
  eqs.addEquation({{0, Integer(6)}, {1, Integer(10)}, {2, Integer(15)}},
                  Integer(31));
  eqs.addEquation({{0, Integer(4)}, {1, Integer(-6)}}, Integer(-2));
  ASSERT_TRUE(eqs.solve());
  std::vector<Integer> s =
      eqs.solution({Rational(1), Rational(1), Rational(1)});
  EXPECT_EQ(s, (std::vector<Integer>{Integer(1), Integer(1), Integer(1)}));
}

TEST(IntegerEqualities, ParityConflictsAreRefused)
{
  // x - 2y = 0 and x - 2z = 1: x both even and odd.
  IntegerEqualities eqs(3);
  eqs.addEquation({{0, Integer(1)}, {1, Integer(-2)}}, Integer(0));
  eqs.addEquation({{0, Integer(1)}, {2, Integer(-2)}}, Integer(1));
  EXPECT_FALSE(eqs.solve());
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
