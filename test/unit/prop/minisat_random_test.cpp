/*
 * The SAT core against brute force: random 3-SAT near the threshold,
 * pigeonhole, incremental use with user levels and assumptions, elimination
 * followed by more clauses, and a "theory" of hidden clauses that reaches the
 * core only through propagations, lazy explanations and lemmas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "prop/sat_core_harness.h"

namespace quzo::internal::prop::test
{
namespace
{

using namespace Minisat;

TEST(SatCoreRandom, ThreeSatNearThresholdAgainstBruteForce)
{
  std::mt19937 rng(20240611);
  int sat = 0, unsat = 0;
  for (int round = 0; round < 400; round++)
  {
    int n = 5 + int(rng() % 10);
    int m = int(n * 4.26) + int(rng() % 5) - 2;
    Cnf cnf = random3Sat(rng, n, m);
    bool expected = bruteForceSat(n, cnf);
    for (bool incremental : {false, true})
    {
      CoreHarness h(incremental);
      h.ensureVars(n);
      bool ok = true;
      for (const auto& c : cnf) ok = ok && h.add(c);
      TriBool r = ok ? h.solve() : TB_FALSE;
      ASSERT_EQ(r, expected ? TB_TRUE : TB_FALSE)
          << "round " << round << " incremental " << incremental;
      if (r == TB_TRUE)
      {
        ASSERT_TRUE(h.modelSatisfies(cnf)) << "round " << round;
      }
    }
    (expected ? sat : unsat)++;
  }
  // The generator must exercise both answers.
  EXPECT_GT(sat, 50);
  EXPECT_GT(unsat, 50);
}

TEST(SatCoreRandom, PigeonholeIsUnsat)
{
  for (int holes = 1; holes <= 6; holes++)
  {
    for (bool incremental : {false, true})
    {
      int n = 0;
      Cnf cnf = pigeonhole(holes, n);
      CoreHarness h(incremental);
      h.ensureVars(n);
      bool ok = true;
      for (const auto& c : cnf) ok = ok && h.add(c);
      EXPECT_EQ(ok ? h.solve() : TB_FALSE, TB_FALSE) << holes;
      // One pigeon fewer fits.
      CoreHarness g(incremental);
      g.ensureVars(n);
      Cnf fewer;
      for (const auto& c : cnf)
      {
        bool last = false;
        for (int l : c) last = last || std::abs(l) > holes * holes;
        if (!last) fewer.push_back(c);
      }
      for (const auto& c : fewer) g.add(c);
      ASSERT_EQ(g.solve(), TB_TRUE) << holes;
      EXPECT_TRUE(g.modelSatisfies(fewer));
    }
  }
}

/**
 * Random push, pop, clause and solve steps with assumptions; variables are
 * also created inside user levels and disappear with them.
 */
void runIncremental(bool incrementalCore, uint32_t seed)
{
  std::mt19937 rng(seed);
  const int base = 8;
  CoreHarness h(incrementalCore);
  h.ensureVars(base);
  std::vector<Cnf> levels(1);
  std::vector<int> varsAtLevel{base};
  int n = base;
  for (int step = 0; step < 300; step++)
  {
    int op = int(rng() % 10);
    if (op == 0 && levels.size() < 5)
    {
      h.solver->pushUserLevel();
      levels.emplace_back();
      varsAtLevel.push_back(n);
      if (rng() % 2)
      {
        n += 1 + int(rng() % 2);
        h.ensureVars(n);
      }
    }
    else if (op == 1 && levels.size() > 1)
    {
      h.solver->popUserLevel();
      levels.pop_back();
      n = varsAtLevel.back();
      varsAtLevel.pop_back();
      h.vars.resize(n + 1);
      ASSERT_EQ(h.solver->nVars(), n + 2) << "step " << step;
    }
    else if (op < 7)
    {
      Cnf c = random3Sat(rng, n, 1, 1 + int(rng() % 4));
      if (h.usesEliminated(c[0])) continue;
      levels.back().push_back(c[0]);
      // A removable clause is a lemma that holds at every level: only
      // clauses of the base level may be added so.
      h.add(c[0], levels.size() == 1 && rng() % 4 == 0);
    }
    else
    {
      std::vector<int> assumptions;
      int k = int(rng() % 3);
      for (int i = 0; i < k; i++)
      {
        int v = 1 + int(rng() % n);
        assumptions.push_back(rng() % 2 ? v : -v);
      }
      if (h.usesEliminated(assumptions)) continue;
      Cnf all;
      for (const Cnf& l : levels) all.insert(all.end(), l.begin(), l.end());
      bool expected = bruteForceSat(n, all, assumptions);
      TriBool r = h.solve(assumptions);
      ASSERT_EQ(r, expected ? TB_TRUE : TB_FALSE)
          << "step " << step << " seed " << seed;
      if (r == TB_TRUE)
      {
        ASSERT_TRUE(h.modelSatisfies(all));
        for (int a : assumptions) ASSERT_TRUE(h.modelTrue(a));
      }
      else if (h.solver->finalConflict.size() > 0)
      {
        // The failed assumptions are negated assumptions, unsat on their own.
        std::vector<int> failed;
        for (Lit p : h.solver->finalConflict)
        {
          int d = h.dimacs(p);
          ASSERT_NE(std::find(assumptions.begin(), assumptions.end(), -d),
                    assumptions.end());
          failed.push_back(-d);
        }
        ASSERT_FALSE(bruteForceSat(n, all, failed)) << "step " << step;
        ASSERT_TRUE(h.solver->okFlag);
      }
      else
      {
        ASSERT_FALSE(bruteForceSat(n, all)) << "step " << step;
      }
    }
  }
}

