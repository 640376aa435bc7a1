/*
 * The difference-logic procedure end to end through the public solver
 * interface: random integer and real difference problems (bounds and
 * differences of both signs, strict and non-strict, equalities and
 * disequalities, if-then-else terms, clauses, user levels) give z3's
 * answers and the answers of the same solver without the procedure; every
 * sat model satisfies every assertion, and models are checked by the
 * solver itself as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/random_arith.h"
#include "common/user_levels.h"
#include "common/z3_checks.h"
#include "common/z3_oracle.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{
namespace
{

/** Random difference atoms over n variables of one sort. */
class RandomDl : public RandomArithDraws
{
 public:
  /** Halves among the real constants with halves. */
  RandomDl(TermManager& tm, uint32_t seed, size_t n, bool real, bool halves)
      : RandomArithDraws(tm, seed), d_real(real), d_halves(halves)
  {
    declareVars(real ? tm.getRealSort() : tm.getIntegerSort(), "v", n);
  }

  /** A constant; for reals sometimes a half. */
  TextTerm constant(int64_t lo, int64_t hi)
  {
    int64_t c = small(lo, hi);
    if (d_halves && pick(3) == 0)
    {
      Term t = d_tm.mkReal(c, 2);
      std::string text = "(/ " + realLit(c) + " 2.0)";
      return {t, text};
    }
    return {d_real ? d_tm.mkReal(c) : d_tm.mkInteger(c),
            d_real ? realLit(c) : lit(c)};
  }
  /** A variable, or sometimes the if-then-else of two by a comparison. */
  TextTerm operand()
  {
    if (pick(8) != 0) return var();
    TextTerm a = var(), b = var(), c = var(), d = var();
    TextTerm cond = relation(pick(2) == 0 ? 0 : 1, a, b);
    return {d_tm.mkTerm(Kind::ITE, {cond.first, c.first, d.first}),
            "(ite " + cond.second + " " + c.second + " " + d.second + ")"};
  }
  /** With sums, one atom in twenty is x + y op c, which is no difference
   * atom. */
  void allowSums() { d_sums = true; }

  /** x - y op c, x op c, or x + c op y, op among the six relations. */
  TextTerm atom()
  {
    TextTerm x = operand();
    TextTerm c = constant(-6, 6);
    size_t op = pick(6);
    if (d_sums && pick(20) == 0)
    {
      TextTerm y = var();
      TextTerm sum{d_tm.mkTerm(Kind::ADD, {x.first, y.first}),
                   "(+ " + x.second + " " + y.second + ")"};
      return relation(op, sum, c);
    }
    switch (pick(4))
    {
      case 0: return relation(op, x, c);
      case 1:
      {
        TextTerm y = operand();
        TextTerm sum{d_tm.mkTerm(Kind::ADD, {x.first, c.first}),
                     "(+ " + x.second + " " + c.second + ")"};
        return relation(op, sum, y);
      }
      default:
      {
        TextTerm y = operand();
        TextTerm diff{d_tm.mkTerm(Kind::SUB, {x.first, y.first}),
                      "(- " + x.second + " " + y.second + ")"};
        return relation(op, diff, c);
      }
    }
  }
  TextTerm clause()
  {
    return clauseOf([this] { return atom(); });
  }
  /** z3's own difference-logic procedure answers unknown on some of these
   * problems: its scripts name the linear logics. */
  std::string declarations() const
  {
    std::string s = d_real ? "(set-logic QF_LRA)\n" : "(set-logic QF_LIA)\n";
    for (const std::string& n : d_names)
    {
      s += "(declare-fun " + n + (d_real ? " () Real)\n" : " () Int)\n");
    }
    return s;
  }
  /** The model's values as definitions, for z3 to check. */
  std::string definitions(Solver& solver) const
  {
    std::string s = d_real ? "(set-logic QF_LRA)\n" : "(set-logic QF_LIA)\n";
    for (size_t k = 0; k < d_vars.size(); ++k)
    {
      Term v = solver.getValue(d_vars[k]);
      if (!d_real)
      {
        EXPECT_TRUE(v.isIntegerValue()) << d_names[k] << " = " << v;
      }
      s += "(define-fun " + d_names[k] + (d_real ? " () Real " : " () Int ")
           + v.toString() + ")\n";
    }
    return s;
  }

