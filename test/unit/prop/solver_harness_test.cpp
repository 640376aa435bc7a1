/*
 * The propositional engine through the theory engine with its real
 * theories: random Boolean and QF_UF problems asserted incrementally (on
 * top of sat answers, under user levels, in both decision modes) answer
 * like a fresh solver and like z3, with every assertion checked under the
 * SAT values; and the clear refusal of terms outside the logic.
 */
#include "prop/solver_harness.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "support/exception.h"

namespace quzo::internal::prop::test
{

namespace
{

using internal::test::RandomUf;
using internal::test::Z3Oracle;

/**
 * One check of an incremental run: the assertions in force and the
 * answer given.
 */
struct Check
{
  std::vector<Node> d_assertions;
  Result::Status d_answer;
};

/**
 * Random rounds on one solver: maybe pop, maybe push, assert the formulas
 * that `next` makes, check. After a sat answer the assertions must hold
 * under the SAT values; an unsat answer pops its level when there is one.
 * Formulas are often added on top of a sat answer without a push.
 */
std::vector<Check> incrementalRun(
    SolverHarness& h, std::mt19937& rng, int rounds,
    const std::function<std::vector<Node>()>& next)
{
  std::vector<Check> checks;
  std::vector<std::vector<Node>> levels{{}};
  for (int round = 0; round < rounds; ++round)
  {
    if (levels.size() > 1 && rng() % 3 == 0)
    {
      h.pop();
      levels.pop_back();
    }
    if (rng() % 2 == 0)
    {
      h.push();
      levels.emplace_back();
    }
    std::vector<Node> fs = next();
    h.assertFormulas(fs);
    levels.back().insert(levels.back().end(), fs.begin(), fs.end());
    Check c;
    for (const auto& l : levels)
      c.d_assertions.insert(c.d_assertions.end(), l.begin(), l.end());
    c.d_answer = h.check().getStatus();
    checks.push_back(c);
    if (c.d_answer == Result::SAT)
    {
      EXPECT_EQ(h.falsifiedAssertions(), std::vector<Node>{})
          << "round " << round;
    }
    else if (levels.size() > 1)
    {
      h.pop();
      levels.pop_back();
    }
    else
    {
      break;
    }
  }
  return checks;
}

/**
 * Each check of the run answers like a fresh solver on the same assertions,
 * and like z3 on `script` of them; counts adds the sat and unsat answers.
 */
void expectFreshAnswers(const std::string& logic,
                        const std::function<void(Options&)>& setOptions,
                        const std::vector<Check>& checks,
                        const std::function<std::string(
                            const std::vector<Node>&)>& script,
                        Z3Oracle& z3, std::vector<Result::Status>& expected)
{
  for (const Check& c : checks)
  {
    SolverHarness fresh(logic, setOptions);
    fresh.assertFormulas(c.d_assertions);
    Result::Status answer = fresh.check().getStatus();
    EXPECT_EQ(c.d_answer, answer) << "incremental and fresh differ";
    expected.push_back(answer);
    z3.add(script(c.d_assertions));
  }
}

/** The fresh answers agree with z3's; both answers occur often enough. */
void expectZ3Agrees(Z3Oracle& z3, const std::vector<Result::Status>& fresh,
                    int atLeast)
{
  int counts[2] = {0, 0};
  for (Result::Status a : fresh) ++counts[a == Result::SAT];
  EXPECT_GE(counts[0], atLeast);
  EXPECT_GE(counts[1], atLeast);
  if (!internal::test::z3Available())
  {
    GTEST_SKIP() << "z3 is not installed: compared with fresh solvers only";
  }
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  for (size_t i = 0; i < fresh.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), fresh[i] == Result::SAT ? "sat" : "unsat")
        << "check " << i;
  }
}

TEST(SolverHarnessTest, BooleanProblemsUnderUserLevelsAgreeWithFreshSolvers)
{
  Z3Oracle z3;
  std::vector<Result::Status> fresh;
  for (unsigned seed = 1; seed <= 12; ++seed)
  {
    auto setOptions = [seed](Options& o)
    {
      if (seed % 2)
        o.write_decision().decision = options::DecisionMode::JUSTIFICATION;
    };
    SolverHarness h("QF_UF", setOptions);
    std::vector<Node> vars;
    std::string decls;
    for (int i = 0; i < 12; ++i)
    {
      vars.push_back(
          h.nm()->mkVar("b" + std::to_string(i), h.nm()->booleanType(), true));
      decls += "(declare-const b" + std::to_string(i) + " Bool)\n";
    }
    std::mt19937 rng(seed);
    auto next = [&]()
    {
      std::vector<Node> fs;
      for (int i = 0; i < 4; ++i)
        fs.push_back(internal::test::randomFormula(h.nm(), rng, vars, 3));
      return fs;
    };
    auto script = [&decls](const std::vector<Node>& fs)
    {
      std::string s = decls;
      for (const Node& f : fs) s += "(assert " + f.toString() + ")\n";
      return s + "(check-sat)\n";
    };
    expectFreshAnswers("QF_UF", setOptions, incrementalRun(h, rng, 6, next),
                       script, z3, fresh);
  }
  expectZ3Agrees(z3, fresh, 5);
}