TEST(SatCoreRandom, IncrementalWithUserLevelsAndAssumptions)
{
  for (uint32_t seed = 1; seed <= 25; seed++) runIncremental(true, seed);
}

TEST(SatCoreRandom, NonIncrementalCoreWithUserLevels)
{
  // Elimination runs until the first push, then stays off.
  for (uint32_t seed = 100; seed <= 130; seed++) runIncremental(false, seed);
}

TEST(SatCoreRandom, MoreClausesAfterElimination)
{
  std::mt19937 rng(99);
  int eliminatedSeen = 0;
  for (int round = 0; round < 150; round++)
  {
    int n = 6 + int(rng() % 8);
    Cnf cnf = random3Sat(rng, n, int(n * 3.5));
    CoreHarness h(false);
    h.ensureVars(n);
    for (const auto& c : cnf) h.add(c);
    TriBool r = h.solve();
    ASSERT_EQ(r == TB_TRUE, bruteForceSat(n, cnf));
    if (r == TB_TRUE)
    {
      ASSERT_TRUE(h.modelSatisfies(cnf));
    }
    eliminatedSeen += h.solver->eliminatedVarCount;
    // Further clauses over variables that were kept.
    for (int k = 0; k < 4 && h.solver->okFlag; k++)
    {
      Cnf more = random3Sat(rng, n, 2, 2);
      for (const auto& c : more)
      {
        if (h.usesEliminated(c)) continue;
        cnf.push_back(c);
        h.add(c);
      }
      r = h.solve();
      ASSERT_EQ(r == TB_TRUE, bruteForceSat(n, cnf)) << "round " << round;
      if (r == TB_TRUE)
      {
        ASSERT_TRUE(h.modelSatisfies(cnf));
      }
    }
  }
  EXPECT_GT(eliminatedSeen, 100);
}

/**
 * A theory made of hidden clauses: it propagates their unit literals (with
 * lazy explanations) at standard effort and sends a violated or unit clause
 * as a lemma.
 */
class HiddenClauses
{
 public:
  HiddenClauses(CoreHarness& h, Cnf hidden, bool propagate)
      : d_h(h), d_hidden(std::move(hidden)), d_propagate(propagate)
  {
    h.proxy.onCheck = [this](TheoryCheckEffort e) { check(e); };
  }

  void check(TheoryCheckEffort effort)
  {
    Solver& s = *d_h.solver;
    for (const auto& c : d_hidden)
    {
      int unassigned = 0;
      int open = 0;
      bool sat = false;
      for (int l : c)
      {
        TriBool v = s.valueLit(d_h.lit(l));
        if (v == TB_TRUE) sat = true;
        if (isUndef(v))
        {
          unassigned++;
          open = l;
        }
      }
      if (sat) continue;
      if (unassigned == 0 || (effort == EFFORT_FULL && unassigned > 0))
      {
        // A violated clause (or, at full effort, any open one) as a lemma.
        vec<Lit> lits;
        for (int l : c) lits.push(d_h.lit(l));
        ClauseId id = CLAUSE_ID_NONE;
        s.insertClause(lits, lemmasRemovable, id);
        lemmas++;
        if (effort == EFFORT_FULL) return;
      }
      else if (unassigned == 1 && d_propagate)
      {
        SatLiteral p = Solver::toSatLiteral(d_h.lit(open));
        if (d_h.proxy.explanations.count(p) == 0)
        {
          SatClause expl{p};
          for (int l : c)
          {
            if (l != open) expl.push_back(Solver::toSatLiteral(d_h.lit(l)));
          }
          d_h.proxy.explanations[p] = expl;
          d_h.proxy.toPropagate.push_back(p);
        }
      }
    }
  }

