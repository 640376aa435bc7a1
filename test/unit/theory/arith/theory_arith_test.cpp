/*
 * Linear real arithmetic end to end through the public solver interface:
 * strict and infinitesimal cases with their models, and random conjunctions
 * and clause sets over a few reals, with user levels, compared with z3. On
 * every sat answer the model makes each assertion true, and z3 accepts the
 * assertions with the model's values as definitions.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "common/random_arith.h"
#include "common/user_levels.h"
#include "common/z3_checks.h"
#include "common/z3_oracle.h"
#include "interface/quzo_exception.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{
namespace
{

class LraTest : public ::testing::Test
{
 protected:
  LraTest() : d_solver(d_tm)
  {
    d_solver.setLogic("QF_LRA");
    d_solver.setOption("produce-models", "true");
    d_real = d_tm.getRealSort();
    d_x = d_tm.mkConst(d_real, "x");
    d_y = d_tm.mkConst(d_real, "y");
  }
  Term num(int64_t n, int64_t d = 1) { return d_tm.mkReal(n, d); }
  Term app(Kind k, std::vector<Term> c) { return d_tm.mkTerm(k, c); }

  TermManager d_tm;
  Solver d_solver;
  Sort d_real;
  Term d_x, d_y;
};

TEST_F(LraTest, StrictBoundsAndDelta)
{
  // x + y < 2, x >= 1, y >= 1: unsat only because of the strict bound.
  d_solver.push();
  d_solver.assertFormula(app(Kind::LT, {app(Kind::ADD, {d_x, d_y}), num(2)}));
  d_solver.assertFormula(app(Kind::GEQ, {d_x, num(1)}));
  d_solver.assertFormula(app(Kind::GEQ, {d_y, num(1)}));
  EXPECT_TRUE(d_solver.checkSat().isUnsat());
  d_solver.pop();

  // 0 < x < 10^-9: a model strictly inside.
  d_solver.push();
  d_solver.assertFormula(app(Kind::LT, {num(0), d_x}));
  d_solver.assertFormula(app(Kind::LT, {d_x, num(1, 1000000000)}));
  ASSERT_TRUE(d_solver.checkSat().isSat());
  Term v = d_solver.getValue(d_x);
  EXPECT_EQ(d_solver.getValue(app(Kind::LT, {num(0), v})), d_tm.mkTrue());
  EXPECT_EQ(d_solver.getValue(app(Kind::LT, {v, num(1, 1000000000)})),
            d_tm.mkTrue());
  d_solver.pop();

  // x != 1 with 1 <= x <= 1.
  d_solver.push();
  d_solver.assertFormula(app(Kind::DISTINCT, {d_x, num(1)}));
  d_solver.assertFormula(app(Kind::LEQ, {num(1), d_x}));
  d_solver.assertFormula(app(Kind::LEQ, {d_x, num(1)}));
  EXPECT_TRUE(d_solver.checkSat().isUnsat());
  d_solver.pop();

  // x != y, x <= y, y <= x + 1/2, and x > y - 1 ... sat with x < y.
  d_solver.push();
  d_solver.assertFormula(app(Kind::DISTINCT, {d_x, d_y}));
  d_solver.assertFormula(app(Kind::LEQ, {d_x, d_y}));
  d_solver.assertFormula(
      app(Kind::GEQ, {d_x, app(Kind::SUB, {d_y, num(1, 2)})}));
  ASSERT_TRUE(d_solver.checkSat().isSat());
  EXPECT_EQ(d_solver.getValue(app(Kind::LT, {d_x, d_y})), d_tm.mkTrue());
  d_solver.pop();
}

TEST(LraCombination, UninterpretedFunctionsOverReals)
{
  TermManager tm;
  Solver s(tm);
  s.setLogic("QF_UFLRA");
  s.setOption("produce-models", "true");
  Sort real = tm.getRealSort();
  Term x = tm.mkConst(real, "x");
  Term y = tm.mkConst(real, "y");
  Term f = tm.mkConst(tm.mkFunctionSort({real}, real), "f");
  Term fx = tm.mkTerm(Kind::APPLY_UF, {f, x});
  Term fy = tm.mkTerm(Kind::APPLY_UF, {f, y});
  s.assertFormula(tm.mkTerm(Kind::LEQ, {x, y}));
  s.assertFormula(tm.mkTerm(Kind::LEQ, {y, x}));
  s.push();
  s.assertFormula(tm.mkTerm(Kind::DISTINCT, {fx, fy}));
  EXPECT_TRUE(s.checkSat().isUnsat());
  s.pop();
  // f(x) > f(y) + 1 with x <= y forces x < y.
  s.resetAssertions();
  s.assertFormula(tm.mkTerm(
      Kind::GT, {fx, tm.mkTerm(Kind::ADD, {fy, tm.mkReal(1)})}));
  s.assertFormula(tm.mkTerm(Kind::LEQ, {x, y}));
  ASSERT_TRUE(s.checkSat().isSat());
  EXPECT_EQ(s.getValue(tm.mkTerm(Kind::LT, {x, y})), tm.mkTrue());
  EXPECT_EQ(s.getValue(tm.mkTerm(Kind::GT, {fx, tm.mkTerm(Kind::ADD, {fy, tm.mkReal(1)})})), tm.mkTrue());
}

TEST_F(LraTest, StatisticsOfTheLinearSolver)
{
  d_solver.assertFormula(app(Kind::GEQ, {app(Kind::ADD, {d_x, d_y}), num(3)}));
  d_solver.assertFormula(app(Kind::LEQ, {d_x, num(1)}));
  d_solver.assertFormula(app(Kind::LEQ, {d_y, num(1)}));
  ASSERT_TRUE(d_solver.checkSat().isUnsat());
  Statistics st = d_solver.getStatistics();
  EXPECT_TRUE(st.get("theory::arith::pivots::sat").isHistogram());
  EXPECT_TRUE(st.get("theory::arith::status::avgUnknownsInARow").isDouble());
  EXPECT_TRUE(st.get("theory::arith::dual::lastPivots").isInt());
  EXPECT_TRUE(st.get("theory::arith::pqueue::enqueues").isInt());
  EXPECT_GE(st.get("theory::arith::AuxiliaryVariables").getInt(), 1);
  EXPECT_GE(st.get("theory::arith::dual::recentViolationCatches").getInt() +
                st.get("theory::arith::AssertUpperConflicts").getInt() +
                st.get("theory::arith::AssertLowerConflicts").getInt(),
            1);
}

/** The refusals of terms the configuration cannot decide. */
TEST(ArithRefusals, MessageTable)
{
  struct Case
  {
    const char* logic;
    std::vector<std::pair<const char*, const char*>> options;
    std::string (*build)(TermManager&, Term x, Term y, Term& out);
    std::string message;
  };
  auto pow = [](TermManager& tm, Term x, Term y, Term& out) {
    out = tm.mkTerm(Kind::GT, {tm.mkTerm(Kind::POW, {x, y}), tm.mkReal(1)});
    return std::string("(^ x y)");
  };
  auto exp = [](TermManager& tm, Term x, Term, Term& out) {
    out = tm.mkTerm(Kind::GT, {tm.mkTerm(Kind::EXPONENTIAL, {x}), tm.mkReal(1)});
    return std::string();
  };
  auto product = [](TermManager& tm, Term x, Term y, Term& out) {
    out = tm.mkTerm(Kind::GT, {tm.mkTerm(Kind::MULT, {x, y}), tm.mkReal(1)});
    return std::string();
  };
  std::vector<Case> cases = {
      {"QF_NRA",
       {},
       pow,
       "The exponent of the POW(^) operator can only be a positive integral "
       "constant below 67108864. Exception occurred in:\n  (^ x y)"},
      {"QF_NRAT",
       {{"arith-exp", "false"}},
       exp,
       "Support for arithmetic extensions (required for exp) not available "
       "in this configuration, try --arith-exp."},
      {"QF_NRAT",
       {{"nl-ext", "light"}, {"nl-cov", "false"}},
       exp,
       "Term of kind exp requires nl-ext mode to be set to value 'full'"},
      {"QF_LRA",
       {},
       product,
       "A non-linear fact was asserted to arithmetic in a linear logic.\n"
       "The fact in question: (>= (* (- 1) (* x y)) (- 1))\n"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.message);
    TermManager tm;
    Solver s(tm);
    s.setLogic(c.logic);
    for (const auto& [k, v] : c.options) s.setOption(k, v);
    Term x = tm.mkConst(tm.getRealSort(), "x");
    Term y = tm.mkConst(tm.getRealSort(), "y");
    Term f;
    c.build(tm, x, y, f);
    try
    {
      s.assertFormula(f);
      s.checkSat();
      ADD_FAILURE() << "no refusal";
    }
    catch (const ::quzo::QUZOApiException& e)
    {
      EXPECT_EQ(e.getMessage(), c.message);
    }
  }
}

