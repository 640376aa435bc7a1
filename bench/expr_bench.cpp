/*
 * Speed and memory of the node kernel: building and hash-consing a million
 * terms (a balanced tree and a deep chain), looking existing terms up again,
 * reference counting under copy, type computation of a large shared DAG,
 * and n nested curried function types (each flattened: level k has k + 1
 * children, so the items are the children built).
 * Counters report nodes per second and the bytes each new node costs (the
 * node value itself plus its share of the pool's table and of the
 * allocator's overhead, measured with mallinfo2).
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"

namespace quzo::internal
{
namespace
{

size_t heapInUse()
{
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

/** A balanced binary tree of XOR over `leaves` variables: leaves - 1 new
 * nodes. Level by level, so that no recursion follows its depth. */
Node balanced(NodeManager* nm, const std::vector<Node>& leaves)
{
  std::vector<Node> level = leaves;
  while (level.size() > 1)
  {
    std::vector<Node> next;
    for (size_t i = 0; i + 1 < level.size(); i += 2)
    {
      next.push_back(nm->mkNode(kind::XOR, level[i], level[i + 1]));
    }
    if (level.size() % 2 == 1) next.push_back(level.back());
    level.swap(next);
  }
  return level[0];
}

std::vector<Node> variables(NodeManager* nm, size_t n)
{
  std::vector<Node> v;
  TypeNode b = nm->booleanType();
  for (size_t i = 0; i < n; ++i) v.push_back(NodeManager::mkVar(b));
  return v;
}

void BM_BuildBalancedMillion(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  const size_t leaves = 1 << 20;
  std::vector<Node> vars = variables(nm, leaves);
  double bytesPerNode = 0;
  for (auto _ : state)
  {
    size_t before = heapInUse();
    Node root = balanced(nm, vars);
    size_t after = heapInUse();
    bytesPerNode = double(after - before) / double(leaves - 1);
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    root = Node();
    while (nm->zombieCount() > 0) nm->reclaimZombies();
    state.ResumeTiming();
  }
  state.counters["nodes/s"] = benchmark::Counter(
      double(leaves - 1) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes/node"] = bytesPerNode;
}
BENCHMARK(BM_BuildBalancedMillion)->Unit(benchmark::kMillisecond);

void BM_LookUpBalancedMillion(benchmark::State& state)
{
  /* Every construction finds its node in the pool. */
  NodeManager* nm = NodeManager::currentNodeManager();
  const size_t leaves = 1 << 20;
  std::vector<Node> vars = variables(nm, leaves);
  Node keep = balanced(nm, vars);
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(balanced(nm, vars));
  }
  state.counters["nodes/s"] = benchmark::Counter(
      double(leaves - 1) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LookUpBalancedMillion)->Unit(benchmark::kMillisecond);

void BM_BuildDeepMillion(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("U");
  Node f = nm->mkVar("f", nm->mkFunctionType(u, u), false);
  Node x = nm->mkVar("x", u, false);
  const size_t depth = 1000000;
  double bytesPerNode = 0;
  for (auto _ : state)
  {
    size_t before = heapInUse();
    Node t = x;
    for (size_t i = 0; i < depth; ++i) t = nm->mkNode(TNode(f), t);
    size_t after = heapInUse();
    bytesPerNode = double(after - before) / double(depth);
    state.PauseTiming();
    t = Node();
    while (nm->zombieCount() > 0) nm->reclaimZombies();
    state.ResumeTiming();
  }
  state.counters["nodes/s"] = benchmark::Counter(
      double(depth) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["bytes/node"] = bytesPerNode;
}
BENCHMARK(BM_BuildDeepMillion)->Unit(benchmark::kMillisecond);

void BM_RefCountCopies(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> src = variables(nm, 1000);
  std::vector<Node> dst(src.size());
  for (auto _ : state)
  {
    for (size_t i = 0; i < src.size(); ++i) dst[i] = src[i];
    for (size_t i = 0; i < src.size(); ++i) dst[i] = src[src.size() - 1 - i];
    benchmark::ClobberMemory();
  }
  state.counters["copies/s"] = benchmark::Counter(
      2.0 * src.size() * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RefCountCopies);

void BM_TypeOfSharedDag(benchmark::State& state)
{
  /* A DAG of ~1M distinct nodes in which every node is shared by two
   * parents; typed with checking, from scratch each time. */
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> vars = variables(nm, 1000);
  const size_t layers = 1000;
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<Node> level = vars;
    for (size_t l = 0; l < layers; ++l)
    {
      std::vector<Node> next;
      for (size_t i = 0; i < level.size(); ++i)
      {
        next.push_back(
            nm->mkNode(kind::AND, level[i], level[(i + 1) % level.size()]));
      }
      level.swap(next);
    }
    Node root = nm->mkNode(kind::AND, level);
    state.ResumeTiming();
    benchmark::DoNotOptimize(root.getType(true));
    state.PauseTiming();
    level.clear();
    root = Node();
    while (nm->zombieCount() > 0) nm->reclaimZombies();
    state.ResumeTiming();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(double(layers * vars.size()) * state.iterations(),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypeOfSharedDag)->Unit(benchmark::kMillisecond);

void BM_TypeOfTypedNodes(benchmark::State& state)
{
  /* The engine's common case: the type of a node typed long ago, read for
   * every fact it routes. 1M equalities over 1000 constants of a sort, each
   * typed once before timing; the loop reads the type of each left side. */
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("BU");
  std::vector<Node> vars;
  for (int i = 0; i < 1000; ++i)
  {
    vars.push_back(nm->mkVar("b" + std::to_string(i), u, false));
  }
  std::vector<Node> eqs;
  for (size_t i = 0; i < vars.size(); ++i)
  {
    for (size_t j = 0; j < vars.size(); ++j)
    {
      eqs.push_back(nm->mkNode(kind::EQUAL, vars[i], vars[j]));
      eqs.back().getType();
    }
  }
  for (auto _ : state)
  {
    size_t sorts = 0;
    for (const Node& e : eqs) sorts += e[0].getType() == u ? 1 : 0;
    benchmark::DoNotOptimize(sorts);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(eqs.size()));
}
BENCHMARK(BM_TypeOfTypedNodes)->Unit(benchmark::kMillisecond);

void BM_NestedFunctionTypes(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode i = nm->integerType();
  for (auto _ : state)
  {
    TypeNode t = nm->mkSort("R");
    for (int64_t k = 0; k < state.range(0); ++k)
    {
      t = nm->mkFunctionType(i, t);
    }
    benchmark::DoNotOptimize(t);
  }
  const int64_t n = state.range(0);
  state.SetItemsProcessed(state.iterations() * (n * (n + 3) / 2));
}
BENCHMARK(BM_NestedFunctionTypes)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quzo::internal

BENCHMARK_MAIN();
