/*
 * Linear integer arithmetic end to end through the public solver interface:
 * small problems that branching alone never decides (the Diophantine solver
 * must), and random conjunctions and clause sets over a few integers, with
 * uninterpreted functions and user levels, compared with z3. On every sat
 * answer each assertion is true in the model, every integer value is an
 * integer, and z3 accepts the assertions with the model's values as
 * definitions. Every check runs under a time limit and must answer.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "common/random_arith.h"
#include "common/user_levels.h"
#include "common/z3_checks.h"
#include "common/z3_oracle.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{
namespace
{

/** A solver of the logic with models and a per-check time limit. */
void configure(Solver& s, const std::string& logic)
{
  s.setLogic(logic);
  s.setOption("produce-models", "true");
  s.setOption("tlimit-per", "20000");
}

class LiaTest : public ::testing::Test
{
 protected:
  LiaTest() : d_solver(d_tm)
  {
    configure(d_solver, "QF_LIA");
    d_int = d_tm.getIntegerSort();
    for (const char* n : {"x", "y", "z", "w"})
    {
      d_v.push_back(d_tm.mkConst(d_int, n));
    }
  }
  Term n(int64_t v) { return d_tm.mkInteger(v); }
  Term app(Kind k, std::vector<Term> c) { return d_tm.mkTerm(k, c); }
  /** The sum of c_i * v_i. */
  Term sum(const std::vector<std::pair<int64_t, Term>>& ts)
  {
    std::vector<Term> ms;
    for (const auto& [c, v] : ts) ms.push_back(app(Kind::MULT, {n(c), v}));
    return ms.size() == 1 ? ms[0] : app(Kind::ADD, ms);
  }

  TermManager d_tm;
  Solver d_solver;
  Sort d_int;
  std::vector<Term> d_v;
};

TEST_F(LiaTest, ProblemsBranchingAloneDoesNotDecide)
{
  Term x = d_v[0], y = d_v[1], z = d_v[2], w = d_v[3];
  struct Case
  {
    std::string name;
    std::vector<Term> assertions;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"x-2y=0, x-2z=1",
       {app(Kind::EQUAL, {sum({{1, x}, {-2, y}}), n(0)}),
        app(Kind::EQUAL, {sum({{1, x}, {-2, z}}), n(1)})},
       "unsat"},
      {"0<=x-2y<=0, 1<=x-2z<=1",
       {app(Kind::LEQ, {n(0), sum({{1, x}, {-2, y}})}),
        app(Kind::LEQ, {sum({{1, x}, {-2, y}}), n(0)}),
        app(Kind::LEQ, {n(1), sum({{1, x}, {-2, z}})}),
        app(Kind::LEQ, {sum({{1, x}, {-2, z}}), n(1)})},
       "unsat"},
      {"x+y-2z=1, x-y-2w=0",
       {app(Kind::EQUAL, {sum({{1, x}, {1, y}, {-2, z}}), n(1)}),
        app(Kind::EQUAL, {sum({{1, x}, {-1, y}, {-2, w}}), n(0)})},
       "unsat"},
      {"3x+5y=1, 5x+7y=2",
       {app(Kind::EQUAL, {sum({{3, x}, {5, y}}), n(1)}),
        app(Kind::EQUAL, {sum({{5, x}, {7, y}}), n(2)})},
       "unsat"},
      {"13x-17y=1, x,y>=0",
       {app(Kind::EQUAL, {sum({{13, x}, {-17, y}}), n(1)}),
        app(Kind::GEQ, {x, n(0)}), app(Kind::GEQ, {y, n(0)})},
       "sat"},
      {"6x+10y+15z=1, x,y,z>=0, x+y+z<=3",
       {app(Kind::EQUAL, {sum({{6, x}, {10, y}, {15, z}}), n(1)}),
        app(Kind::GEQ, {x, n(0)}), app(Kind::GEQ, {y, n(0)}),
        app(Kind::GEQ, {z, n(0)}),
        app(Kind::LEQ, {sum({{1, x}, {1, y}, {1, z}}), n(3)})},
       "unsat"},
      {"3x+5y=1, 0<=x,y<=10",
       {app(Kind::EQUAL, {sum({{3, x}, {5, y}}), n(1)}),
        app(Kind::GEQ, {x, n(0)}), app(Kind::LEQ, {x, n(10)}),
        app(Kind::GEQ, {y, n(0)}), app(Kind::LEQ, {y, n(10)})},
       "unsat"},
      {"1<=3x-3y<=2",
       {app(Kind::LEQ, {n(1), sum({{3, x}, {-3, y}})}),
        app(Kind::LEQ, {sum({{3, x}, {-3, y}}), n(2)})},
       "unsat"},
      {"0<4x-6y<2",
       {app(Kind::LT, {n(0), sum({{4, x}, {-6, y}})}),
        app(Kind::LT, {sum({{4, x}, {-6, y}}), n(2)})},
       "unsat"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    d_solver.push();
    for (const Term& a : c.assertions) d_solver.assertFormula(a);
    Result r = d_solver.checkSat();
    EXPECT_EQ(answerOf(r), c.expected);
    if (r.isSat())
    {
      for (const Term& a : c.assertions)
      {
        EXPECT_EQ(d_solver.getValue(a), d_tm.mkTrue());
      }
    }
    d_solver.pop();
  }
}