  bool lemmasRemovable = true;
  int lemmas = 0;

 private:
  CoreHarness& d_h;
  Cnf d_hidden;
  bool d_propagate;
};

TEST(SatCoreRandom, HiddenClauseTheoryAgainstBruteForce)
{
  std::mt19937 rng(4242);
  int explainedTotal = 0, propagatedTotal = 0;
  for (int round = 0; round < 300; round++)
  {
    int n = 5 + int(rng() % 9);
    Cnf visible = random3Sat(rng, n, int(n * 2.0));
    Cnf hidden = random3Sat(rng, n, int(n * 2.3));
    Cnf all = visible;
    all.insert(all.end(), hidden.begin(), hidden.end());
    bool expected = bruteForceSat(n, all);

    CoreHarness h(true);
    h.ensureVars(n, true);
    HiddenClauses theory(h, hidden, round % 3 != 0);
    theory.lemmasRemovable = round % 2 == 0;
    bool ok = true;
    for (const auto& c : visible) ok = ok && h.add(c);
    // Explanations are stale once the assignment changes: the fake keeps
    // them per literal, which is still a valid clause (a hidden clause).
    TriBool r = ok ? h.solve() : TB_FALSE;
    ASSERT_EQ(r, expected ? TB_TRUE : TB_FALSE) << "round " << round;
    if (r == TB_TRUE)
    {
      ASSERT_TRUE(h.modelSatisfies(all)) << "round " << round;
    }
    explainedTotal += int(h.proxy.explained.size());
    propagatedTotal += int(h.proxy.asserted.size());
  }
  EXPECT_GT(explainedTotal, 50);
  EXPECT_GT(propagatedTotal, 1000);
}

/** The answer of a fresh core on the clauses under the assumptions. */
TriBool freshAnswer(int n, const Cnf& cnf, const std::vector<int>& assumptions)
{
  CoreHarness f(true);
  f.ensureVars(n);
  bool ok = true;
  for (const auto& c : cnf) ok = ok && f.add(c);
  return ok ? f.solve(assumptions) : TB_FALSE;
}

/**
 * Random pushes, pops, clauses and solves with assumptions over 20 to 40
 * variables, with enough clauses that conflicts (and learned clauses that
 * depend on pushed clauses) happen inside user levels. After every pop and
 * at every solve the core answers like a fresh core on the clauses in force.
 */
TEST(SatCoreRandom, UserLevelsOverManyVariablesAgreeWithAFreshCore)
{
  uint64_t conflictsInsideLevels = 0;
  int answers[2] = {0, 0};
  for (uint32_t seed = 1; seed <= 40; seed++)
  {
    std::mt19937 rng(seed);
    const int n = 20 + int(rng() % 21);
    CoreHarness h(true);
    h.ensureVars(n);
    std::vector<Cnf> levels(1);
    for (const auto& c : random3Sat(rng, n, 7 * n / 2)) levels[0].push_back(c);
    for (const auto& c : levels[0]) h.add(c);
    auto expectFresh = [&](const std::vector<int>& assumptions, int step)
    {
      Cnf all;
      for (const Cnf& l : levels) all.insert(all.end(), l.begin(), l.end());
      uint64_t before = h.solver->conflicts;
      TriBool r = h.solve(assumptions);
      if (levels.size() > 1)
      {
        conflictsInsideLevels += h.solver->conflicts - before;
      }
      EXPECT_EQ(r, freshAnswer(n, all, assumptions))
          << "seed " << seed << " step " << step;
      answers[r == TB_TRUE]++;
      if (r == TB_TRUE)
      {
        EXPECT_TRUE(h.modelSatisfies(all));
        for (int a : assumptions) EXPECT_TRUE(h.modelTrue(a));
      }
      return r;
    };
    for (int step = 0; step < 60 && !HasFailure(); step++)
    {
      int op = int(rng() % 6);
      if (op == 0 && levels.size() < 6)
      {
        h.solver->pushUserLevel();
        levels.emplace_back();
      }
      else if (op == 1 && levels.size() > 1)
      {
        h.solver->popUserLevel();
        levels.pop_back();
        expectFresh({}, step);
      }
      else if (op < 4)
      {
        // Now and then a unit or binary clause: root assignments made
        // inside a user level are what learned clauses may depend on.
        int width = rng() % 4 == 0 ? 1 + int(rng() % 2) : 3;
        for (const auto& c :
             random3Sat(rng, n, 1 + int(rng() % (n / 4)), width))
        {
          levels.back().push_back(c);
          h.add(c);
        }
      }
      else
      {
        std::vector<int> assumptions;
        for (int k = int(rng() % 5); k > 0; k--)
        {
          int v = 1 + int(rng() % n);
          assumptions.push_back(rng() % 2 ? v : -v);
        }
        if (expectFresh(assumptions, step) == TB_FALSE &&
            !h.solver->okFlag && levels.size() == 1)
        {
          break;
        }
      }
    }
  }
  EXPECT_GT(conflictsInsideLevels, 300u);
  EXPECT_GT(answers[0], 200);
  EXPECT_GT(answers[1], 200);
}