TEST(ArithRefusals, RefusedTermsAreNotSolvedIntoSubstitutions)
{
  // x = t with a term t that preregistration refuses: solving the equality
  // for x would drop t from the assertions, answer sat and give x the value
  // t, which is no constant. The equality stays and t is refused.
  struct Case
  {
    const char* logic;
    const char* option;
    const char* value;
    Term (*build)(TermManager&, Term y);
    const char* messageStart;
  };
  std::vector<Case> cases = {
      {"QF_NIA", nullptr, nullptr,
       [](TermManager& tm, Term) {
         // 2^60000000: too large a power to compute, so it stays a POW.
         return tm.mkTerm(Kind::POW,
                          {tm.mkInteger(2), tm.mkInteger(60000000)});
       },
       "The exponent of the POW(^) operator"},
      {"QF_NIA", nullptr, nullptr,
       [](TermManager& tm, Term) {
         return tm.mkTerm(Kind::POW, {tm.mkInteger(2), tm.mkInteger(-1)});
       },
       "The exponent of the POW(^) operator"},
      {"QF_NIA", nullptr, nullptr,
       [](TermManager& tm, Term y) {
         return tm.mkTerm(Kind::POW, {y, tm.mkInteger(5000)});
       },
       "The exponent of the POW(^) operator"},
      {"QF_NIA", "arith-exp", "false",
       [](TermManager& tm, Term y) { return tm.mkTerm(Kind::POW2, {y}); },
       "Support for arithmetic extensions (required for int.pow2)"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.messageStart);
    TermManager tm;
    Solver s(tm);
    s.setLogic(c.logic);
    s.setOption("produce-models", "true");
    if (c.option != nullptr) s.setOption(c.option, c.value);
    Term x = tm.mkConst(tm.getIntegerSort(), "x");
    Term y = tm.mkConst(tm.getIntegerSort(), "y");
    s.assertFormula(tm.mkTerm(Kind::EQUAL, {x, c.build(tm, y)}));
    try
    {
      Result r = s.checkSat();
      ADD_FAILURE() << "no refusal, answer " << answerOf(r);
    }
    catch (const ::quzo::QUZOApiException& e)
    {
      EXPECT_EQ(e.getMessage().rfind(c.messageStart, 0), 0u) << e.getMessage();
    }
  }
}

