/*
 * Speed of the equality engine on large congruence-closure instances:
 *   - a chain x0 = x1 = ... = xn asserted one equality at a time;
 *   - a congruence chain f^n(a), f^n(b) collapsed by asserting a = b;
 *   - a grid g(x_i, y_j) collapsed by chains on both argument positions;
 *   - explanations of the two ends of each.
 * The merges run inside a pushed context that is popped afterwards, so each
 * iteration also pays for backtracking. "merges/s" counts class merges.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "smt/env.h"
#include "theory/uf/equality_engine.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace quzo::internal::theory::eq
{
namespace
{

/** An environment, an engine with APPLY_UF as congruence kind, a sort U. */
struct Setup
{
  Setup()
      : d_nm(NodeManager::currentNodeManager()),
        d_env(d_nm, nullptr),
        d_ee(d_env, d_env.getContext(), "bench", false)
  {
    d_ee.addFunctionKind(kind::APPLY_UF);
    d_u = d_nm->mkSort("U");
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType({d_u, d_u}, d_u), false);
  }
  std::vector<Node> vars(const std::string& prefix, int64_t n)
  {
    std::vector<Node> out;
    for (int64_t i = 0; i < n; ++i)
    {
      out.push_back(d_nm->mkVar(prefix + std::to_string(i), d_u, false));
    }
    return out;
  }
  /** The equalities of consecutive elements. */
  std::vector<Node> chain(const std::vector<Node>& xs)
  {
    std::vector<Node> out;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
    {
      out.push_back(xs[i].eqNode(xs[i + 1]));
    }
    return out;
  }
  context::Context* ctx() { return d_env.getContext(); }
  /** The engine's merge count so far. */
  double merges()
  {
    const StatisticBaseValue* v =
        d_env.getStatisticsRegistry().get("bench::mergesCount");
    return double(
        static_cast<const StatisticBackedValue<int64_t>*>(v)->d_value);
  }

  NodeManager* d_nm;
  Env d_env;
  EqualityEngine d_ee;
  TypeNode d_u;
  Node d_f, d_g;
};