TEST(LiraTest, IntegerEqualToARealStrictlyBetweenIntegers)
{
  TermManager tm;
  Solver s(tm);
  configure(s, "QF_LIRA");
  Term x = tm.mkConst(tm.getIntegerSort(), "x");
  Term y = tm.mkConst(tm.getRealSort(), "y");
  s.assertFormula(tm.mkTerm(Kind::EQUAL, {tm.mkTerm(Kind::TO_REAL, {x}), y}));
  s.assertFormula(tm.mkTerm(Kind::LT, {tm.mkReal(2), y}));
  s.assertFormula(tm.mkTerm(Kind::LT, {y, tm.mkReal(3)}));
  EXPECT_TRUE(s.checkSat().isUnsat());
}

/** Random linear integer atoms and clauses, optionally over f(v). */
class RandomLia : public RandomArithDraws
{
 public:
  RandomLia(TermManager& tm, uint32_t seed, size_t n, bool uf)
      : RandomArithDraws(tm, seed), d_uf(uf)
  {
    declareVars(tm.getIntegerSort(), "v", n);
    if (uf)
    {
      d_f = tm.mkConst(tm.mkFunctionSort({tm.getIntegerSort()}, tm.getIntegerSort()), "f");
    }
  }
  /** A leaf: a variable, or with functions sometimes f of a variable. */
  std::pair<Term, std::string> leaf()
  {
    size_t v = pick(d_vars.size());
    if (d_uf && pick(3) == 0)
    {
      return {d_tm.mkTerm(Kind::APPLY_UF, {d_f, d_vars[v]}),
              "(f " + d_names[v] + ")"};
    }
    return {d_vars[v], d_names[v]};
  }
  /** sum(c_i t_i) op k, op among <, <=, =, distinct, >, >=. */
  std::pair<Term, std::string> atom()
  {
    std::vector<Term> sum;
    std::string text = "(+ 0";
    size_t len = 1 + pick(3);
    for (size_t k = 0; k < len; ++k)
    {
      auto [t, s] = leaf();
      int64_t c = small(-4, 4);
      if (c == 0) c = 2;
      sum.push_back(d_tm.mkTerm(Kind::MULT, {d_tm.mkInteger(c), t}));
      text += " (* " + lit(c) + " " + s + ")";
    }
    text += ")";
    int64_t k = small(-8, 8);
    Term lhs = sum.size() == 1 ? sum[0] : d_tm.mkTerm(Kind::ADD, sum);
    return relation(pick(6), {lhs, text}, {d_tm.mkInteger(k), lit(k)});
  }
  TextTerm clause()
  {
    return clauseOf([this] { return atom(); });
  }
  std::string declarations() const
  {
    std::string s = d_uf ? "(set-logic QF_UFLIA)\n" : "(set-logic QF_LIA)\n";
    for (const std::string& n : d_names)
      s += "(declare-fun " + n + " () Int)\n";
    if (d_uf) s += "(declare-fun f (Int) Int)\n";
    return s;
  }
  /**
   * The variables as definitions by the solver's values (with functions,
   * the declarations stay and the values are asserted). Fails the test
   * when a value is not an integer.
   */
  std::string definitions(Solver& solver) const
  {
    std::string s = d_uf ? declarations() : "(set-logic QF_LIA)\n";
    for (size_t k = 0; k < d_vars.size(); ++k)
    {
      Term v = solver.getValue(d_vars[k]);
      EXPECT_TRUE(v.isIntegerValue()) << d_names[k] << " = " << v;
      if (d_uf)
      {
        s += "(assert (= " + d_names[k] + " " + v.toString() + "))\n";
      }
      else
      {
        s += "(define-fun " + d_names[k] + " () Int " + v.toString() + ")\n";
      }
    }
    return s;
  }

 private:
  bool d_uf;
  Term d_f;
};

/** Random runs with user levels; every answer compared with z3. */
void randomRuns(bool uf, uint32_t seeds)
{
  std::vector<Z3Check> checks;
  for (uint32_t seed = 1; seed <= seeds; ++seed)
  {
    SCOPED_TRACE(seed);
    TermManager tm;
    RandomLia gen(tm, seed, 2 + seed % 4, uf);
    Solver s(tm);
    configure(s, uf ? "QF_UFLIA" : "QF_LIA");
    UserLevels levels(s);
    for (int step = 0; step < 10; ++step)
    {
      std::optional<Result> r = levels.randomStep(
          [&](size_t n) { return gen.pick(n); }, 8, 4,
          [&]() { return seed % 2 == 0 ? gen.clause() : gen.atom(); },
          gen.declarations(), checks);
      if (r && r->isSat())
      {
        checks.push_back(
            {gen.definitions(s) + levels.assertions() + "(check-sat)\n",
             "sat"});
      }
    }
  }
  expectZ3Agrees(checks);
}

TEST(LiaRandom, AgreesWithZ3WithIntegralModelsAndUserLevels)
{
  QUZO_NEED_Z3();
  randomRuns(false, 80);
}

TEST(LiaRandom, WithUninterpretedFunctionsAgreesWithZ3)
{
  QUZO_NEED_Z3();
  randomRuns(true, 40);
}

}  // namespace
}  // namespace quzo::test
