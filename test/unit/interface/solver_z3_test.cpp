/*
 * Random QF_UF problems driven through the public solver interface with
 * user levels and assumptions: every answer agrees with z3 and with a fresh
 * solver on the same problem, and every sat model satisfies the assertions
 * and assumptions of its check.
 */
#include <gtest/gtest.h>

#include "common/random_uf.h"
#include "common/z3_checks.h"
#include "common/z3_oracle.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{
namespace
{

using internal::Node;

Solver& configure(Solver& s)
{
  s.setLogic("QF_UF");
  s.setOption("produce-models", "true");
  return s;
}

TEST(SolverZ3, IncrementalQfUfAgreesWithZ3AndFreshSolvers)
{
  QUZO_NEED_Z3();
  TermManager tm;
  std::vector<Z3Check> checks;
  for (uint32_t seed = 1; seed <= 120; ++seed)
  {
    SCOPED_TRACE(seed);
    internal::test::RandomUf gen(tm.getNodeManager(), seed);
    Solver s(tm);
    configure(s);
    /* The assertions of each open user level. */
    std::vector<std::vector<Node>> levels(1);
    auto term = [&](const Node& n) { return Term(&tm, n); };
    for (int step = 0; step < 16; ++step)
    {
      size_t action = gen.pick(10);
      if (action == 0)
      {
        s.push();
        levels.emplace_back();
      }
      else if (action == 1 && levels.size() > 1)
      {
        s.pop();
        levels.pop_back();
      }
      else if (action <= 6)
      {
        for (const Node& f : gen.formulas(1, 3, 2))
        {
          s.assertFormula(term(f));
          levels.back().push_back(f);
        }
      }
      else
      {
        /* A check with zero to two assumptions. */
        std::vector<Node> assumptions = gen.formulas(gen.pick(3), 3, 2);
        std::vector<Term> assumed;
        for (const Node& a : assumptions) assumed.push_back(term(a));
        Result r = s.checkSatAssuming(assumed);
        std::vector<Node> problem;
        for (const auto& level : levels)
        {
          problem.insert(problem.end(), level.begin(), level.end());
        }
        problem.insert(problem.end(), assumptions.begin(), assumptions.end());
        // A fresh solver on the same problem gives the same answer.
        Solver fresh(tm);
        configure(fresh);
        for (const Node& f : problem) fresh.assertFormula(term(f));
        EXPECT_EQ(answerOf(fresh.checkSat()), answerOf(r));
        if (r.isSat())
        {
          for (const Node& f : problem)
          {
            EXPECT_EQ(s.getValue(term(f)), tm.mkTrue()) << f;
          }
        }
        checks.push_back({gen.script(problem), answerOf(r)});
      }
    }
  }
  expectZ3Agrees(checks);
}

}  // namespace
}  // namespace quzo::test