TEST(SolverHarnessTest, UfProblemsUnderUserLevelsAgreeWithFreshSolvers)
{
  Z3Oracle z3;
  std::vector<Result::Status> fresh;
  for (unsigned seed = 1; seed <= 30; ++seed)
  {
    // Decision modes, lazy pre-registration, the zero-level learner and
    // lemma inprocessing vary with the seed.
    auto setOptions = [seed](Options& o)
    {
      if (seed % 3 == 1)
        o.write_decision().decision = options::DecisionMode::JUSTIFICATION;
      if (seed % 4 == 2)
        o.write_prop().preregisterMode = options::PreRegisterMode::LAZY;
      if (seed % 5 == 3) o.write_smt().produceLearnedLiterals = true;
      if (seed % 5 == 4)
      {
        o.write_theory().lemmaInprocess = options::LemmaInprocessMode::FULL;
        o.write_theory().lemmaInprocessInferEqLit = true;
      }
    };
    SolverHarness h("QF_UF", setOptions);
    RandomUf gen(h.nm(), seed);
    auto next = [&gen]() { return gen.formulas(3, 8, 2); };
    auto script = [&gen](const std::vector<Node>& fs)
    { return gen.script(fs); };
    expectFreshAnswers("QF_UF", setOptions,
                       incrementalRun(h, gen.rng(), 5, next), script, z3,
                       fresh);
  }
  expectZ3Agrees(z3, fresh, 10);
}

/**
 * Assert, check (sat), assert more, check: the second answer is that of a
 * fresh solver on all the formulas. The first model's decisions are still
 * on the trail when the new formulas arrive.
 */
TEST(SolverHarnessTest, FormulasAfterASatAnswerAnswerLikeAFreshSolver)
{
  for (bool justification : {false, true})
  {
    auto setOptions = [justification](Options& o)
    {
      if (justification)
        o.write_decision().decision = options::DecisionMode::JUSTIFICATION;
    };
    auto formulas = [](NodeManager* nm)
    {
      TypeNode u = nm->mkSort("U");
      TypeNode v = nm->mkSort("V");
      TypeNode b = nm->booleanType();
      auto mk = [nm](const char* n, TypeNode t) { return nm->mkVar(n, t, true); };
      Node a0 = mk("a0", u), a1 = mk("a1", u), a2 = mk("a2", u), c = mk("c", u);
      Node b1 = mk("b1", v), p1 = mk("p1", b);
      Node g = mk("g", nm->mkFunctionType({u, v}, u));
      Node h = mk("h", nm->mkFunctionType(v, u));
      Node p = mk("P", nm->mkFunctionType(u, b));
      Node hb1 = nm->mkNode(kind::APPLY_UF, h, b1);
      Node pa0 = nm->mkNode(kind::APPLY_UF, p, a0);
      Node pa2 = nm->mkNode(kind::APPLY_UF, p, a2);
      Node gab = nm->mkNode(kind::APPLY_UF, {g, a2, b1});
      return std::vector<Node>{
          gab.eqNode(pa0.iteNode(a1, a2)).orNode(a0.eqNode(a1)),
          nm->mkNode(kind::XOR, hb1.eqNode(a1), p1.eqNode(pa2)),
          nm->mkNode(kind::DISTINCT, {a1, c, hb1})};
    };
    Result fresh;
    {
      SolverHarness h("QF_UF", setOptions);
      h.assertFormulas(formulas(h.nm()));
      fresh = h.check();
    }
    EXPECT_EQ(fresh.getStatus(), Result::SAT);
    SolverHarness h("QF_UF", setOptions);
    std::vector<Node> fs = formulas(h.nm());
    h.assertFormulas({fs[0], fs[1]});
    ASSERT_EQ(h.check().getStatus(), Result::SAT);
    h.assertFormulas({fs[2]});
    EXPECT_EQ(h.check().getStatus(), fresh.getStatus())
        << "justification " << justification;
    EXPECT_EQ(h.falsifiedAssertions(), std::vector<Node>{});
  }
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
