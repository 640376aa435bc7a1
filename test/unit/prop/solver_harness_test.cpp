/*
 * The propositional engine through the theory engine with its real
 * theories: random Boolean problems under user levels against z3, in both
 * decision modes, with every assertion checked under the SAT values; and
 * the clear refusal of terms outside the logic.
 */
#include "prop/solver_harness.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "prop/z3_runner.h"
#include "support/exception.h"

namespace quzo::internal::prop::test
{
namespace
{

/** z3's answer ("sat"/"unsat") for the declarations and assertions. */
std::string z3Answer(const std::vector<Node>& decls,
                     const std::vector<Node>& assertions)
{
  std::ostringstream script;
  for (const Node& v : decls)
  {
    script << "(declare-const " << v << " " << v.getType() << ")\n";
  }
  for (const Node& f : assertions) script << "(assert " << f << ")\n";
  script << "(check-sat)\n";
  std::optional<std::string> out = runZ3(script.str());
  return out ? out->substr(0, out->find('\n')) : "";
}

TEST(SolverHarnessTest, BooleanProblemsUnderUserLevelsAgreeWithZ3)
{
  if (!haveZ3())
  {
    GTEST_SKIP() << "z3 is not installed";
  }
  int counts[2] = {0, 0};
  for (unsigned seed = 1; seed <= 12; ++seed)
  {
    SolverHarness h("QF_UF",
                    [seed](Options& o)
                    {
                      if (seed % 2)
                        o.write_decision().decision =
                            options::DecisionMode::JUSTIFICATION;
                    });
    std::vector<Node> vars;
    for (int i = 0; i < 12; ++i)
    {
      vars.push_back(
          h.nm()->mkVar("b" + std::to_string(i), h.nm()->booleanType(), true));
    }
    std::mt19937 rng(seed);
    std::vector<std::vector<Node>> levels{{}};
    for (int round = 0; round < 6; ++round)
    {
      if (levels.size() > 1 && rng() % 3 == 0)
      {
        h.pop();
        levels.pop_back();
      }
      h.push();
      levels.emplace_back();
      std::vector<Node> fs;
      for (int i = 0; i < 4; ++i)
        fs.push_back(randomFormula(h.nm(), rng, vars, 3));
      h.assertFormulas(fs);
      levels.back().insert(levels.back().end(), fs.begin(), fs.end());
      std::vector<Node> all;
      for (const auto& l : levels) all.insert(all.end(), l.begin(), l.end());
      Result r = h.check();
      std::string expected = z3Answer(vars, all);
      ASSERT_TRUE(expected == "sat" || expected == "unsat");
      ASSERT_EQ(r.getStatus(), expected == "sat" ? Result::SAT : Result::UNSAT)
          << "seed " << seed << " round " << round;
      ++counts[r.getStatus() == Result::SAT];
      if (r.getStatus() == Result::SAT)
      {
        EXPECT_EQ(h.falsifiedAssertions(), std::vector<Node>{});
      }
      else
      {
        h.pop();
        levels.pop_back();
      }
    }
  }
  EXPECT_GT(counts[0], 5);
  EXPECT_GT(counts[1], 5);
}

TEST(SolverHarnessTest, TermsOutsideTheLogicAreRefused)
{
  SolverHarness h("QF_UF");
  NodeManager* nm = h.nm();
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node y = nm->mkVar("y", nm->integerType(), true);
  EXPECT_THROW(h.assertFormulas({nm->mkNode(kind::LT, x, y)}), Exception);
}

}  // namespace
}  // namespace quzo::internal::prop::test
