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

#include "common/z3_runner.h"
#include "support/exception.h"

namespace quzo::internal::prop::test
{

using quzo::internal::test::haveZ3;
using quzo::internal::test::runZ3;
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

/** Random QF_UF problems: terms over constants of one sort with a unary
 * and a binary function, atoms are equalities and a predicate, sometimes
 * over term if-then-elses. */
class UfProblems
{
 public:
  explicit UfProblems(SolverHarness& h) : d_nm(h.nm())
  {
    TypeNode u = d_nm->mkSort("U");
    TypeNode b = d_nm->booleanType();
    for (const char* n : {"a", "b", "c", "d", "e"})
      d_consts.push_back(d_nm->mkVar(n, u, true));
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(u, u), true);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType({u, u}, u), true);
    d_p = d_nm->mkVar("p", d_nm->mkFunctionType(u, b), true);
    for (const char* n : {"q", "r"}) d_bools.push_back(d_nm->mkVar(n, b, true));
    d_decls = d_consts;
    d_decls.insert(d_decls.end(), d_bools.begin(), d_bools.end());
  }
  Node term(std::mt19937& rng, int depth)
  {
    if (depth == 0 || rng() % 3 == 0) return d_consts[rng() % 3 + (rng() % 3)];
    switch (rng() % 5)
    {
      case 0:
      case 1:
        return d_nm->mkNode(kind::APPLY_UF, d_f, term(rng, depth - 1));
      case 2:
        return d_nm->mkNode(kind::APPLY_UF,
                            {d_g, term(rng, depth - 1), term(rng, depth - 1)});
      case 3:
        return d_bools[rng() % 2].iteNode(term(rng, depth - 1),
                                          term(rng, depth - 1));
      default:
        return d_consts[rng() % d_consts.size()];
    }
  }
  Node atom(std::mt19937& rng)
  {
    switch (rng() % 6)
    {
      case 0:
        return d_nm->mkNode(kind::APPLY_UF, d_p, term(rng, 2));
      case 1:
        return d_bools[rng() % 2];
      default:
        return term(rng, 2).eqNode(term(rng, 2));
    }
  }
  /** z3's script needs the function declarations too. */
  std::string declarations() const
  {
    std::string s = "(declare-sort U 0)\n";
    for (const Node& c : d_consts)
      s += "(declare-const " + c.toString() + " U)\n";
    for (const Node& q : d_bools)
      s += "(declare-const " + q.toString() + " Bool)\n";
    s += "(declare-fun f (U) U)\n(declare-fun g (U U) U)\n"
         "(declare-fun p (U) Bool)\n";
    return s;
  }

  NodeManager* d_nm;
  std::vector<Node> d_consts, d_bools, d_decls;
  Node d_f, d_g, d_p;
};

TEST(SolverHarnessTest, UfProblemsUnderUserLevelsAgreeWithZ3)
{
  if (!haveZ3())
  {
    GTEST_SKIP() << "z3 is not installed";
  }
  int counts[2] = {0, 0};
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
    UfProblems gen(h);
    std::mt19937 rng(seed);
    std::vector<std::vector<Node>> levels{{}};
    for (int round = 0; round < 5; ++round)
    {
      if (levels.size() > 1 && rng() % 3 == 0)
      {
        h.pop();
        levels.pop_back();
      }
      h.push();
      levels.emplace_back();
      std::vector<Node> atoms;
      for (int i = 0; i < 8; ++i) atoms.push_back(gen.atom(rng));
      std::vector<Node> fs;
      for (int i = 0; i < 5; ++i)
        fs.push_back(randomFormula(h.nm(), rng, atoms, 2));
      h.assertFormulas(fs);
      levels.back().insert(levels.back().end(), fs.begin(), fs.end());
      std::string script = gen.declarations();
      for (const auto& l : levels)
        for (const Node& f : l) script += "(assert " + f.toString() + ")\n";
      script += "(check-sat)\n";
      std::optional<std::string> out = runZ3(script);
      ASSERT_TRUE(out.has_value());
      std::string expected = out->substr(0, out->find('\n'));
      ASSERT_TRUE(expected == "sat" || expected == "unsat") << *out;
      Result r = h.check();
      ASSERT_EQ(r.getStatus(), expected == "sat" ? Result::SAT : Result::UNSAT)
          << "seed " << seed << " round " << round << "\n"
          << script;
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
  EXPECT_GT(counts[0], 10);
  EXPECT_GT(counts[1], 10);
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
