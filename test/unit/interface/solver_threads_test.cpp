/*
 * Solvers on several threads at once, each thread with a term manager of
 * its own: every thread gets the answers, values and printed terms that the
 * same work gives on a thread alone, although the library's process-wide
 * tables are shared by all of them. Under the thread sanitizer this is the
 * test that shows a data race on such a table.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "interface/quzo_solver.h"
#include "interface/quzo_term_manager.h"

namespace quzo::test
{
namespace
{

/**
 * Incremental checks of integer chains with an uninterpreted function over
 * them (some sat, some unsat), the values of the sat ones and the printed
 * assertions, as one text.
 */
std::string solveChains(int seed)
{
  TermManager tm;
  Solver s(tm);
  s.setLogic("QF_UFLIA");
  s.setOption("produce-models", "true");
  Sort intSort = tm.getIntegerSort();
  Term f = tm.mkConst(tm.mkFunctionSort({intSort}, intSort), "f");
  std::vector<Term> x;
  for (int k = 0; k < 6; ++k)
  {
    x.push_back(tm.mkConst(intSort, "x" + std::to_string(k)));
  }
  auto num = [&](int v) { return tm.mkInteger(v); };
  for (int k = 0; k < 6; ++k)
  {
    s.assertFormula(tm.mkTerm(Kind::GEQ, {x[k], num(0)}));
    s.assertFormula(tm.mkTerm(
        Kind::EQUAL,
        {tm.mkTerm(Kind::APPLY_UF, {f, x[k]}),
         tm.mkTerm(Kind::ADD, {x[k], num(seed)})}));
    if (k + 1 < 6)
    {
      s.assertFormula(tm.mkTerm(
          Kind::LEQ, {tm.mkTerm(Kind::ADD, {x[k], num(1)}), x[k + 1]}));
    }
  }
  std::ostringstream out;
  for (int round = 0; round < 4; ++round)
  {
    s.push();
    // The chain needs x5 - x0 >= 5: round 0 is unsat.
    s.assertFormula(tm.mkTerm(
        Kind::LEQ,
        {tm.mkTerm(Kind::SUB, {x[5], x[0]}), num(4 + round + seed % 2)}));
    s.assertFormula(tm.mkTerm(
        Kind::EQUAL,
        {tm.mkTerm(Kind::ADD,
                   {tm.mkTerm(Kind::MULT, {num(3), x[1]}),
                    tm.mkTerm(Kind::MULT, {num(2), x[4]})}),
         num(17 + seed + round)}));
    Result r = s.checkSat();
    out << r << ":";
    if (r.isSat())
    {
      for (const Term& v : s.getValue(x)) out << " " << v;
      out << " " << s.getValue(tm.mkTerm(Kind::APPLY_UF, {f, x[3]}));
    }
    out << "\n";
    s.pop();
  }
  for (const Term& a : s.getAssertions()) out << a << "\n";
  return out.str();
}

TEST(SolverThreads, SolversAtOnceAnswerAsAlone)
{
  const int kThreads = 8;
  std::vector<std::string> alone(kThreads);
  for (int t = 0; t < kThreads; ++t)
  {
    // A fresh thread each, as below: the same node ids, the same output.
    std::thread([&alone, t] { alone[t] = solveChains(t); }).join();
  }
  EXPECT_NE(alone[0].find("unsat:"), std::string::npos);
  EXPECT_NE(alone[0].find("\nsat:"), std::string::npos);

  std::vector<std::string> together(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
  {
    threads.emplace_back([&together, t] { together[t] = solveChains(t); });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t)
  {
    EXPECT_EQ(together[t], alone[t]) << "thread " << t;
  }
}

}  // namespace
}  // namespace quzo::test
