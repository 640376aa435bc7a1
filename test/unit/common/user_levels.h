/*
 * Random incremental runs through the public solver interface, for the
 * differential tests: the assertions of the open user levels with their
 * SMT-LIB texts, and one random step of a run (a push, a pop, or a few
 * assertions and a check). A check verifies a sat model against every
 * assertion and records the flattened problem with the answer, for z3 to
 * answer the same (expectZ3Agrees).
 */
#ifndef QUZO__TEST__UNIT__COMMON__USER_LEVELS_H
#define QUZO__TEST__UNIT__COMMON__USER_LEVELS_H

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/z3_checks.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{

/** An assertion and its text. */
using TextTerm = std::pair<Term, std::string>;

class UserLevels
{
 public:
  explicit UserLevels(Solver& solver) : d_solver(solver) {}

  void push()
  {
    d_solver.push();
    d_levels.emplace_back();
  }
  /** Pops one level; at the base level does nothing and answers false. */
  bool pop()
  {
    if (d_levels.size() == 1) return false;
    d_solver.pop();
    d_levels.pop_back();
    return true;
  }
  void assertFormula(const TextTerm& a)
  {
    d_solver.assertFormula(a.first);
    d_levels.back().push_back(a);
  }
  /** The (assert ...) lines of every open level, outermost first. */
  std::string assertions() const
  {
    std::string s;
    for (const auto& level : d_levels)
    {
      for (const TextTerm& a : level) s += "(assert " + a.second + ")\n";
    }
    return s;
  }
  /**
   * Checks; on sat every assertion must be true in the model. The problem
   * (the declarations and the assertions) joins the checks with the answer.
   */
  Result check(const std::string& declarations, std::vector<Z3Check>& checks)
  {
    Result r = d_solver.checkSat();
    if (r.isSat())
    {
      for (const auto& level : d_levels)
      {
        for (const TextTerm& a : level)
        {
          EXPECT_EQ(d_solver.getValue(a.first),
                    d_solver.getTermManager().mkTrue())
              << a.second;
        }
      }
    }
    checks.push_back(
        {declarations + assertions() + "(check-sat)\n", answerOf(r)});
    return r;
  }
  /**
   * One random step: with pick(n) drawing from 0 to n - 1, a push on 0 of
   * pick(choices), a pop on 1 when a level is open, and otherwise 1 to
   * maxAssertions assertions made by next, then a check (whose result is
   * answered; none after a push or a pop).
   */
  std::optional<Result> randomStep(const std::function<size_t(size_t)>& pick,
                                   size_t choices, size_t maxAssertions,
                                   const std::function<TextTerm()>& next,
                                   const std::string& declarations,
                                   std::vector<Z3Check>& checks)
  {
    size_t action = pick(choices);
    if (action == 0)
    {
      push();
      return std::nullopt;
    }
    if (action == 1 && pop()) return std::nullopt;
    size_t n = 1 + pick(maxAssertions);
    for (size_t i = 0; i < n; ++i) assertFormula(next());
    return check(declarations, checks);
  }

 private:
  Solver& d_solver;
  std::vector<std::vector<TextTerm>> d_levels{1};
};

}  // namespace quzo::test

#endif
