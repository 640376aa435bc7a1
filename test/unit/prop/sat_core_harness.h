/*
 * Test harness of the SAT core: a core over a fresh SAT context and a fake
 * theory proxy, with clauses written as DIMACS integers, and a brute-force
 * reference solver for small clause sets.
 */
#ifndef QUZO__TEST__UNIT__PROP__SAT_CORE_HARNESS_H
#define QUZO__TEST__UNIT__PROP__SAT_CORE_HARNESS_H

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "context/context.h"
#include "prop/fake_theory_proxy.h"
#include "prop/minisat/simp/simp_solver.h"

namespace quzo::internal::prop::test
{

using Cnf = std::vector<std::vector<int>>;

/** Whether the clauses (over variables 1..n) and units have a model. */
inline bool bruteForceSat(int n, const Cnf& cnf,
                          const std::vector<int>& units = {})
{
  for (uint64_t m = 0; m < (uint64_t(1) << n); m++)
  {
    auto holds = [m](int l)
    {
      bool val = (m >> (std::abs(l) - 1)) & 1;
      return l > 0 ? val : !val;
    };
    bool ok = true;
    for (int u : units) ok = ok && holds(u);
    for (const std::vector<int>& c : cnf)
    {
      if (!ok) break;
      bool sat = false;
      for (int l : c) sat = sat || holds(l);
      ok = sat;
    }
    if (ok) return true;
  }
  return false;
}

inline Cnf random3Sat(std::mt19937& rng, int n, int m, int width = 3)
{
  Cnf cnf;
  for (int i = 0; i < m; i++)
  {
    std::vector<int> c;
    while (int(c.size()) < std::min(width, n))
    {
      int v = int(rng() % n) + 1;
      bool dup = false;
      for (int l : c) dup = dup || std::abs(l) == v;
      if (!dup) c.push_back(rng() % 2 ? v : -v);
    }
    cnf.push_back(c);
  }
  return cnf;
}

/** PHP(n+1, n): n+1 pigeons in n holes, unsatisfiable. */
inline Cnf pigeonhole(int n, int& vars)
{
  Cnf cnf;
  auto x = [n](int p, int h) { return p * n + h + 1; };
  for (int p = 0; p <= n; p++)
  {
    std::vector<int> c;
    for (int h = 0; h < n; h++) c.push_back(x(p, h));
    cnf.push_back(c);
  }
  for (int h = 0; h < n; h++)
    for (int p = 0; p <= n; p++)
      for (int q = p + 1; q <= n; q++) cnf.push_back({-x(p, h), -x(q, h)});
  vars = (n + 1) * n;
  return cnf;
}

class CoreHarness
{
 public:
  explicit CoreHarness(bool incremental,
                       Minisat::CoreOptions options = Minisat::CoreOptions())
  {
    options.incremental = incremental;
    solver = std::make_unique<Minisat::SimpSolver>(options, &proxy, &context,
                                                   incremental);
  }

  /** Creates DIMACS variables up to n. */
  void ensureVars(int n, bool theoryAtoms = false)
  {
    while (int(vars.size()) <= n)
    {
      if (vars.empty())
      {
        vars.push_back(Minisat::VAR_NONE);
        continue;
      }
      vars.push_back(solver->createVar(true, true, theoryAtoms, true));
    }
  }
  Minisat::Lit lit(int l) const
  {
    return Minisat::mkLit(vars[std::abs(l)], l < 0);
  }
  int dimacs(Minisat::Lit p) const
  {
    for (size_t v = 1; v < vars.size(); v++)
    {
      if (vars[v] == Minisat::var(p))
        return Minisat::sign(p) ? -int(v) : int(v);
    }
    return 0;
  }
  bool add(const std::vector<int>& c, bool removable = false)
  {
    Minisat::vec<Minisat::Lit> lits;
    for (int l : c) lits.push(lit(l));
    ClauseId id = CLAUSE_ID_NONE;
    return solver->insertClause(lits, removable, id);
  }
  ClauseId addWithId(const std::vector<int>& c, bool& result)
  {
    Minisat::vec<Minisat::Lit> lits;
    for (int l : c) lits.push(lit(l));
    ClauseId id = CLAUSE_ID_NONE;
    result = solver->insertClause(lits, false, id);
    return id;
  }
  Minisat::TriBool solve(const std::vector<int>& assumptions = {})
  {
    solver->assumptionLits.clear();
    for (int a : assumptions) solver->assumptionLits.push(lit(a));
    return solver->simplifyAndSolve(true, false);
  }
  bool usesEliminated(const std::vector<int>& c) const
  {
    for (int l : c)
    {
      if (solver->isEliminated(vars[std::abs(l)])) return true;
    }
    return false;
  }
  bool modelTrue(int l) const
  {
    Minisat::Lit p = lit(l);
    return (solver->lastModel[Minisat::var(p)] ^ Minisat::sign(p)) ==
           Minisat::TB_TRUE;
  }
  bool modelSatisfies(const Cnf& cnf) const
  {
    for (const std::vector<int>& c : cnf)
    {
      bool sat = false;
      for (int l : c) sat = sat || modelTrue(l);
      if (!sat) return false;
    }
    return true;
  }

  context::Context context;
  FakeTheoryProxy proxy;
  std::unique_ptr<Minisat::SimpSolver> solver;
  /** DIMACS variable -> core variable (index 0 unused). */
  std::vector<Minisat::VarId> vars;
};

}  // namespace quzo::internal::prop::test

#endif
