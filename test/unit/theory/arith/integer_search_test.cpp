/*
 * The search for integer points in the integer check, end to end through
 * the public solver interface.
 *
 * Wide polyhedra over unbounded integers (every row has room for a unit
 * cube around an integer point) are decided by the cube test without a
 * branch; with the test off they need branches, which shows the fixture
 * reaches the test. Thin problems (equalities) are left to the rest of the
 * integer check; satisfiable equality systems over unbounded integers are
 * solved over the integers instead of branched on for ever. Random
 * incremental runs over wide and narrow rows agree with z3, with the cube
 * test on, with each choice of branch variable and with patching on and
 * off, and every sat model is integral and satisfies every assertion: a
 * point found under temporary bounds is checked against the real ones, and
 * nothing of a search survives into later checks or user levels.
 */
#include <gtest/gtest.h>

#include "common/random_arith.h"
#include "common/user_levels.h"
#include "common/z3_checks.h"
#include "common/z3_oracle.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{
namespace
{

/** Rows a·x >= a·p - room around an integer point p, as terms and text. */
class WideRows : public RandomArithDraws
{
 public:
  WideRows(TermManager& tm, uint32_t seed, size_t n)
      : RandomArithDraws(tm, seed)
  {
    declareVars(tm.getIntegerSort(), "x", n);
    for (size_t k = 0; k < n; ++k) d_point.push_back(small(-5, 5));
  }
  /** A row through the point's neighbourhood with room extra beyond the
   * cube's half-width (negative room: a thin row). */
  TextTerm row(int64_t room)
  {
    std::vector<Term> sum;
    std::string text = "(+ 0";
    int64_t at = 0, width = 0;
    for (size_t k = 0; k < d_vars.size(); ++k)
    {
      int64_t c = small(-3, 3);
      if (c == 0) continue;
      sum.push_back(d_tm.mkTerm(Kind::MULT, {d_tm.mkInteger(c), d_vars[k]}));
      text += " (* " + lit(c) + " " + d_names[k] + ")";
      at += c * d_point[k];
      width += c < 0 ? -c : c;
    }
    if (sum.empty()) return row(room);
    int64_t rhs = at - width / 2 - room;
    Term lhs = sum.size() == 1 ? sum[0] : d_tm.mkTerm(Kind::ADD, sum);
    return relation(5, {lhs, text + ")"}, {d_tm.mkInteger(rhs), lit(rhs)});
  }
  std::string declarations() const
  {
    std::string s = "(set-logic QF_LIA)\n";
    for (const std::string& n : d_names)
      s += "(declare-fun " + n + " () Int)\n";
    return s;
  }
  /** The variables defined by the solver's values; each must be an
   * integer. */
  std::string definitions(Solver& solver) const
  {
    std::string s = "(set-logic QF_LIA)\n";
    for (size_t k = 0; k < d_vars.size(); ++k)
    {
      Term v = solver.getValue(d_vars[k]);
      EXPECT_TRUE(v.isIntegerValue()) << d_names[k] << " = " << v;
      s += "(define-fun " + d_names[k] + " () Int " + v.toString() + ")\n";
    }
    return s;
  }
  const std::vector<Term>& vars() const { return d_vars; }

 private:
  std::vector<int64_t> d_point;
};

int64_t statistic(Solver& s, const char* name)
{
  return s.getStatistics().get(name).getInt();
}

/** Solves 20 wide problems; the branch lemmas and cube successes made. */
std::pair<int64_t, int64_t> solveWideProblems(bool cube)
{
  int64_t branches = 0, successes = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed)
  {
    SCOPED_TRACE(seed);
    TermManager tm;
    Solver s(tm);
    s.setLogic("QF_LIA");
    s.setOption("produce-models", "true");
    s.setOption("arith-cube", cube ? "true" : "false");
    // Without the cube the comparison is with branch and bound alone.
    s.setOption("gomory-cuts", cube ? "true" : "false");
    s.setOption("tlimit-per", "20000");
    WideRows gen(tm, seed, 14);
    std::vector<TextTerm> rows;
    for (int i = 0; i < 12; ++i)
    {
      rows.push_back(gen.row(gen.small(0, 3)));
      s.assertFormula(rows.back().first);
    }
    Result r = s.checkSat();
    EXPECT_TRUE(r.isSat());
    if (!r.isSat()) continue;
    for (const TextTerm& a : rows)
    {
      EXPECT_EQ(s.getValue(a.first), tm.mkTrue()) << a.second;
    }
    for (const Term& v : gen.vars())
    {
      EXPECT_TRUE(s.getValue(v).isIntegerValue());
    }
    branches += statistic(s, "theory::arith::externalBranchAndBounds");
    successes += statistic(s, "theory::arith::cube::successes");
  }
  return {branches, successes};
}