void BM_AssertChain(benchmark::State& state)
{
  Setup s;
  std::vector<Node> xs = s.vars("x", state.range(0) + 1);
  std::vector<Node> eqs = s.chain(xs);
  for (const Node& x : xs) s.d_ee.addTermInternal(x);
  const double before = s.merges();
  for (auto _ : state)
  {
    s.ctx()->push();
    for (const Node& e : eqs) s.d_ee.assertEquality(e, true, e);
    s.ctx()->pop();
  }
  state.counters["merges/s"] =
      benchmark::Counter(s.merges() - before, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AssertChain)->Arg(1000)->Arg(100000);

void BM_CongruenceChain(benchmark::State& state)
{
  Setup s;
  Node a = s.d_nm->mkVar("a", s.d_u, false);
  Node b = s.d_nm->mkVar("b", s.d_u, false);
  Node fa = a, fb = b;
  for (int64_t i = 0; i < state.range(0); ++i)
  {
    fa = s.d_nm->mkNode(kind::APPLY_UF, {s.d_f, fa});
    fb = s.d_nm->mkNode(kind::APPLY_UF, {s.d_f, fb});
  }
  s.d_ee.addTermInternal(fa);
  s.d_ee.addTermInternal(fb);
  Node ab = a.eqNode(b);
  const double before = s.merges();
  for (auto _ : state)
  {
    s.ctx()->push();
    s.d_ee.assertEquality(ab, true, ab);
    s.ctx()->pop();
  }
  state.counters["merges/s"] =
      benchmark::Counter(s.merges() - before, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CongruenceChain)->Arg(1000)->Arg(100000);

void BM_Grid(benchmark::State& state)
{
  Setup s;
  const int64_t n = state.range(0);
  std::vector<Node> xs = s.vars("x", n);
  std::vector<Node> ys = s.vars("y", n);
  std::vector<Node> cells;
  for (const Node& x : xs)
  {
    for (const Node& y : ys)
    {
      cells.push_back(s.d_nm->mkNode(kind::APPLY_UF, {s.d_g, x, y}));
      s.d_ee.addTermInternal(cells.back());
    }
  }
  std::vector<Node> eqs = s.chain(xs);
  std::vector<Node> eqy = s.chain(ys);
  eqs.insert(eqs.end(), eqy.begin(), eqy.end());
  const double before = s.merges();
  for (auto _ : state)
  {
    s.ctx()->push();
    for (const Node& e : eqs) s.d_ee.assertEquality(e, true, e);
    s.ctx()->pop();
  }
  state.counters["merges/s"] =
      benchmark::Counter(s.merges() - before, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Grid)->Arg(30)->Arg(300);

void BM_ExplainChain(benchmark::State& state)
{
  Setup s;
  std::vector<Node> xs = s.vars("x", state.range(0) + 1);
  std::vector<Node> eqs = s.chain(xs);
  for (const Node& e : eqs) s.d_ee.assertEquality(e, true, e);
  std::vector<TNode> why;
  for (auto _ : state)
  {
    why.clear();
    s.d_ee.explainEquality(xs.front(), xs.back(), true, why);
    benchmark::DoNotOptimize(why.data());
  }
  state.counters["facts/s"] =
      benchmark::Counter(double(state.iterations()) * double(eqs.size()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExplainChain)->Arg(1000)->Arg(100000);

void BM_ExplainCongruenceChain(benchmark::State& state)
{
  Setup s;
  Node a = s.d_nm->mkVar("a", s.d_u, false);
  Node b = s.d_nm->mkVar("b", s.d_u, false);
  Node fa = a, fb = b;
  for (int64_t i = 0; i < state.range(0); ++i)
  {
    fa = s.d_nm->mkNode(kind::APPLY_UF, {s.d_f, fa});
    fb = s.d_nm->mkNode(kind::APPLY_UF, {s.d_f, fb});
  }
  Node ab = a.eqNode(b);
  s.d_ee.addTermInternal(fa);
  s.d_ee.addTermInternal(fb);
  s.d_ee.assertEquality(ab, true, ab);
  std::vector<TNode> why;
  for (auto _ : state)
  {
    why.clear();
    s.d_ee.explainEquality(fa, fb, true, why);
    benchmark::DoNotOptimize(why.data());
  }
  state.counters["congruences/s"] =
      benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExplainCongruenceChain)->Arg(1000)->Arg(100000);

void BM_ExplainGridCorner(benchmark::State& state)
{
  Setup s;
  const int64_t n = state.range(0);
  std::vector<Node> xs = s.vars("x", n);
  std::vector<Node> ys = s.vars("y", n);
  Node first = s.d_nm->mkNode(kind::APPLY_UF, {s.d_g, xs.front(), ys.front()});
  Node last = s.d_nm->mkNode(kind::APPLY_UF, {s.d_g, xs.back(), ys.back()});
  for (const Node& x : xs)
  {
    for (const Node& y : ys)
    {
      s.d_ee.addTermInternal(s.d_nm->mkNode(kind::APPLY_UF, {s.d_g, x, y}));
    }
  }
  std::vector<Node> eqs = s.chain(xs);
  std::vector<Node> eqy = s.chain(ys);
  eqs.insert(eqs.end(), eqy.begin(), eqy.end());
  for (const Node& e : eqs) s.d_ee.assertEquality(e, true, e);
  std::vector<TNode> why;
  for (auto _ : state)
  {
    why.clear();
    s.d_ee.explainEquality(first, last, true, why);
    benchmark::DoNotOptimize(why.data());
  }
}
BENCHMARK(BM_ExplainGridCorner)->Arg(30)->Arg(300);

}  // namespace
}  // namespace quzo::internal::theory::eq

BENCHMARK_MAIN();
