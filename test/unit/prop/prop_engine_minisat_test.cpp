/*
 * The propositional engine end to end over the MiniSat back end on pure
 * propositional problems: random formulas under user levels against truth
 * tables, with the internal and the justification decision modes, models
 * checked against every assertion (three-valued where the justification
 * strategy stops early), unsat cores from assumptions, and larger random
 * problems against z3.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "common/random_formula.h"
#include "common/z3_oracle.h"
#include "prop/cnf_stream.h"
#include "prop/fake_theory_engine.h"
#include "prop/prop_engine.h"
#include "prop/prop_test_env.h"

namespace quzo::internal::prop::test
{
namespace
{

using internal::test::eval3;

class PropEngineMinisatTest : public ::testing::Test
{
 protected:
  void make(const std::function<void(Options&)>& opts, int numVars)
  {
    d_vars.clear();
    d_pe.reset();
    d_t = std::make_unique<PropTestEnv>(opts);
    d_pe = std::make_unique<PropEngine>(d_t->env(), &d_te);
    d_pe->finishInit();
    d_vars.clear();
    for (int i = 0; i < numVars; ++i)
      d_vars.push_back(d_t->boolVar("v" + std::to_string(i)));
  }
  ~PropEngineMinisatTest() override
  {
    d_pe.reset();
    d_t.reset();
  }
  Node randomFormula(std::mt19937& rng, int depth)
  {
    return internal::test::randomFormula(d_t->nm(), rng, d_vars, depth);
  }
  /** Whether the conjunction has a model, by enumeration. */
  bool bruteForce(const std::vector<Node>& fs)
  {
    for (uint64_t m = 0; m < (uint64_t(1) << d_vars.size()); ++m)
    {
      std::map<Node, int> val;
      for (size_t i = 0; i < d_vars.size(); ++i) val[d_vars[i]] = (m >> i) & 1;
      bool all = true;
      for (const Node& f : fs)
      {
        if (eval3(f, [&](TNode a) { return val.at(a); }) != 1)
        {
          all = false;
          break;
        }
      }
      if (all) return true;
    }
    return false;
  }
  /** Every assertion is true under the SAT assignment (unassigned
   * variables unknown). */
  void expectModelSatisfies(const std::vector<Node>& fs)
  {
    auto value = [&](TNode a)
    {
      if (!d_pe->isSatLiteral(a)) return -1;
      Node v = d_pe->getValue(a);
      return v.isNull() ? -1 : (v.getConst<bool>() ? 1 : 0);
    };
    for (const Node& f : fs)
    {
      EXPECT_EQ(eval3(f, value), 1) << "assertion not satisfied: " << f;
    }
  }
  /**
   * Random rounds of push, assert, check, pop against enumeration; adds
   * the numbers of satisfiable and unsatisfiable checks.
   */
  void randomRounds(unsigned seed, int rounds, int& sat, int& unsat)
  {
    std::mt19937 rng(seed);
    context::Context* user = d_t->env().getUserContext();
    std::vector<std::vector<Node>> levels{{}};
    for (int round = 0; round < rounds; ++round)
    {
      if (levels.size() > 1 && rng() % 3 == 0)
      {
        d_pe->pop();
        user->pop();
        levels.pop_back();
      }
      if (rng() % 2 == 0)
      {
        user->push();
        d_pe->push();
        levels.emplace_back();
      }
      std::vector<Node> fs;
      for (int i = 0, n = 1 + rng() % 2; i < n; ++i)
        fs.push_back(randomFormula(rng, 3));
      d_pe->addInputFormulas(fs, {});
      levels.back().insert(levels.back().end(), fs.begin(), fs.end());
      std::vector<Node> all;
      for (const auto& l : levels) all.insert(all.end(), l.begin(), l.end());
      Result r = d_pe->checkSat();
      bool expected = bruteForce(all);
      ASSERT_EQ(r.getStatus(), expected ? Result::SAT : Result::UNSAT)
          << "round " << round;
      if (expected)
      {
        ++sat;
        expectModelSatisfies(all);
      }
      else
      {
        ++unsat;
        // Start over so that later rounds are not all unsatisfiable.
        while (levels.size() > 1)
        {
          d_pe->pop();
          user->pop();
          levels.pop_back();
        }
        if (!bruteForce(levels[0]))
        {
          return;
        }
      }
    }
  }

  FakeTheoryEngine d_te;
  std::unique_ptr<PropTestEnv> d_t;
  std::unique_ptr<PropEngine> d_pe;
  std::vector<Node> d_vars;
};

