/*
 * Speed of a whole check through the solver engine: engine construction,
 * logic, assertions, preprocessing and search, on generated QF_UF problems
 * of growing size. Each problem plants a model (n constants of a sort U
 * with m = n/4 values, a random f : U -> U) and asserts 2n clauses of two
 * or three literals (equalities and disequalities of constants and of
 * applications of f) of which at least one holds in the planted model, so
 * every problem is satisfiable. "assertions/s" is the rate of asserted
 * clauses over the whole check; with check-models the engine also builds
 * and checks the model. A third benchmark follows the cost of incremental
 * checks as definitions accumulate.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "expr/node_manager.h"
#include "smt/solver_engine.h"

namespace quzo::internal
{
namespace
{

class PlantedUf
{
 public:
  PlantedUf(size_t n, uint32_t seed) : d_rng(seed)
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    TypeNode u = nm->mkSort("U");
    Node f = nm->mkVar("f", nm->mkFunctionType(u, u), true);
    size_t m = std::max<size_t>(2, n / 4);
    std::vector<size_t> fValue(m);
    for (size_t& v : fValue) v = d_rng() % m;
    std::vector<Node> xs;
    std::vector<size_t> value;
    for (size_t i = 0; i < n; ++i)
    {
      xs.push_back(nm->mkVar("x" + std::to_string(i), u, true));
      value.push_back(d_rng() % m);
    }
    // A literal over two random terms, true in the planted model when
    // wanted, else of random truth.
    auto literal = [&](bool wantTrue)
    {
      size_t i = d_rng() % n, j = d_rng() % n;
      bool app = d_rng() % 2 == 0;
      Node l = app ? nm->mkNode(kind::APPLY_UF, f, xs[i]) : xs[i];
      size_t lv = app ? fValue[value[i]] : value[i];
      Node eq = l.eqNode(xs[j]);
      bool holds = lv == value[j];
      if (!wantTrue) return d_rng() % 2 == 0 ? eq : eq.notNode();
      return holds ? eq : eq.notNode();
    };
    for (size_t k = 0; k < 2 * n; ++k)
    {
      std::vector<Node> lits{literal(true)};
      for (size_t l = 0, extra = 1 + d_rng() % 2; l < extra; ++l)
      {
        lits.push_back(literal(false));
      }
      std::shuffle(lits.begin(), lits.end(), d_rng);
      d_clauses.push_back(nm->mkNode(kind::OR, lits));
    }
  }
  const std::vector<Node>& clauses() const { return d_clauses; }

 private:
  std::mt19937 d_rng;
  std::vector<Node> d_clauses;
};

void wholeCheck(benchmark::State& state, bool checkModels)
{
  size_t n = static_cast<size_t>(state.range(0));
  PlantedUf problem(n, 42);
  for (auto _ : state)
  {
    SolverEngine se;
    if (checkModels) se.setOption("check-models", "true");
    se.setLogic("QF_UF");
    for (const Node& c : problem.clauses()) se.assertFormula(c);
    Result r = se.checkSat();
    if (r.getStatus() != Result::SAT)
    {
      state.SkipWithError("a planted problem was not answered sat");
      break;
    }
  }
  state.counters["assertions/s"] = benchmark::Counter(
      static_cast<double>(problem.clauses().size()),
      benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WholeCheck(benchmark::State& state) { wholeCheck(state, false); }
void BM_WholeCheckWithModelCheck(benchmark::State& state)
{
  wholeCheck(state, true);
}

/**
 * Incremental definitions: n steps, each asserting a_{i+1} = f(a_i) for a
 * new constant and checking. Each step adds one assertion, so the time per
 * check ("checks/s") should not grow with n.
 */
void BM_IncrementalDefinitionChain(benchmark::State& state)
{
  size_t n = static_cast<size_t>(state.range(0));
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("U");
  Node f = nm->mkVar("f", nm->mkFunctionType(u, u), true);
  for (auto _ : state)
  {
    SolverEngine se;
    se.setLogic("QF_UF");
    Node prev = nm->mkVar("a0", u, true);
    for (size_t i = 1; i <= n; ++i)
    {
      Node next = nm->mkVar("a" + std::to_string(i), u, true);
      se.assertFormula(next.eqNode(nm->mkNode(kind::APPLY_UF, f, prev)));
      if (se.checkSat().getStatus() != Result::SAT)
      {
        state.SkipWithError("a chain of definitions was not answered sat");
        return;
      }
      prev = next;
    }
  }
  state.counters["checks/s"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_IncrementalDefinitionChain)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WholeCheck)->RangeMultiplier(4)->Range(16, 4096)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_WholeCheckWithModelCheck)
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quzo::internal

BENCHMARK_MAIN();
