/*
 * Cost of the term manager and the solver of the public interface: building
 * applications through mkTerm (argument checks, type check, counting) beside
 * the node manager's own construction, integer constants from text, and a
 * QF_UF problem (a chain of equalities against a congruence) asserted and
 * checked through the interface. Counters report items per second.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "interface/quzo_solver.h"

namespace quzo
{
namespace
{

/** A fresh variable per application, so that nothing is pooled. */
void BM_MkTermApplications(benchmark::State& state)
{
  TermManager tm;
  Sort u = tm.mkUninterpretedSort("U");
  Term f = tm.mkConst(tm.mkFunctionSort({u, u}, u), "f");
  std::vector<Term> xs;
  for (int64_t i = 0; i <= state.range(0); ++i) xs.push_back(tm.mkConst(u));
  for (auto _ : state)
  {
    for (size_t i = 0; i + 1 < xs.size(); ++i)
    {
      benchmark::DoNotOptimize(tm.mkTerm(Kind::APPLY_UF, {f, xs[i], xs[i + 1]}));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MkTermApplications)->Arg(10000);

/** The same applications from the node manager, type-checked. */
void BM_NodeManagerApplications(benchmark::State& state)
{
  internal::NodeManager* nm = internal::NodeManager::currentNodeManager();
  internal::TypeNode u = nm->mkSort("U");
  internal::Node f = nm->mkVar("f", nm->mkFunctionType({u, u}, u), true);
  std::vector<internal::Node> xs;
  for (int64_t i = 0; i <= state.range(0); ++i)
  {
    xs.push_back(internal::NodeManager::mkVar(u));
  }
  for (auto _ : state)
  {
    for (size_t i = 0; i + 1 < xs.size(); ++i)
    {
      internal::Node n =
          nm->mkNode(internal::kind::APPLY_UF, {f, xs[i], xs[i + 1]});
      benchmark::DoNotOptimize(n.getType(true));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NodeManagerApplications)->Arg(10000);

void BM_MkIntegerFromText(benchmark::State& state)
{
  TermManager tm;
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i)
  {
    texts.push_back(std::to_string(i * 7919 - 3000000));
  }
  for (auto _ : state)
  {
    for (const std::string& s : texts)
    {
      benchmark::DoNotOptimize(tm.mkInteger(s));
    }
  }
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_MkIntegerFromText);

/** a0 = a1, ..., a(n-1) = an and f(a0) != f(an): unsat. */
void BM_SolverEqualityChain(benchmark::State& state)
{
  TermManager tm;
  Sort u = tm.mkUninterpretedSort("U");
  Term f = tm.mkConst(tm.mkFunctionSort({u}, u), "f");
  std::vector<Term> as;
  for (int64_t i = 0; i <= state.range(0); ++i) as.push_back(tm.mkConst(u));
  for (auto _ : state)
  {
    Solver s(tm);
    s.setLogic("QF_UF");
    for (size_t i = 0; i + 1 < as.size(); ++i)
    {
      s.assertFormula(tm.mkTerm(Kind::EQUAL, {as[i], as[i + 1]}));
    }
    s.assertFormula(tm.mkTerm(Kind::DISTINCT,
                              {tm.mkTerm(Kind::APPLY_UF, {f, as.front()}),
                               tm.mkTerm(Kind::APPLY_UF, {f, as.back()})}));
    if (!s.checkSat().isUnsat()) state.SkipWithError("expected unsat");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SolverEqualityChain)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace quzo
BENCHMARK_MAIN();