TEST_F(PropEngineMinisatTest, RandomFormulasUnderUserLevels)
{
  int sat = 0, unsat = 0;
  for (unsigned seed = 1; seed <= 16; ++seed)
  {
    make({}, 8);
    randomRounds(seed, 40, sat, unsat);
  }
  EXPECT_GT(sat, 100);
  EXPECT_GT(unsat, 10);
}

TEST_F(PropEngineMinisatTest, RandomFormulasWithJustification)
{
  int sat = 0, unsat = 0;
  for (auto mode :
       {options::DecisionMode::JUSTIFICATION, options::DecisionMode::STOPONLY})
  {
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
      make([mode](Options& o) { o.write_decision().decision = mode; }, 8);
      randomRounds(100 + seed, 40, sat, unsat);
    }
  }
  EXPECT_GT(sat, 100);
  EXPECT_GT(unsat, 10);
}

TEST_F(PropEngineMinisatTest, FixedValuesAndDecisionsAreReported)
{
  make({}, 3);
  Node a = d_vars[0], b = d_vars[1], c = d_vars[2];
  d_pe->addInputFormulas({a, b.orNode(c)}, {});
  ASSERT_EQ(d_pe->checkSat().getStatus(), Result::SAT);
  EXPECT_TRUE(d_pe->isFixed(a));
  EXPECT_FALSE(d_pe->isDecision(a));
  for (const Node& d : d_pe->getSatDecisions())
  {
    EXPECT_TRUE(d_pe->isDecision(d));
  }
  EXPECT_EQ(d_pe->getValue(a), d_t->nm()->mkConst(true));
}

TEST_F(PropEngineMinisatTest, UnsatCoreFromAssumptions)
{
  make([](Options& o)
       { o.write_smt().unsatCoresMode = options::UnsatCoresMode::ASSUMPTIONS; },
       4);
  Node a = d_vars[0], b = d_vars[1], c = d_vars[2], d = d_vars[3];
  std::vector<Node> inputs{c.orNode(d), a, a.notNode().orNode(b), d,
                           b.notNode()};
  d_pe->addInputFormulas(inputs, {});
  ASSERT_EQ(d_pe->checkSat().getStatus(), Result::UNSAT);
  std::vector<Node> core;
  d_pe->getUnsatCore(core);
  EXPECT_FALSE(core.empty());
  for (const Node& n : core)
  {
    EXPECT_NE(std::find(inputs.begin(), inputs.end(), n), inputs.end()) << n;
  }
  EXPECT_FALSE(bruteForce(core));
}

TEST_F(PropEngineMinisatTest, LargerRandomProblemsAgreeWithZ3)
{
  QUZO_NEED_Z3();
  internal::test::Z3Oracle z3;
  std::vector<Result::Status> answers;
  for (unsigned seed = 1; seed <= 20; ++seed)
  {
    make(
        [seed](Options& o)
        {
          if (seed % 2)
            o.write_decision().decision = options::DecisionMode::JUSTIFICATION;
        },
        40);
    std::mt19937 rng(seed);
    std::vector<Node> fs;
    for (int i = 0, n = 20 + 2 * seed; i < n; ++i)
      fs.push_back(randomFormula(rng, 3));
    d_pe->addInputFormulas(fs, {});
    answers.push_back(d_pe->checkSat().getStatus());
    if (answers.back() == Result::SAT) expectModelSatisfies(fs);
    std::ostringstream script;
    for (const Node& v : d_vars) script << "(declare-const " << v << " Bool)\n";
    for (const Node& f : fs) script << "(assert " << f << ")\n";
    script << "(check-sat)\n";
    z3.add(script.str());
  }
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  for (size_t i = 0; i < answers.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), answers[i] == Result::SAT ? "sat" : "unsat")
        << "seed " << i + 1;
  }
  EXPECT_NE(std::count(answers.begin(), answers.end(), Result::SAT), 0);
  EXPECT_NE(std::count(answers.begin(), answers.end(), Result::UNSAT), 0);
}

}  // namespace
}  // namespace quzo::internal::prop::test