TEST(ArithNonlinear, NonlinearInputIsNeverSat)
{
  // The non-linear procedures are not built: what the linear relaxation
  // cannot refute is unknown, and what it refutes is unsat.
  for (const char* logic : {"QF_NRA", "QF_UFNRA"})
  {
    TermManager tm;
    Solver s(tm);
    s.setLogic(logic);
    Term x = tm.mkConst(tm.getRealSort(), "x");
    Term y = tm.mkConst(tm.getRealSort(), "y");
    Term xy = tm.mkTerm(Kind::MULT, {x, y});
    s.assertFormula(tm.mkTerm(Kind::GT, {xy, tm.mkReal(1)}));
    s.push();
    Result r = s.checkSat();
    EXPECT_TRUE(r.isUnknown()) << logic;
    s.assertFormula(tm.mkTerm(Kind::LT, {xy, tm.mkReal(0)}));
    EXPECT_TRUE(s.checkSat().isUnsat()) << logic;
    s.pop();
  }
}

/** Random linear atoms and clauses over n reals, as terms and as text. */
class RandomLra : public RandomArithDraws
{
 public:
  /** With uf, the applications (f v_i) are leaves too. */
  RandomLra(TermManager& tm, uint32_t seed, size_t n, bool uf)
      : RandomArithDraws(tm, seed), d_uf(uf)
  {
    declareVars(tm.getRealSort(), "v", n);
    d_leaves = d_vars;
    d_leafText = d_names;
    if (uf)
    {
      Term f = tm.mkConst(tm.mkFunctionSort({tm.getRealSort()},
                                            tm.getRealSort()),
                          "f");
      for (size_t i = 0; i < n; ++i)
      {
        d_leaves.push_back(tm.mkTerm(Kind::APPLY_UF, {f, d_vars[i]}));
        d_leafText.push_back("(f " + d_names[i] + ")");
      }
    }
  }
  /** A linear atom sum(c_i v_i) op k, op among <, <=, =, distinct, >, >=. */
  std::pair<Term, std::string> atom()
  {
    std::vector<Term> sum;
    std::string text = "(+ 0";
    size_t len = 1 + pick(3);
    for (size_t i = 0; i < len; ++i)
    {
      size_t v = pick(d_leaves.size());
      int64_t c = small(-3, 3);
      if (c == 0) c = 1;
      sum.push_back(d_tm.mkTerm(Kind::MULT, {d_tm.mkReal(c), d_leaves[v]}));
      text += " (* " + lit(c) + " " + d_leafText[v] + ")";
    }
    text += ")";
    int64_t kn = small(-6, 6), kd = 1 + static_cast<int64_t>(pick(2));
    Term lhs = sum.size() == 1 ? sum[0] : d_tm.mkTerm(Kind::ADD, sum);
    Term k = d_tm.mkReal(kn, kd);
    std::string kt = "(/ " + lit(kn) + " " + std::to_string(kd) + ")";
    return relation(pick(6), {lhs, text}, {k, kt});
  }
  /** A clause of one to three atoms. */
  TextTerm clause()
  {
    return clauseOf([this] { return atom(); });
  }
  std::string declarations() const
  {
    std::string s = d_uf ? "(set-logic QF_UFLRA)\n(declare-fun f (Real) Real)\n"
                         : "(set-logic QF_LRA)\n";
    for (const std::string& n : d_names)
      s += "(declare-fun " + n + " () Real)\n";
    return s;
  }
  /** The declarations as definitions by the solver's values. */
  std::string definitions(Solver& solver) const
  {
    std::string s = "(set-logic QF_LRA)\n";
    for (size_t i = 0; i < d_vars.size(); ++i)
    {
      s += "(define-fun " + d_names[i] + " () Real " +
           solver.getValue(d_vars[i]).toString() + ")\n";
    }
    return s;
  }

