/*
 * Speed of the arithmetic rewriter: random linear integer and real terms
 * and atoms (fresh each round, so every node is a cache miss; the counter
 * "nodes" is the rate of input nodes rewritten per second), a flat sum of n
 * scaled variables, the same sum nested n deep, and an inequality over the
 * flat sum.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace quzo::internal::theory::arith
{
namespace
{

struct BenchEnv
{
  BenchEnv()
      : d_nm(NodeManager::currentNodeManager()),
        d_env(d_nm, nullptr),
        d_builtin(d_nm),
        d_bool(d_nm),
        d_uf(d_nm)
  {
    d_env.finishInit(nullptr);
    d_opElim = std::make_unique<OperatorElim>(d_env);
    d_arith = std::make_unique<ArithRewriter>(d_nm, d_opElim.get(), true);
    Rewriter* rr = d_env.getRewriter();
    rr->registerTheoryRewriter(THEORY_BUILTIN, &d_builtin);
    rr->registerTheoryRewriter(THEORY_BOOL, &d_bool);
    rr->registerTheoryRewriter(THEORY_UF, &d_uf);
    rr->registerTheoryRewriter(THEORY_ARITH, d_arith.get());
  }
  Node rewrite(TNode n) { return d_env.getRewriter()->rewrite(n); }
  /** n fresh variables, integer or real. */
  std::vector<Node> vars(int64_t n, bool real)
  {
    std::vector<Node> vs;
    TypeNode t = real ? d_nm->realType() : d_nm->integerType();
    for (int64_t i = 0; i < n; ++i) vs.push_back(d_nm->mkVar("v", t, true));
    return vs;
  }

  NodeManager* d_nm;
  Env d_env;
  builtin::TheoryBuiltinRewriter d_builtin;
  booleans::TheoryBoolRewriter d_bool;
  uf::TheoryUfRewriter d_uf;
  std::unique_ptr<OperatorElim> d_opElim;
  std::unique_ptr<ArithRewriter> d_arith;
};

/** Random linear terms over the variables: sums, differences, negations,
 * scalings, divisions by constants, and atoms over two such terms. */
class Gen
{
 public:
  Gen(NodeManager* nm, std::vector<Node> vars, uint32_t seed)
      : d_nm(nm), d_vars(std::move(vars)), d_rng(seed)
  {
  }
  int pick(int lo, int hi)
  {
    return std::uniform_int_distribution<int>(lo, hi)(d_rng);
  }
  Node term(int depth)
  {
    bool real = !d_vars[0].getType().isInteger();
    if (depth == 0 || pick(0, 4) == 0)
    {
      if (pick(0, 2) == 0)
        return d_nm->mkConstRealOrInt(d_vars[0].getType(),
                                      Rational(pick(-9, 9)));
      return d_vars[pick(0, static_cast<int>(d_vars.size()) - 1)];
    }
    switch (pick(0, 4))
    {
      case 0:
        return d_nm->mkNode(
            kind::ADD, {term(depth - 1), term(depth - 1), term(depth - 1)});
      case 1:
        return d_nm->mkNode(kind::SUB, {term(depth - 1), term(depth - 1)});
      case 2:
        return d_nm->mkNode(kind::NEG, {term(depth - 1)});
      case 3:
        return d_nm->mkNode(
            kind::MULT,
            {d_nm->mkConstRealOrInt(d_vars[0].getType(), Rational(pick(-5, 5))),
             term(depth - 1)});
      default:
        if (real)
        {
          return d_nm->mkNode(
              kind::DIVISION,
              {term(depth - 1), d_nm->mkConstReal(Rational(pick(1, 7)))});
        }
        return d_nm->mkNode(kind::ADD, {term(depth - 1), term(depth - 1)});
    }
  }
  Node atom(int depth)
  {
    static const Kind rels[] = {kind::EQUAL, kind::LT, kind::LEQ, kind::GT,
                                kind::GEQ};
    return d_nm->mkNode(rels[pick(0, 4)], {term(depth), term(depth)});
  }

 private:
  NodeManager* d_nm;
  std::vector<Node> d_vars;
  std::mt19937 d_rng;
};

/** The number of distinct nodes of the terms. */
int64_t dagSize(const std::vector<Node>& ts)
{
  std::unordered_set<TNode> seen;
  std::vector<TNode> stack(ts.begin(), ts.end());
  while (!stack.empty())
  {
    TNode n = stack.back();
    stack.pop_back();
    if (!seen.insert(n).second) continue;
    for (TNode c : n) stack.push_back(c);
  }
  return static_cast<int64_t>(seen.size());
}

void BM_RewriteRandomTerms(benchmark::State& state)
{
  BenchEnv be;
  bool real = state.range(0) != 0;
  uint32_t seed = 1;
  int64_t nodes = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    Gen g(be.d_nm, be.vars(8, real), seed++);
    std::vector<Node> ts;
    for (int i = 0; i < 200; ++i) ts.push_back(i % 2 ? g.atom(4) : g.term(5));
    nodes += dagSize(ts);
    state.ResumeTiming();
    for (const Node& t : ts) benchmark::DoNotOptimize(be.rewrite(t));
  }
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RewriteRandomTerms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/** The flat sum c1*x1 + ... + cn*xn of fresh variables. */
Node flatSum(BenchEnv& be, int64_t n)
{
  std::vector<Node> vs = be.vars(n, false);
  std::vector<Node> summands;
  for (int64_t i = 0; i < n; ++i)
  {
    summands.push_back(be.d_nm->mkNode(
        kind::MULT, {be.d_nm->mkConstInt(Rational(1 + i % 7)), vs[i]}));
  }
  return be.d_nm->mkNode(kind::ADD, summands);
}

void BM_RewriteFlatSum(benchmark::State& state)
{
  BenchEnv be;
  for (auto _ : state)
  {
    state.PauseTiming();
    Node s = flatSum(be, state.range(0));
    state.ResumeTiming();
    benchmark::DoNotOptimize(be.rewrite(s));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RewriteFlatSum)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_RewriteNestedSum(benchmark::State& state)
{
  BenchEnv be;
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<Node> vs = be.vars(state.range(0), false);
    Node s = vs[0];
    for (size_t i = 1; i < vs.size(); ++i)
    {
      s = be.d_nm->mkNode(kind::ADD, {vs[i], s});
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(be.rewrite(s));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RewriteNestedSum)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RewriteInequalityOverSum(benchmark::State& state)
{
  BenchEnv be;
  for (auto _ : state)
  {
    state.PauseTiming();
    Node s = flatSum(be, state.range(0));
    Node atom =
        be.d_nm->mkNode(kind::GEQ, {s, be.d_nm->mkConstInt(Rational(1))});
    state.ResumeTiming();
    benchmark::DoNotOptimize(be.rewrite(atom));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RewriteInequalityOverSum)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quzo::internal::theory::arith

BENCHMARK_MAIN();