 private:
  static std::string realLit(int64_t v)
  {
    return v < 0 ? "(- " + std::to_string(-v) + ".0)"
                 : std::to_string(v) + ".0";
  }

  bool d_real;
  bool d_halves;
  bool d_sums = false;
};

void configure(Solver& s, const std::string& logic, bool dl)
{
  s.setLogic(logic);
  s.setOption("produce-models", "true");
  s.setOption("check-models", "true");
  s.setOption("arith-dl", dl ? "true" : "false");
  s.setOption("tlimit-per", "20000");
}

/**
 * Random runs with user levels on two solvers, with and without the
 * procedure: their answers agree, and z3 agrees with them and accepts the
 * sat models. The logic selects the procedure's weights: integers (QF_IDL),
 * integral reals (QF_RDL; its problems have no halves), rationals (QF_IRDL,
 * on real problems with halves).
 */
void randomRuns(const std::string& logic, bool clauses, uint32_t seeds,
                bool sums = false)
{
  const bool real = logic != "QF_IDL";
  std::vector<Z3Check> checks, unused;
  int64_t edges = 0;
  for (uint32_t seed = 1; seed <= seeds; ++seed)
  {
    SCOPED_TRACE(seed);
    TermManager tm;
    RandomDl gen(tm, seed, 3 + seed % 5, real, logic == "QF_IRDL");
    if (sums) gen.allowSums();
    Solver withDl(tm), without(tm);
    configure(withDl, logic, true);
    configure(without, logic, false);
    UserLevels levels(withDl), reference(without);
    for (int step = 0; step < 12; ++step)
    {
      size_t action = gen.pick(6);
      if (action == 0)
      {
        levels.push();
        reference.push();
        continue;
      }
      if (action == 1 && levels.pop())
      {
        reference.pop();
        continue;
      }
      size_t n = 1 + gen.pick(5);
      for (size_t i = 0; i < n; ++i)
      {
        TextTerm a = clauses && gen.pick(2) == 0 ? gen.clause() : gen.atom();
        levels.assertFormula(a);
        reference.assertFormula(a);
      }
      Result r = levels.check(gen.declarations(), checks);
      Result rr = reference.check(gen.declarations(), unused);
      EXPECT_EQ(answerOf(r), answerOf(rr)) << levels.assertions();
      if (r.isSat())
      {
        checks.push_back(
            {gen.definitions(withDl) + levels.assertions() + "(check-sat)\n",
             "sat"});
      }
    }
    // The option selects the procedure: only the first solver has it.
    edges += withDl.getStatistics().get("theory::arith::dl::edges").getInt();
    EXPECT_ANY_THROW(without.getStatistics().get("theory::arith::dl::edges"));
  }
  EXPECT_GT(edges, 100);
  expectZ3Agrees(checks);
}

TEST(DlRandom, IntegerConjunctionsAgreeWithZ3AndTheSimplex)
{
  QUZO_NEED_Z3();
  randomRuns("QF_IDL", false, 60);
}

TEST(DlRandom, IntegerClausesAgreeWithZ3AndTheSimplex)
{
  QUZO_NEED_Z3();
  randomRuns("QF_IDL", true, 60);
}

TEST(DlRandom, RealConjunctionsAgreeWithZ3AndTheSimplex)
{
  QUZO_NEED_Z3();
  randomRuns("QF_RDL", false, 40);
  randomRuns("QF_IRDL", false, 40);
}

TEST(DlRandom, RealClausesAgreeWithZ3AndTheSimplex)
{
  QUZO_NEED_Z3();
  randomRuns("QF_RDL", true, 40);
  randomRuns("QF_IRDL", true, 40);
}

/* A sum atom arriving in the middle of a run (often after earlier checks
 * and inside user levels) hands the problem to the simplex for good; the
 * answers stay right before and after. */
TEST(DlRandom, AtomsOfOtherShapesHandOverToTheSimplex)
{
  QUZO_NEED_Z3();
  randomRuns("QF_IDL", true, 60, true);
  randomRuns("QF_IRDL", true, 40, true);
}

}  // namespace
}  // namespace quzo::test