 private:
  bool d_uf;
  std::vector<Term> d_leaves;
  std::vector<std::string> d_leafText;
};

/**
 * Random problems with user levels against z3; on sat every assertion is
 * true in the model, and without functions z3 accepts the assertions with
 * the model's values as definitions.
 */
using OptionSet = std::vector<std::pair<const char*, const char*>>;

void randomAgainstZ3(bool uf, uint32_t seeds, const OptionSet& options = {})
{
  std::vector<Z3Check> checks;
  for (uint32_t seed = 1; seed <= seeds; ++seed)
  {
    SCOPED_TRACE(seed);
    TermManager tm;
    RandomLra gen(tm, seed, 2 + seed % 5, uf);
    Solver s(tm);
    s.setLogic(uf ? "QF_UFLRA" : "QF_LRA");
    s.setOption("produce-models", "true");
    for (const auto& [name, value] : options) s.setOption(name, value);
    UserLevels levels(s);
    for (int step = 0; step < 10; ++step)
    {
      std::optional<Result> r = levels.randomStep(
          [&](size_t n) { return gen.pick(n); }, 8, 4,
          [&]() { return seed % 2 == 0 ? gen.clause() : gen.atom(); },
          gen.declarations(), checks);
      if (r && r->isSat() && !uf)
      {
        // z3 accepts the assertions with the model as definitions.
        checks.push_back(
            {gen.definitions(s) + levels.assertions() + "(check-sat)\n",
             "sat"});
      }
    }
  }
  expectZ3Agrees(checks);
}

TEST(LraRandom, AgreesWithZ3WithModelsAndUserLevels)
{
  QUZO_NEED_Z3();
  randomAgainstZ3(false, 100);
}

TEST(LraRandom, OptionMatrixAgreesWithZ3)
{
  QUZO_NEED_Z3();
  const std::vector<OptionSet> sets = {
      {{"arith-eq-solver", "true"}},
      {{"arith-rewrite-equalities", "true"}, {"arith-prop", "none"}},
      {{"heuristic-pivots", "5"}, {"error-selection-rule", "max"}},
      {{"heuristic-pivots", "-1"}, {"revert-arith-models-on-unsat", "true"}},
  };
  for (const OptionSet& set : sets)
  {
    SCOPED_TRACE(set.front().first);
    randomAgainstZ3(false, 25, set);
  }
}

TEST(LraRandom, WithFunctionsAgreesWithZ3)
{
  QUZO_NEED_Z3();
  randomAgainstZ3(true, 40);
}

}  // namespace
}  // namespace quzo::test
