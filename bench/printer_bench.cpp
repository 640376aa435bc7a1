/*
 * Speed of the SMT-LIB printer: many small terms (the cost of each write,
 * let binding included), a random term DAG with much sharing printed with
 * let bindings (DAG threshold 1) and in full (threshold 0, where the text
 * grows with the unfolded tree), and a deep chain. "bytes/s" is the rate
 * of text written.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <vector>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

/** A random DAG of n additions and products over a few variables. */
Node randomDag(size_t n, uint32_t seed)
{
  std::mt19937 rng(seed);
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> pool;
  for (int i = 0; i < 8; ++i)
  {
    pool.push_back(
        nm->mkVar("x" + std::to_string(i), nm->integerType(), true));
  }
  for (size_t i = 0; i < n; ++i)
  {
    /* Children among the most recent terms keep the unfolded tree large
     * but the printed text bounded by the sharing. */
    size_t window = std::min<size_t>(pool.size(), 16);
    Node a = pool[pool.size() - 1 - rng() % window];
    Node b = pool[pool.size() - 1 - rng() % window];
    pool.push_back(nm->mkNode(rng() % 2 ? kind::ADD : kind::MULT, a, b));
  }
  return pool.back();
}

void print(benchmark::State& state, TNode n, int64_t dagThresh)
{
  size_t bytes = 0;
  for (auto _ : state)
  {
    std::stringstream ss;
    options::ioutils::applyDagThresh(ss, dagThresh);
    ss << n;
    bytes += ss.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_SmallTerms(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node t = nm->mkNode(
      kind::LT, nm->mkNode(kind::ADD, x, nm->mkConstInt(Rational(1))), x);
  print(state, t, state.range(0));
}
BENCHMARK(BM_SmallTerms)->Arg(0)->Arg(1);

void BM_SharedDagWithLets(benchmark::State& state)
{
  Node t = randomDag(static_cast<size_t>(state.range(0)), 7);
  print(state, t, 1);
}
BENCHMARK(BM_SharedDagWithLets)->Range(1 << 8, 1 << 16);

void BM_SharedDagInFull(benchmark::State& state)
{
  // Only small DAGs: without lets the text is exponential in the depth.
  Node t = randomDag(static_cast<size_t>(state.range(0)), 7);
  print(state, t, 0);
}
BENCHMARK(BM_SharedDagInFull)->Arg(16)->Arg(24);

void BM_DeepChain(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node t = x;
  for (int64_t i = 0; i < state.range(0); ++i)
  {
    t = nm->mkNode(kind::NEG, t);
  }
  print(state, t, 1);
}
BENCHMARK(BM_DeepChain)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace quzo::internal

BENCHMARK_MAIN();
