/*
 * Speed of the Boolean theory's hot paths: flattening nested conjunctions
 * in the rewriter (a balanced tree of n leaves, shared halves) and one scope
 * of circuit propagation over a chain of n implications from an asserted
 * variable, without proofs.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/booleans/circuit_propagator.h"
#include "theory/booleans/theory_bool_rewriter.h"

namespace quzo::internal::theory::booleans
{
namespace
{

void BM_FlattenConjunctions(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> level;
  for (int64_t k = 0; k < state.range(0); ++k)
  {
    level.push_back(nm->mkVar(nm->booleanType()));
  }
  while (level.size() > 1)
  {
    std::vector<Node> next;
    for (size_t k = 0; k + 1 < level.size(); k += 2)
    {
      next.push_back(nm->mkNode(kind::AND, level[k], level[k + 1]));
    }
    if (level.size() % 2 == 1) next.push_back(level.back());
    level = next;
  }
  TheoryBoolRewriter rew(nm);
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(rew.preRewrite(level[0]));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlattenConjunctions)->Arg(1 << 10)->Arg(1 << 16);

void BM_PropagateImplicationChain(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Env env(nm, nullptr);
  env.finishInit(nullptr);
  std::vector<Node> vars, assertions;
  for (int64_t k = 0; k <= state.range(0); ++k)
  {
    vars.push_back(nm->mkVar(nm->booleanType()));
  }
  assertions.push_back(vars[0]);
  for (int64_t k = 0; k < state.range(0); ++k)
  {
    assertions.push_back(nm->mkNode(kind::IMPLIES, vars[k], vars[k + 1]));
  }
  CircuitPropagator cp(env);
  for (auto _ : state)
  {
    cp.openScope();
    for (const Node& a : assertions) cp.assertFormula(a);
    benchmark::DoNotOptimize(cp.propagate());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PropagateImplicationChain)->Arg(1 << 10)->Arg(1 << 14);

}  // namespace
}  // namespace quzo::internal::theory::booleans
BENCHMARK_MAIN();
