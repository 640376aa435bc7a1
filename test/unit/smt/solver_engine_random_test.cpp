/*
 * The solver engine on random incremental QF_UF scripts (assertions, user
 * levels, check-sat and check-sat-assuming) with the model check on: every
 * answer agrees with z3 on the same script and with a fresh engine given
 * the assertions in force, and every sat answer's model passes the
 * engine's own check and makes each assertion in force true. The scripts
 * also run with the engine's optional modules on (relevance filtering,
 * conflict minimisation), which must not change any answer.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/solver_engine.h"

namespace quzo::internal::test
{
namespace
{

/** Options set on every engine of one run, beside check-models. */
using ExtraOptions = std::vector<std::pair<std::string, std::string>>;

std::unique_ptr<SolverEngine> makeEngine(const ExtraOptions& extra)
{
  auto se = std::make_unique<SolverEngine>();
  se->setOption("check-models", "true");
  for (const auto& [name, value] : extra) se->setOption(name, value);
  se->setLogic("QF_UF");
  return se;
}

const char* answerText(const Result& r)
{
  switch (r.getStatus())
  {
    case Result::SAT: return "sat";
    case Result::UNSAT: return "unsat";
    case Result::NONE:
    case Result::UNKNOWN: return "unknown";
  }
  return "unknown";
}

class SolverEngineRandomTest : public ::testing::TestWithParam<ExtraOptions>
{
};

TEST_P(SolverEngineRandomTest, IncrementalQfUfAgreesWithZ3AndAFreshEngine)
{
  const ExtraOptions& extra = GetParam();
  QUZO_NEED_Z3();
  const int kScripts = 80;
  NodeManager* nm = NodeManager::currentNodeManager();
  Z3Oracle z3;
  std::vector<std::vector<std::string>> ours;
  size_t satAnswers = 0;
  for (int sc = 0; sc < kScripts; ++sc)
  {
    RandomUf gen(nm, 7000 + sc);
    auto se = makeEngine(extra);
    std::stringstream script;
    script << gen.declarations();
    ours.emplace_back();
    // The assertions in force, one list per open user level.
    std::vector<std::vector<Node>> levels(1);
    for (int op = 0; op < 26; ++op)
    {
      size_t k = gen.pick(12);
      std::vector<Node> assumptions;
      if (k < 5)
      {
        Node f = k < 2 ? gen.literal() : gen.formulas(1, 3, 2)[0];
        se->assertFormula(f);
        levels.back().push_back(f);
        script << "(assert " << f << ")\n";
        continue;
      }
      if (k == 5)
      {
        se->push();
        levels.emplace_back();
        script << "(push 1)\n";
        continue;
      }
      if (k == 6)
      {
        if (levels.size() > 1)
        {
          se->pop();
          levels.pop_back();
          script << "(pop 1)\n";
        }
        continue;
      }
      if (k >= 9)
      {
        assumptions = gen.literals(1, 2);
        // z3 takes only literals as assumptions: a level of their own
        // gives the same check.
        script << "(push 1)\n";
        for (const Node& a : assumptions) script << "(assert " << a << ")\n";
      }
      Result r = se->checkSat(assumptions);
      script << "(check-sat)\n";
      if (!assumptions.empty()) script << "(pop 1)\n";
      ours.back().push_back(answerText(r));
      std::vector<Node> inForce = assumptions;
      for (const std::vector<Node>& l : levels)
      {
        inForce.insert(inForce.end(), l.begin(), l.end());
      }
      if (r.getStatus() == Result::SAT)
      {
        ++satAnswers;
        // check-models already checked the model; values agree with it.
        for (const Node& a : inForce)
        {
          ASSERT_EQ(se->getValue(a), nm->mkConst(true))
              << "script " << sc << ": " << a;
        }
      }
      auto fresh = makeEngine(extra);
      for (const Node& a : inForce) fresh->assertFormula(a);
      ASSERT_EQ(fresh->checkSat().getStatus(), r.getStatus())
          << "script " << sc << " op " << op;
    }
    z3.add(script.str());
  }
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  for (int sc = 0; sc < kScripts; ++sc)
  {
    EXPECT_EQ(ours[sc], z3.answers(sc)) << "script " << sc;
  }
  // The generator gives both answers often enough to test both.
  EXPECT_GT(satAnswers, 20u);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, SolverEngineRandomTest,
    ::testing::Values(ExtraOptions{},
                      ExtraOptions{{"relevance-filter", "true"}},
                      ExtraOptions{{"conflict-process", "min"}}));

}  // namespace
}  // namespace quzo::internal::test