TEST(IntegerCube, WidePolyhedraAreDecidedWithoutBranching)
{
  auto [branches, successes] = solveWideProblems(true);
  EXPECT_EQ(branches, 0);
  EXPECT_GE(successes, 10);
  auto [branchesOff, successesOff] = solveWideProblems(false);
  EXPECT_GT(branchesOff, 0);
  EXPECT_EQ(successesOff, 0);
}

TEST(IntegerCube, ThinProblemsAreLeftToTheRestOfTheCheck)
{
  // x + y = 2z + 1 is satisfiable, 2x + 4y = 2z + 1 is not; neither row has
  // room for a cube.
  TermManager tm;
  Solver s(tm);
  s.setLogic("QF_LIA");
  s.setOption("produce-models", "true");
  Sort i = tm.getIntegerSort();
  Term x = tm.mkConst(i, "x"), y = tm.mkConst(i, "y"), z = tm.mkConst(i, "z");
  auto lin = [&](int64_t a, int64_t b, int64_t c)
  {
    return tm.mkTerm(Kind::ADD,
                     {tm.mkTerm(Kind::MULT, {tm.mkInteger(a), x}),
                      tm.mkTerm(Kind::MULT, {tm.mkInteger(b), y}),
                      tm.mkTerm(Kind::MULT, {tm.mkInteger(c), z})});
  };
  s.push();
  Term odd = tm.mkTerm(Kind::EQUAL, {lin(1, 1, -2), tm.mkInteger(1)});
  s.assertFormula(odd);
  s.assertFormula(tm.mkTerm(Kind::GEQ, {x, tm.mkInteger(3)}));
  ASSERT_TRUE(s.checkSat().isSat());
  EXPECT_EQ(s.getValue(odd), tm.mkTrue());
  EXPECT_EQ(statistic(s, "theory::arith::cube::successes"), 0);
  s.pop();
  s.assertFormula(tm.mkTerm(Kind::EQUAL, {lin(2, 4, -2), tm.mkInteger(1)}));
  EXPECT_TRUE(s.checkSat().isUnsat());
}

TEST(IntegerCube, EqualitySystemsOverUnboundedIntegersAreSolved)
{
  // Rows of (coefficient, variable) pairs and a constant; branching alone
  // walks the unbounded solution lattices of the satisfiable ones for ever.
  using Row = std::pair<std::vector<std::pair<int64_t, int>>, int64_t>;
  struct Case
  {
    std::vector<Row> rows;
    bool sat;
  };
  std::vector<Case> cases = {
      {{{{{-3, 7}, {-3, 3}, {2, 2}, {-2, 0}}, -15},
        {{{-2, 0}, {-2, 4}, {2, 1}, {4, 7}}, 0},
        {{{-2, 0}, {-4, 6}, {-2, 7}, {2, 2}}, 20},
        {{{4, 5}, {-6, 2}, {-4, 4}, {3, 7}}, 2},
        {{{-6, 2}, {3, 0}, {-4, 7}, {-4, 1}}, -14}},
       true},
      {{{{{-6, 4}, {3, 2}, {-6, 1}, {-4, 6}}, -12},
        {{{-4, 6}, {3, 2}, {2, 5}, {-6, 1}}, 12},
        {{{2, 5}, {4, 0}, {-4, 2}, {6, 1}}, 16},
        {{{-2, 6}, {2, 4}, {-3, 3}, {-6, 2}}, 18},
        {{{4, 1}, {2, 7}, {-6, 6}, {2, 5}}, 14}},
       true},
      // x + y - 2z = 1 and x - y - 2w = 0: x + y odd, x - y even.
      {{{{{1, 0}, {1, 1}, {-2, 2}}, 1}, {{{1, 0}, {-1, 1}, {-2, 3}}, 0}},
       false},
  };
  for (size_t k = 0; k < cases.size(); ++k)
  {
    SCOPED_TRACE(k);
    TermManager tm;
    Solver s(tm);
    s.setLogic("QF_LIA");
    s.setOption("produce-models", "true");
    s.setOption("tlimit-per", "20000");
    std::vector<Term> y;
    for (int v = 0; v < 8; ++v)
    {
      y.push_back(tm.mkConst(tm.getIntegerSort(), "y" + std::to_string(v)));
    }
    std::vector<Term> assertions;
    for (const auto& [terms, c] : cases[k].rows)
    {
      std::vector<Term> sum;
      for (const auto& [a, v] : terms)
      {
        sum.push_back(tm.mkTerm(Kind::MULT, {tm.mkInteger(a), y[v]}));
      }
      assertions.push_back(tm.mkTerm(
          Kind::EQUAL, {tm.mkTerm(Kind::ADD, sum), tm.mkInteger(c)}));
      s.assertFormula(assertions.back());
    }
    Result r = s.checkSat();
    ASSERT_EQ(answerOf(r), cases[k].sat ? "sat" : "unsat");
    if (!r.isSat()) continue;
    for (const Term& a : assertions)
    {
      EXPECT_EQ(s.getValue(a), tm.mkTrue());
    }
    EXPECT_GE(statistic(s, "theory::arith::cube::equalitySolutions"), 1);
  }
}

