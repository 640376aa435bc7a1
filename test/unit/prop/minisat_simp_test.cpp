/*
 * The simplifier: when variable elimination happens, model completion of
 * eliminated variables, clause-only mode, the resolvent length limit, the
 * refusal of clauses over eliminated variables, and the DIMACS-dump solve.
 */
#include <gtest/gtest.h>

#include "prop/sat_core_harness.h"
#include "support/exception.h"

namespace quzo::internal::prop::test
{
namespace
{

using namespace Minisat;

/**
 * Variable 1 occurs positively with 2, 3, 4 and negatively with 5, 6: six
 * non-tautological resolvents replace five clauses. The other variables may
 * not be eliminated.
 */
struct ThreeByTwo
{
  explicit ThreeByTwo(CoreOptions opts = CoreOptions(), int grow = 0)
      : h(false, opts)
  {
    h.solver->growLimit = grow;
    h.vars.push_back(VAR_NONE);
    h.vars.push_back(h.solver->createVar(true, true, false, true));
    for (int v = 2; v <= 6; v++)
    {
      h.vars.push_back(h.solver->createVar(true, true, false, false));
    }
    for (const auto& c : cnf) EXPECT_TRUE(h.add(c));
  }
  Cnf cnf{{1, 2}, {1, 3}, {1, 4}, {-1, 5}, {-1, 6}};
  CoreHarness h;
};

TEST(SatSimp, EliminationNeedsGrowAndCompletesTheModel)
{
  for (int grow : {0, 1})
  {
    ThreeByTwo t(CoreOptions(), grow);
    ASSERT_EQ(t.h.solve(), TB_TRUE);
    EXPECT_EQ(t.h.solver->eliminatedVarCount, grow) << grow;
    EXPECT_EQ(t.h.solver->isEliminated(t.h.vars[1]), grow == 1);
    EXPECT_TRUE(t.h.modelSatisfies(t.cnf)) << grow;
  }
  // After the elimination, units over the kept variables decide the value
  // that model completion must give variable 1: with 2 false it must be
  // true; with 2, 3, 4 true and 5 false it must be false.
  struct Case
  {
    Cnf units;
    bool value;
  };
  for (const Case& c :
       {Case{{{-2}, {5}, {6}}, true}, Case{{{2}, {3}, {4}, {-5}}, false}})
  {
    ThreeByTwo t(CoreOptions(), 1);
    ASSERT_EQ(t.h.solve(), TB_TRUE);
    ASSERT_TRUE(t.h.solver->isEliminated(t.h.vars[1]));
    for (const auto& u : c.units) t.h.add(u);
    ASSERT_EQ(t.h.solve(), TB_TRUE);
    EXPECT_TRUE(t.h.modelSatisfies(t.cnf));
    EXPECT_EQ(t.h.modelTrue(1), c.value);
  }
}

TEST(SatSimp, ClauseOnlyModeAndResolventLimit)
{
  CoreOptions clauseElim;
  clauseElim.variableElimination = false;
  ThreeByTwo t(clauseElim, 10);
  ASSERT_EQ(t.h.solve(), TB_TRUE);
  EXPECT_EQ(t.h.solver->eliminatedVarCount, 0);

  // A resolvent of 21 literals blocks elimination with the limit 20.
  CoreHarness h(false);
  h.solver->growLimit = 100;
  h.vars.push_back(VAR_NONE);
  h.vars.push_back(h.solver->createVar(true, true, false, true));
  for (int v = 2; v <= 22; v++)
  {
    h.vars.push_back(h.solver->createVar(true, true, false, false));
  }
  std::vector<int> longPos{1}, shortNeg{-1, 22};
  for (int v = 2; v <= 21; v++) longPos.push_back(v);
  h.add(longPos);
  h.add(shortNeg);
  ASSERT_EQ(h.solve(), TB_TRUE);
  EXPECT_EQ(h.solver->eliminatedVarCount, 0);
  h.solver->resolventLimit = 21;
  h.solver->setNoElim(h.vars[1], false);
  h.add({2, 3});  // something to simplify again
  ASSERT_EQ(h.solve(), TB_TRUE);
  EXPECT_TRUE(h.solver->isEliminated(h.vars[1]));
}

TEST(SatSimp, SubsumptionRemovesAndStrengthens)
{
  CoreHarness h(false);
  h.vars.push_back(VAR_NONE);
  for (int v = 1; v <= 4; v++)
  {
    h.vars.push_back(h.solver->createVar(true, true, false, false));
  }
  h.add({1, 2, 3});
  h.add({1, 2});      // subsumes (1 2 3)
  h.add({-1, 2, 4});  // with (1 2 4) below, strengthened to (2 4)
  h.add({1, 2, 4});
  ASSERT_EQ(h.solve(), TB_TRUE);
  EXPECT_TRUE(h.modelSatisfies({{1, 2, 3}, {1, 2}, {-1, 2, 4}, {1, 2, 4}}));
  int live = 0;
  bool sawStrengthened = false;
  for (CRef c : h.solver->permanentClauses)
  {
    const ArenaClause& cl = h.solver->arena[c];
    live++;
    if (cl.size() == 2 && h.dimacs(cl[0]) * h.dimacs(cl[1]) == 8)
      sawStrengthened = true;
  }
  EXPECT_LE(live, 3);
  EXPECT_TRUE(sawStrengthened);
}

TEST(SatSimp, ClausesAndAssumptionsOverEliminatedVariablesAreRefused)
{
  ThreeByTwo t(CoreOptions(), 1);
  ASSERT_EQ(t.h.solve(), TB_TRUE);
  ASSERT_TRUE(t.h.solver->isEliminated(t.h.vars[1]));
  EXPECT_THROW(t.h.add({-1, 2}), LogicException);
  EXPECT_THROW(t.h.solve({1}), LogicException);
  // Clauses over the kept variables still work, and answers stay right.
  EXPECT_TRUE(t.h.add({-2, -3}));
  ASSERT_EQ(t.h.solve(), TB_TRUE);
  EXPECT_TRUE(t.h.modelSatisfies(t.cnf));
}

TEST(SatSimp, InactiveWhenIncrementalOrCoresOrNone)
{
  CoreOptions cores;
  cores.produceUnsatCores = true;
  CoreOptions none;
  none.simplification = false;
  for (const CoreOptions& o : {cores, none})
  {
    ThreeByTwo t(o, 1);
    EXPECT_FALSE(t.h.solver->simplificationOn);
    ASSERT_EQ(t.h.solve(), TB_TRUE);
    EXPECT_EQ(t.h.solver->eliminatedVarCount, 0);
  }
  CoreHarness inc(true);
  EXPECT_FALSE(inc.solver->simplificationOn);
}

TEST(SatSimp, DumpDimacsSolveAnswersUnknown)
{
  CoreOptions o;
  o.dumpDimacs = true;
  CoreHarness h(false, o);
  h.ensureVars(2);
  h.add({1, -2});
  testing::internal::CaptureStdout();
  EXPECT_EQ(h.solve(), TB_UNDEF);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "p cnf 2 1\n1 -2 0\n");
}

}  // namespace
}  // namespace quzo::internal::prop::test