/** A core that checks, after each compaction of its arena, that the
 * reason of every assigned literal still starts with that literal. */
class CompactionCheckingCore : public SimpSolver
{
 public:
  using SimpSolver::SimpSolver;
  void compactArena() override
  {
    SimpSolver::compactArena();
    compactions++;
    for (Lit p : trail)
    {
      CRef r = varInfo[var(p)].reasonRef;
      if (r == CREF_NONE || r == CREF_LAZY) continue;
      reasonsChecked++;
      EXPECT_EQ(arena[r][0], p) << "reason of a literal moved wrongly";
    }
  }
  int compactions = 0;
  int reasonsChecked = 0;
};

/**
 * Learned-clause pruning and arena compaction forced at every chance (a
 * tiny learned-clause limit, no garbage allowed), under user levels, with
 * a theory of hidden clauses that propagates lazily and sends lemmas:
 * answers against brute force, reasons checked after each compaction.
 */
TEST(SatCoreRandom, PruningAndCompactionUnderLoadKeepAnswersAndReasons)
{
  int compactions = 0, prunes = 0, reasons = 0;
  for (uint32_t seed = 1; seed <= 100; seed++)
  {
    std::mt19937 rng(seed);
    const int n = 12 + int(rng() % 5);
    CoreHarness h(true);
    auto* core = new CompactionCheckingCore(CoreOptions{}, &h.proxy,
                                            &h.context, true);
    core->gcFrac = 0;
    core->learntLimitFactor = 0.01;
    core->learntLimitGrowth = 1.0;
    h.solver.reset(core);
    h.ensureVars(n, true);
    Cnf hidden = random3Sat(rng, n, int(n * 3.2));
    HiddenClauses theory(h, hidden, seed % 3 != 0);
    theory.lemmasRemovable = seed % 2 == 0;
    std::vector<Cnf> levels(1);
    for (int step = 0; step < 30; step++)
    {
      int op = int(rng() % 5);
      if (op == 0 && levels.size() < 4)
      {
        h.solver->pushUserLevel();
        levels.emplace_back();
      }
      else if (op == 1 && levels.size() > 1)
      {
        h.solver->popUserLevel();
        levels.pop_back();
      }
      else if (op < 4)
      {
        for (const auto& c : random3Sat(rng, n, 1 + int(rng() % 3)))
        {
          levels.back().push_back(c);
          h.add(c);
        }
      }
      else
      {
        Cnf all = hidden;
        for (const Cnf& l : levels) all.insert(all.end(), l.begin(), l.end());
        int removableBefore = h.solver->removableClauses.size();
        TriBool r = h.solve();
        ASSERT_EQ(r, bruteForceSat(n, all) ? TB_TRUE : TB_FALSE)
            << "seed " << seed << " step " << step;
        if (r == TB_TRUE)
        {
          ASSERT_TRUE(h.modelSatisfies(all));
        }
        prunes += h.solver->removableClauses.size() < removableBefore;
        if (r == TB_FALSE && levels.size() == 1) break;
      }
    }
    compactions += core->compactions;
    reasons += core->reasonsChecked;
  }
  EXPECT_GT(compactions, 60);
  EXPECT_GT(prunes, 20);
  EXPECT_GT(reasons, 300);
}

}  // namespace
}  // namespace quzo::internal::prop::test
