/*
 * Behaviours of the SAT core on small hand-built cases: the state after
 * construction, clause insertion, 1-UIP learning, lazy explanations, user
 * levels, failed assumptions, the Luby sequence, the DIMACS dump, interrupts
 * and variable elimination with model completion.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "prop/sat_core_harness.h"
#include "support/exception.h"

namespace quzo::internal::prop::test
{
namespace
{

using namespace Minisat;

TEST(SatCore, StateAfterConstruction)
{
  CoreHarness h(true);
  Solver& s = *h.solver;
  EXPECT_EQ(s.nVars(), 2);
  ASSERT_EQ(s.trail.size(), 2);
  EXPECT_EQ(s.trail[0], 0);
  EXPECT_EQ(s.trail[1], 3);
  EXPECT_TRUE(s.okFlag);
  EXPECT_TRUE(s.decisionHeap.empty());
  EXPECT_EQ(s.varInfo[0].assignLevel, 0);
  EXPECT_EQ(s.varInfo[1].assignLevel, 0);
  EXPECT_EQ(s.permanentClauses.size(), 0);
  // No clauses and no decision variables: the final check answers sat.
  EXPECT_EQ(s.solveWithRestarts(), TB_TRUE);
}

struct InsertCase
{
  const char* name;
  bool cores;
  std::vector<int> setup;  // units added first (at user level 0)
  bool pushFirst;          // push, then add the units of `pushed`
  std::vector<int> pushed;
  std::vector<int> clause;
  bool result;
  ClauseId id;
  int storedSize;  // literals of the last permanent clause, -1 when none
  bool ok;
};

TEST(SatCore, InsertClauseCases)
{
  const InsertCase cases[] = {
      {"tautology", false, {}, false, {}, {1, 2, -1}, true, -2, -1, true},
      {"true at root 0/0", false, {1}, false, {}, {1, 2}, true, -2, -1, true},
      {"true after a push is kept",
       false,
       {},
       true,
       {1},
       {1, 2, 3},
       true,
       -3,
       3,
       true},
      {"false at root dropped",
       false,
       {-1},
       false,
       {},
       {1, 2, 3},
       true,
       -3,
       2,
       true},
      {"false at root kept with cores",
       true,
       {-1},
       false,
       {},
       {1, 2, 3},
       true,
       -3,
       3,
       true},
      {"all false without cores",
       false,
       {-1, -2},
       false,
       {},
       {1, 2},
       false,
       -3,
       -1,
       false},
      {"all false stored with cores",
       true,
       {-1, -2},
       false,
       {},
       {1, 2},
       false,
       -3,
       2,
       false},
      {"empty clause", false, {}, false, {}, {}, false, -3, -1, false},
      {"empty clause with cores",
       true,
       {},
       false,
       {},
       {},
       false,
       -3,
       -1,
       false},
      {"duplicates merge",
       false,
       {},
       false,
       {},
       {2, 3, 2, 3},
       true,
       -3,
       2,
       true},
  };
  for (const InsertCase& c : cases)
  {
    CoreOptions opts;
    opts.produceUnsatCores = c.cores;
    CoreHarness h(true, opts);
    h.ensureVars(3);
    for (int u : c.setup) ASSERT_TRUE(h.add({u})) << c.name;
    if (c.pushFirst)
    {
      h.solver->pushUserLevel();
      for (int u : c.pushed) ASSERT_TRUE(h.add({u})) << c.name;
    }
    bool result = false;
    ClauseId id = h.addWithId(c.clause, result);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
    EXPECT_EQ(h.solver->okFlag, c.ok) << c.name;
    const auto& pc = h.solver->permanentClauses;
    EXPECT_EQ(pc.size() == 0 ? -1 : h.solver->arena[pc.last()].size(),
              c.storedSize)
        << c.name;
  }
}

TEST(SatCore, UnitClauseIsAssignedAndReported)
{
  CoreHarness h(true);
  h.ensureVars(3);
  h.add({-1, 2});
  h.add({1});
  EXPECT_TRUE(h.solver->isTrue(h.lit(2)));  // propagated
  ASSERT_EQ(h.proxy.satClauses.size(), 1u);
  EXPECT_EQ(h.proxy.satClauses[0].size(), 1u);
  EXPECT_TRUE(h.proxy.checks.empty());  // propagated without theories
}

TEST(SatCore, FirstUipOnHandBuiltGraph)
{
  // x6@1; x1@2 implies x2, x3, then x4 (from x2, x3), then x5, then the
  // conflict (-x4 -x5 -x6). x4 dominates every path from x1: the 1-UIP
  // clause is (-x4 -x6), asserting at level 1.
  CoreHarness h(true);
  h.ensureVars(6);
  for (auto c : std::vector<std::vector<int>>{
           {-1, 2}, {-1, 3}, {-2, -3, 4}, {-4, 5}, {-4, -5, -6}})
  {
    h.add(c);
  }
  Solver& s = *h.solver;
  s.openDecisionLevel();
  s.assignLiteral(h.lit(6), CREF_NONE);
  ASSERT_EQ(s.propagateClauses(), CREF_NONE);
  s.openDecisionLevel();
  s.assignLiteral(h.lit(1), CREF_NONE);
  CRef conflict = s.propagateClauses();
  ASSERT_NE(conflict, CREF_NONE);
  vec<Lit> learned;
  int backtrackLevel = -1;
  int level = s.analyze(conflict, learned, backtrackLevel);
  ASSERT_EQ(learned.size(), 2);
  EXPECT_EQ(learned[0], h.lit(-4));
  EXPECT_EQ(learned[1], h.lit(-6));
  EXPECT_EQ(backtrackLevel, 1);
  EXPECT_EQ(level, 0);
  for (VarId v = 0; v < s.nVars(); v++) EXPECT_EQ(s.seenMark[v], 0);
  // Backtracking below a level twice does nothing the second time.
  int contextLevel = int(h.context.getLevel());
  s.backtrackTo(backtrackLevel);
  EXPECT_EQ(int(h.context.getLevel()), contextLevel - 1);
  s.backtrackTo(1);
  EXPECT_EQ(int(h.context.getLevel()), contextLevel - 1);
  EXPECT_EQ(h.proxy.backtracks, 1);
}

TEST(SatCore, ConflictAtCurrentLevelOnlyGivesUnitAndLevelZero)
{
  CoreHarness h(true);
  h.ensureVars(3);
  h.add({-1, 2});
  h.add({-1, -2});
  Solver& s = *h.solver;
  s.openDecisionLevel();
  s.assignLiteral(h.lit(1), CREF_NONE);
  CRef conflict = s.propagateClauses();
  ASSERT_NE(conflict, CREF_NONE);
  vec<Lit> learned;
  int backtrackLevel = -1;
  s.analyze(conflict, learned, backtrackLevel);
  ASSERT_EQ(learned.size(), 1);
  EXPECT_EQ(learned[0], h.lit(-1));
  EXPECT_EQ(backtrackLevel, 0);
}

TEST(SatCore, LazyExplanationsOnlyWhenNeeded)
{
  // The theory propagates b once a is true. With (-b c) nothing needs b's
  // reason. With (-a d) (-b -d c) (-b -d -c), deciding a propagates d, b
  // and c and conflicts; analysis resolves through b (not the asserting
  // literal), so b's explanation is built exactly then.
  for (bool conflicting : {false, true})
  {
    CoreHarness h(true);
    h.ensureVars(4, true);
    SatLiteral a = Solver::toSatLiteral(h.lit(1));
    SatLiteral b = Solver::toSatLiteral(h.lit(2));
    h.proxy.explanations[b] = SatClause{b, ~a};
    h.proxy.onCheck = [&](TheoryCheckEffort)
    {
      if (h.solver->isTrue(h.lit(1)) && !h.solver->isTrue(h.lit(2)))
      {
        h.proxy.toPropagate.push_back(b);
      }
    };
    if (conflicting)
    {
      h.add({-1, 4});
      h.add({-2, -4, 3});
      h.add({-2, -4, -3});
    }
    else
    {
      h.add({-2, 3});
    }
    Solver& s = *h.solver;
    s.openDecisionLevel();
    s.assignLiteral(h.lit(1), CREF_NONE);
    CRef conflict = s.propagateAll(STANDARD_CHECK);
    EXPECT_EQ(s.varInfo[h.vars[2]].reasonRef, CREF_LAZY);
    EXPECT_TRUE(h.proxy.explained.empty());
    ASSERT_EQ(conflict != CREF_NONE, conflicting);
    if (!conflicting) continue;
    vec<Lit> learned;
    int backtrackLevel = -1;
    s.analyze(conflict, learned, backtrackLevel);
    ASSERT_EQ(h.proxy.explained.size(), 1u);
    EXPECT_EQ(h.proxy.explained[0], b);
    ASSERT_EQ(learned.size(), 1);
    EXPECT_EQ(learned[0], h.lit(-1));
    // The explanation became a removable clause and b's reason.
    CRef r = s.varInfo[h.vars[2]].reasonRef;
    ASSERT_NE(r, CREF_LAZY);
    EXPECT_TRUE(s.arena[r].removable());
    EXPECT_EQ(s.arena[r][0], h.lit(2));
    // Theory literals reached the proxy in trail order.
    ASSERT_GE(h.proxy.asserted.size(), 3u);
    EXPECT_EQ(h.proxy.asserted[0], a);
    EXPECT_EQ(h.proxy.asserted[2], b);
  }
}

TEST(SatCore, LazyPropagationsInAFullSolve)
{
  // b is propagated by the theory under a unit a; the problem is sat and
  // no explanation is ever asked for.
  CoreHarness h(true);
  h.ensureVars(3, true);
  SatLiteral b = Solver::toSatLiteral(h.lit(2));
  h.proxy.explanations[b] = SatClause{b, ~Solver::toSatLiteral(h.lit(1))};
  h.proxy.onCheck = [&](TheoryCheckEffort)
  {
    if (h.solver->isTrue(h.lit(1)) && !h.solver->isTrue(h.lit(2)))
    {
      h.proxy.toPropagate.push_back(b);
    }
  };
  h.add({-2, 3});
  h.add({1});
  ASSERT_EQ(h.solve(), TB_TRUE);
  EXPECT_TRUE(h.modelTrue(2) && h.modelTrue(3));
  EXPECT_TRUE(h.proxy.explained.empty());
  EXPECT_FALSE(h.proxy.checks.empty());
  EXPECT_EQ(h.proxy.checks.back(), EFFORT_FULL);
}

TEST(SatCore, OneLiteralExplanationIsPaddedUnderAssertionLevels)
{
  // Unsat cores with incremental solving keep explanations at the
  // assertion level; a one-literal explanation still gets a second literal.
  CoreOptions opts;
  opts.produceUnsatCores = true;
  CoreHarness h(true, opts);
  ASSERT_TRUE(h.solver->keepAtAssertionLevel());
  h.ensureVars(2, true);
  SatLiteral b = Solver::toSatLiteral(h.lit(2));
  h.proxy.explanations[b] = SatClause{b};
  Solver& s = *h.solver;
  s.openDecisionLevel();
  s.assignLiteral(h.lit(1), CREF_NONE);
  s.assignLiteral(h.lit(2), CREF_LAZY);
  CRef r = s.reasonOf(h.vars[2]);
  ASSERT_EQ(s.arena[r].size(), 2);
  EXPECT_EQ(s.arena[r][1], mkLit(s.constTrueVar, true));
}

TEST(SatCore, PushAddPopRestoresVariablesOkFlagAndAnswer)
{
  CoreHarness h(true);
  h.ensureVars(3);
  h.add({1, 2});
  h.add({-1, 3});
  ASSERT_EQ(h.solve(), TB_TRUE);
  int vars = h.solver->nVars();
  h.solver->pushUserLevel();
  h.ensureVars(5);
  EXPECT_EQ(h.solver->nVars(), vars + 2);
  h.add({4, -5});
  h.add({-2});
  h.add({-3});
  EXPECT_FALSE(h.solver->okFlag);
  EXPECT_EQ(h.solve(), TB_FALSE);
  h.solver->popUserLevel();
  h.vars.resize(4);
  EXPECT_EQ(h.solver->nVars(), vars);
  EXPECT_TRUE(h.solver->okFlag);
  EXPECT_EQ(h.solver->assertionDepth, 0);
  ASSERT_EQ(h.solve(), TB_TRUE);
  EXPECT_TRUE(h.modelSatisfies({{1, 2}, {-1, 3}}));
  // A variable created after the pop reuses the index.
  h.ensureVars(4);
  EXPECT_EQ(h.vars[4], vars);
}

TEST(SatCore, ClausesAfterASatAnswerAreTakenAtTheRoot)
{
  // Decisions take the negative sign: the model has 1 false (decided) and
  // 2 true. The clauses below are false, or unit, only under that
  // decision.
  CoreHarness h(true);
  h.ensureVars(3);
  h.add({1, 2});
  ASSERT_EQ(h.solve(), TB_TRUE);
  ASSERT_GT(h.solver->decisionLevel(), 0);
  EXPECT_TRUE(h.add({1}));
  EXPECT_TRUE(h.solver->okFlag);
  EXPECT_TRUE(h.add({-1, 3}));
  EXPECT_EQ(h.solver->varInfo[h.vars[3]].assignLevel, 0);
  ASSERT_EQ(h.solve(), TB_TRUE);
  EXPECT_TRUE(h.modelSatisfies({{1, 2}, {1}, {-1, 3}}));
}

TEST(SatCore, LearnedClauseOfAUserLevelIsDroppedWithIt)
{
  // a=1 d=2 y=3 e=4. Under the assumptions -e, d the pushed unit -a gives
  // a conflict that learns (-d e); that clause needs -a, so it belongs to
  // the pushed level and must go with it.
  CoreHarness h(true);
  h.ensureVars(4);
  h.add({1, -2, 3});
  h.add({1, -2, -3, 4});
  h.solver->pushUserLevel();
  h.add({-1});
  EXPECT_EQ(h.solve({-4, 2}), TB_FALSE);
  h.solver->popUserLevel();
  ASSERT_EQ(h.solve({-4, 2}), TB_TRUE);
  EXPECT_TRUE(h.modelTrue(1));
}

TEST(SatCore, RemovableClauseLivesAsLongAsItsVariables)
{
  CoreHarness h(true);
  h.ensureVars(1);
  h.solver->pushUserLevel();
  h.solver->pushUserLevel();
  h.ensureVars(2);  // created at level 2
  h.solver->pushUserLevel();
  h.ensureVars(3);
  h.add({1, 2}, true);
  EXPECT_EQ(h.solver->arena[h.solver->permanentClauses.last()].level(), 2);
  h.solver->popUserLevel();
  EXPECT_EQ(h.solver->permanentClauses.size(), 1);
  h.solver->popUserLevel();
  EXPECT_EQ(h.solver->permanentClauses.size(), 0);
}

TEST(SatCore, FailedAssumptionsAreUnsatOnTheirOwn)
{
  CoreHarness h(true);
  h.ensureVars(3);
  h.add({-1, -2});
  EXPECT_EQ(h.solve({1, 3, 2}), TB_FALSE);
  ASSERT_EQ(h.solver->finalConflict.size(), 2);
  EXPECT_EQ(h.solver->finalConflict[0], h.lit(-2));
  EXPECT_EQ(h.solver->finalConflict[1], h.lit(-1));
  EXPECT_TRUE(h.solver->okFlag);
  EXPECT_EQ(h.solve({1, 3}), TB_TRUE);
  // An assumption already true opens an empty level.
  h.add({3});
  EXPECT_EQ(h.solve({3, -2}), TB_TRUE);
}

TEST(SatCore, LubySequence)
{
  const int exponents[] = {0, 0, 1, 0, 0, 1, 2, 0, 0, 1, 0, 0, 1, 2, 3};
  for (int x = 0; x < 15; x++)
  {
    EXPECT_EQ(Solver::lubyValue(2, x), double(1 << exponents[x])) << x;
  }
  EXPECT_EQ(25 * Solver::lubyValue(3, 6), 225);
}

std::string dump(Solver& s)
{
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* f = open_memstream(&buf, &len);
  s.writeDimacs(f);
  std::fclose(f);
  std::string out(buf, len);
  std::free(buf);
  return out;
}

TEST(SatCore, DimacsDump)
{
  CoreHarness h(true);
  h.ensureVars(4);
  h.add({1, -2});
  h.add({-3});
  h.add({3, 2, 4});  // -3 is false: the dump leaves it out
  h.solver->assumptionLits.push(h.lit(-4));
  EXPECT_EQ(dump(*h.solver), "p cnf 3 3\n-3 0\n1 -2 0\n2 3 0\n");
  h.add({1});
  h.add({-1});
  EXPECT_EQ(dump(*h.solver), "p cnf 1 2\n1 0\n-1 0\n");
}

TEST(SatCore, InterruptAnswersUnknownAndLimitsStop)
{
  std::mt19937 rng(5);
  int n = 0;
  Cnf cnf = pigeonhole(7, n);
  CoreHarness h(true);
  h.ensureVars(n);
  for (const auto& c : cnf) h.add(c);
  h.solver->interruptRequested = true;
  EXPECT_EQ(h.solve(), TB_UNDEF);
  EXPECT_TRUE(h.solver->okFlag);
  h.solver->interruptRequested = false;
  h.solver->conflictLimit = int64_t(h.solver->conflicts) + 10;
  EXPECT_EQ(h.solve(), TB_UNDEF);
  EXPECT_GE(h.solver->conflicts, 10u);
  EXPECT_LT(h.solver->conflicts, 30u);
  EXPECT_GT(h.proxy.spent[Resource::SatConflictStep], 0);
  EXPECT_GT(h.proxy.restarts, 0);
}

TEST(SatCore, RestartBaseAndSeedAreTakenWhole)
{
  int n = 0;
  Cnf cnf = pigeonhole(6, n);
  CoreHarness h(true);
  h.ensureVars(n);
  for (const auto& c : cnf) h.add(c);
  CoreOptions options;
  // 2^32 + 1 conflicts before the first restart: truncated to 32 bits it
  // would be a restart after every conflict.
  options.restartIntBase = (uint64_t(1) << 32) + 1;
  options.satRandomSeed = 4000000000000;
  options.randomFreq = 0.5;
  h.solver->applySearchOptions(options);
  EXPECT_EQ(h.solver->rfirst, 4294967297.0);
  for (int i = 0; i < 1000; i++)
  {
    double r = h.solver->randomStep();
    ASSERT_TRUE(r >= 0 && r < 1) << r;
  }
  EXPECT_EQ(h.solve(), TB_FALSE);
  EXPECT_GT(h.solver->conflicts, 100u);
  EXPECT_EQ(h.solver->starts, 1u);
}

TEST(SatCore, EmptyLemmaWhileBusyIsARootConflict)
{
  CoreHarness h(true);
  h.ensureVars(2);
  h.add({1, 2});
  h.proxy.onCheck = [&](TheoryCheckEffort)
  {
    vec<Lit> none;
    ClauseId id = CLAUSE_ID_NONE;
    h.solver->insertClause(none, false, id);
  };
  EXPECT_EQ(h.solve(), TB_FALSE);
  EXPECT_FALSE(h.solver->okFlag);
}

TEST(SatCore, DecisionRequests)
{
  // A request for an assigned variable is skipped; a fixed preferred phase
  // replaces the sign of a request unless the request requires its phase.
  for (bool require : {false, true})
  {
    CoreHarness h(true);
    h.ensureVars(3);
    h.add({1});
    h.solver->polarityPref[h.vars[2]] = 2;  // fixed positive
    h.proxy.decisionRequests = {Solver::toSatLiteral(h.lit(-1)),
                                Solver::toSatLiteral(h.lit(-2))};
    h.proxy.requirePhaseOfRequests = require;
    EXPECT_EQ(h.solver->chooseDecision(), h.lit(require ? -2 : 2));
    EXPECT_TRUE(h.proxy.decisionRequests.empty());
  }
}

TEST(SatCore, TheoryPhaseOnlyWithoutRequiredOrSavedPhase)
{
  // Theory atoms 1..4, all negative by default: the theory's phase decides
  // 1 (true) and 2 (false), 3 has a fixed phase and 4 a saved one, and the
  // theory has no preference for 5.
  CoreHarness h(true);
  h.ensureVars(5, true);
  Solver& s = *h.solver;
  auto sv = [&](int v) { return Solver::toSatLiteral(h.lit(v)).getSatVariable(); };
  h.proxy.phases = {{sv(1), 1}, {sv(2), 0}, {sv(3), 0}, {sv(4), 1}};
  s.polarityPref[h.vars[3]] = 2;  // fixed positive
  s.polarityPref[h.vars[4]] = 1 | 4;  // saved negative
  std::map<int, int> decided;
  for (int i = 0; i < 5; ++i)
  {
    Lit l = s.chooseDecision();
    ASSERT_NE(l, LIT_NONE);
    int d = h.dimacs(l);
    decided[std::abs(d)] = d;
    s.openDecisionLevel();
    s.assignLiteral(l, CREF_NONE);
  }
  EXPECT_EQ(decided[1], 1);
  EXPECT_EQ(decided[2], -2);
  EXPECT_EQ(decided[3], 3);
  EXPECT_EQ(decided[4], -4);
  EXPECT_EQ(decided[5], -5);
  // Only variables without a required or saved phase were asked about.
  std::set<SatVariable> asked(h.proxy.phaseQueries.begin(),
                              h.proxy.phaseQueries.end());
  EXPECT_EQ(asked, (std::set<SatVariable>{sv(1), sv(2), sv(5)}));
}

TEST(SatCore, PhaseSaving)
{
  for (int mode : {0, 1, 2})
  {
    CoreHarness h(true);
    h.ensureVars(4);
    Solver& s = *h.solver;
    s.phaseSaving = PhaseSaving(mode);
    s.openDecisionLevel();
    s.assignLiteral(h.lit(1), CREF_NONE);
    s.openDecisionLevel();
    s.assignLiteral(h.lit(2), CREF_NONE);
    s.polarityPref[h.vars[3]] = 3;  // fixed negative
    s.assignLiteral(h.lit(3), CREF_NONE);
    s.assignLiteral(h.lit(4), CREF_NONE);
    s.backtrackTo(0);
    // Limited saving keeps the literals after the last level's first one;
    // a saved sign is marked (4) so that it wins over a theory's phase.
    EXPECT_EQ(s.polarityPref[h.vars[1]], mode == 2 ? 4 : 1) << mode;
    EXPECT_EQ(s.polarityPref[h.vars[2]], mode == 2 ? 4 : 1) << mode;
    EXPECT_EQ(s.polarityPref[h.vars[4]], mode >= 1 ? 4 : 1) << mode;
    EXPECT_EQ(s.polarityPref[h.vars[3]], 3) << mode;
  }
}

}  // namespace
}  // namespace quzo::internal::prop::test
