/*
 * Speed of preprocessing alone (the default pass pipeline of a QF_UF
 * check, without the search) on generated problems of growing size: n
 * constants of a sort U, f : U -> U, Boolean constants and a predicate;
 * n unit equalities between constants (which non-clausal simplification
 * solves into substitutions) and 2n clauses over equalities with term
 * if-then-elses and applications of f (which theory preprocessing purifies).
 * Engine set-up is not timed. "assertions/s" is the rate of input
 * assertions.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "smt/env.h"
#include "smt/set_defaults.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine_statistics.h"
#include "theory/logic_info.h"

namespace quzo::internal
{
namespace
{

std::vector<Node> problem(size_t n, uint32_t seed)
{
  std::mt19937 rng(seed);
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("U");
  Node f = nm->mkVar("f", nm->mkFunctionType(u, u), true);
  std::vector<Node> xs;
  std::vector<Node> bs;
  for (size_t i = 0; i < n; ++i)
  {
    xs.push_back(nm->mkVar("x" + std::to_string(i), u, true));
    bs.push_back(nm->mkVar("b" + std::to_string(i), nm->booleanType(), true));
  }
  auto x = [&]() { return xs[rng() % n]; };
  auto term = [&]()
  {
    switch (rng() % 3)
    {
      case 0: return x();
      case 1: return nm->mkNode(kind::APPLY_UF, f, x());
      default: return bs[rng() % n].iteNode(x(), nm->mkNode(kind::APPLY_UF, f, x()));
    }
  };
  std::vector<Node> out;
  for (size_t i = 0; i + 1 < n; i += 2)
  {
    out.push_back(xs[i].eqNode(xs[i + 1]));
  }
  for (size_t k = 0; k < 2 * n; ++k)
  {
    Node a = term().eqNode(term());
    Node b = term().eqNode(term()).notNode();
    out.push_back(nm->mkNode(kind::OR, {a, b, bs[rng() % n]}));
  }
  return out;
}

void BM_Preprocess(benchmark::State& state)
{
  size_t n = static_cast<size_t>(state.range(0));
  std::vector<Node> input = problem(n, 7);
  NodeManager* nm = NodeManager::currentNodeManager();
  for (auto _ : state)
  {
    state.PauseTiming();
    Options opts;
    LogicInfo logic("QF_UF");
    {
      Env scratch(nm, &opts);
      smt::SetDefaults(scratch, false).completeOptions(logic, opts);
    }
    auto env = std::make_unique<Env>(nm, &opts);
    env->setLogicInfo(logic);
    env->finishInit(nullptr);
    auto stats = std::make_unique<smt::SolverEngineStatistics>(
        env->getStatisticsRegistry(), "smt::SolverEngine::");
    auto smt = std::make_unique<smt::SmtSolver>(*env, *stats);
    smt->finishInit();
    env->getUserContext()->push();
    env->getContext()->push();
    auto ap = std::make_unique<preprocessing::AssertionPipeline>(*env);
    for (const Node& a : input) ap->push_back(a, true);
    state.ResumeTiming();
    smt->preprocess(*ap);
    state.PauseTiming();
    ap.reset();
    env->getContext()->popto(0);
    env->getUserContext()->popto(0);
    smt.reset();
    stats.reset();
    env.reset();
    state.ResumeTiming();
  }
  state.counters["assertions/s"] =
      benchmark::Counter(static_cast<double>(input.size()),
                         benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_Preprocess)->RangeMultiplier(4)->Range(16, 4096)->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace quzo::internal

BENCHMARK_MAIN();