/** Random incremental runs of wide and narrow rows, under options. */
void randomRuns(const std::vector<std::pair<std::string, std::string>>& opts,
                uint32_t seeds, int64_t& branches, int64_t& patches)
{
  std::vector<Z3Check> checks;
  for (uint32_t seed = 1; seed <= seeds; ++seed)
  {
    SCOPED_TRACE(seed);
    TermManager tm;
    WideRows gen(tm, seed, 3 + seed % 6);
    Solver s(tm);
    s.setLogic("QF_LIA");
    s.setOption("produce-models", "true");
    s.setOption("tlimit-per", "20000");
    for (const auto& [name, value] : opts) s.setOption(name, value);
    UserLevels levels(s);
    for (int step = 0; step < 10; ++step)
    {
      // Wide rows, and narrow ones that cut the point off (room below the
      // half-width), so both answers occur.
      std::optional<Result> r = levels.randomStep(
          [&](size_t n) { return gen.pick(n); }, 6, 3,
          [&]() { return gen.row(gen.small(-8, 4)); }, gen.declarations(),
          checks);
      if (r && r->isSat())
      {
        checks.push_back(
            {gen.definitions(s) + levels.assertions() + "(check-sat)\n",
             "sat"});
      }
    }
    branches += statistic(s, "theory::arith::externalBranchAndBounds");
    patches += statistic(s, "theory::arith::patches");
  }
  expectZ3Agrees(checks);
}

TEST(IntegerCube, RandomIncrementalRunsAgreeWithZ3)
{
  QUZO_NEED_Z3();
  int64_t branches = 0, patches = 0;
  randomRuns({}, 40, branches, patches);
}

TEST(IntegerBranching, EveryChoiceOfBranchVariableAgreesWithZ3)
{
  QUZO_NEED_Z3();
  for (const char* mode : {"first", "rotate", "domain"})
  {
    SCOPED_TRACE(mode);
    int64_t branches = 0, patches = 0;
    randomRuns({{"arith-branch-var", mode}, {"arith-cube", "false"}}, 20,
               branches, patches);
    EXPECT_GT(branches, 0);
  }
}

TEST(IntegerBranching, PatchingAgreesWithZ3OnAndOff)
{
  // Patching moves non-basic variables of rows with fractional basic
  // ones; the moves must keep every bound, so answers and models hold.
  QUZO_NEED_Z3();
  for (const char* patch : {"true", "false"})
  {
    SCOPED_TRACE(patch);
    int64_t branches = 0, patches = 0;
    randomRuns({{"arith-patch", patch}, {"arith-cube", "false"}}, 30,
               branches, patches);
    if (std::string(patch) == "true")
      EXPECT_GT(patches, 0);
    else
      EXPECT_EQ(patches, 0);
  }
}

}  // namespace
}  // namespace quzo::test
