/*
 * Equalities of integer variables and constants decided by the arithmetic
 * equality engine, and the bounds of variables it puts in the class of a
 * constant: random clause sets in the shape of program-state
 * encodings (variables equal to each other, to small constants, or to an
 * if-then-else of another variable and a constant), with user levels,
 * answered with the engine's propagation on and off. Every answer is
 * compared with z3 and on sat every assertion is true in the model.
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

class RandomStates : public RandomArithDraws
{
 public:
  RandomStates(TermManager& tm, uint32_t seed, size_t n)
      : RandomArithDraws(tm, seed)
  {
    declareVars(tm.getIntegerSort(), "s", n);
  }
  TextTerm constant()
  {
    int64_t k = small(0, 4);
    return {d_tm.mkInteger(k), lit(k)};
  }
  /** v = w, v = k, v = ite(a, w, k), v distinct w, or v <= k. */
  TextTerm atom(bool nested = true)
  {
    switch (pick(nested ? 6 : 4))
    {
      case 0: return relation(2, var(), var());
      case 1: return relation(3, var(), var());
      case 2: return relation(1, var(), constant());
      case 3: return relation(2, var(), constant());
      default:
      {
        TextTerm c = atom(false);
        TextTerm t = var();
        TextTerm e = constant();
        if (pick(2) == 0) std::swap(t, e);
        TextTerm ite{d_tm.mkTerm(Kind::ITE, {c.first, t.first, e.first}),
                     "(ite " + c.second + " " + t.second + " " + e.second +
                         ")"};
        return relation(2, var(), ite);
      }
    }
  }
  TextTerm clause()
  {
    return clauseOf([this] { return atom(); });
  }
  std::string declarations() const
  {
    std::string s = "(set-logic QF_LIA)\n";
    for (const std::string& n : d_names)
      s += "(declare-fun " + n + " () Int)\n";
    return s;
  }

 private:
};

TEST(EqualityPropagation, StateEncodingsAgreeWithZ3WithAndWithoutIt)
{
  QUZO_NEED_Z3();
  std::vector<Z3Check> checks;
  for (const char* on : {"true", "false"})
  {
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
      SCOPED_TRACE(std::string(on) + " " + std::to_string(seed));
      TermManager tm;
      RandomStates gen(tm, seed, 3 + seed % 6);
      Solver s(tm);
      s.setLogic("QF_LIA");
      s.setOption("produce-models", "true");
      s.setOption("tlimit-per", "20000");
      s.setOption("arith-eq-propagation", on);
      UserLevels levels(s);
      for (int step = 0; step < 12; ++step)
      {
        levels.randomStep([&](size_t n) { return gen.pick(n); }, 8, 5,
                          [&]() { return gen.clause(); },
                          gen.declarations(), checks);
      }
    }
  }
  expectZ3Agrees(checks);
}

}  // namespace
}  // namespace quzo::test
