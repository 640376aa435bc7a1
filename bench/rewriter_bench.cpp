/*
 * Speed of the rewrite driver: a fresh chain of n nested applications and
 * negations rewritten once (every frame a cache miss), the same term again
 * (the entry shortcut), and the rewrite with proof of a fresh chain (the
 * steps recorded in the term-conversion generator, no proof built). Deep
 * chains whose cost once grew with the square of their depth: n nested
 * applied lambdas that all bind one variable, and the evaluation with the
 * rewriter of an AND chain of n atoms, every other one given a value.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/evaluator.h"
#include "theory/rewriter.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace quzo::internal::theory
{
namespace
{

/** An environment with the built-in, Boolean and UF rewriters. */
struct BenchEnv
{
  explicit BenchEnv(bool proofs)
      : d_nm(NodeManager::currentNodeManager()),
        d_builtin(d_nm),
        d_bool(d_nm),
        d_uf(d_nm)
  {
    Options opts;
    opts.write_smt().produceProofs = proofs;
    d_env = std::make_unique<Env>(d_nm, &opts);
    Rewriter* rr = d_env->getRewriter();
    rr->registerTheoryRewriter(THEORY_BUILTIN, &d_builtin);
    rr->registerTheoryRewriter(THEORY_BOOL, &d_bool);
    rr->registerTheoryRewriter(THEORY_UF, &d_uf);
    if (proofs)
    {
      d_checker = std::make_unique<ProofChecker>(
          d_env->getStatisticsRegistry(), options::ProofCheckMode::NONE, 0);
      d_pnm = std::make_unique<ProofNodeManager>(d_env->getOptions(), rr,
                                                 d_checker.get());
    }
    d_env->finishInit(d_pnm.get());
  }
  /** (not (not (P (f (f ... (f x)))))) with n applications, fresh. */
  Node chain(int64_t n)
  {
    TypeNode u = d_nm->mkSort("U");
    Node f = d_nm->mkVar("f", d_nm->mkFunctionType(u, u), true);
    Node p =
        d_nm->mkVar("P", d_nm->mkFunctionType(u, d_nm->booleanType()), true);
    Node t = d_nm->mkVar("x", u, true);
    for (int64_t k = 0; k < n; ++k) t = d_nm->mkNode(kind::APPLY_UF, {f, t});
    return d_nm->mkNode(kind::APPLY_UF, {p, t}).notNode().notNode();
  }
  NodeManager* d_nm;
  builtin::TheoryBuiltinRewriter d_builtin;
  booleans::TheoryBoolRewriter d_bool;
  uf::TheoryUfRewriter d_uf;
  std::unique_ptr<ProofChecker> d_checker;
  std::unique_ptr<ProofNodeManager> d_pnm;
  std::unique_ptr<Env> d_env;
};

void BM_RewriteFreshChain(benchmark::State& state)
{
  BenchEnv be(false);
  for (auto _ : state)
  {
    state.PauseTiming();
    Node t = be.chain(state.range(0));
    state.ResumeTiming();
    benchmark::DoNotOptimize(be.d_env->getRewriter()->rewrite(t));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RewriteFreshChain)->Arg(1 << 10)->Arg(1 << 14);

void BM_RewriteCachedChain(benchmark::State& state)
{
  BenchEnv be(false);
  Node t = be.chain(state.range(0));
  be.d_env->getRewriter()->rewrite(t);
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(be.d_env->getRewriter()->rewrite(t));
  }
}
BENCHMARK(BM_RewriteCachedChain)->Arg(1 << 10);

void BM_RewriteWithProofFreshChain(benchmark::State& state)
{
  BenchEnv be(true);
  for (auto _ : state)
  {
    state.PauseTiming();
    Node t = be.chain(state.range(0));
    state.ResumeTiming();
    benchmark::DoNotOptimize(be.d_env->getRewriter()->rewriteWithProof(t));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RewriteWithProofFreshChain)->Arg(1 << 10)->Arg(1 << 14);

/** (lambda v. (lambda v. ... v) v) p with n levels, over a fresh v. */
Node nestedLambdas(NodeManager* nm, int64_t n)
{
  TypeNode u = nm->mkSort("U");
  Node v = nm->mkBoundVar("v", u);
  Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, v);
  Node body = v;
  for (int64_t k = 0; k < n; ++k)
  {
    body = nm->mkNode(kind::APPLY_UF, nm->mkNode(kind::LAMBDA, bvl, body), v);
  }
  return nm->mkNode(kind::APPLY_UF, nm->mkNode(kind::LAMBDA, bvl, body),
                    nm->mkVar("p", u, true));
}

void BM_RewriteNestedLambdas(benchmark::State& state)
{
  BenchEnv be(false);
  for (auto _ : state)
  {
    state.PauseTiming();
    Node t = nestedLambdas(be.d_nm, state.range(0));
    state.ResumeTiming();
    benchmark::DoNotOptimize(be.d_env->getRewriter()->rewrite(t));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RewriteNestedLambdas)->Arg(1 << 10)->Arg(1 << 14);

void BM_EvaluateAndChain(benchmark::State& state)
{
  BenchEnv be(false);
  Evaluator ev(be.d_env->getRewriter());
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<Node> args, vals;
    Node t = be.d_nm->mkVar("a", be.d_nm->booleanType(), true);
    for (int64_t k = 0; k < state.range(0); ++k)
    {
      Node a = be.d_nm->mkVar("a", be.d_nm->booleanType(), true);
      t = be.d_nm->mkNode(kind::AND, a, t);
      if (k % 2 == 0)
      {
        args.push_back(a);
        vals.push_back(be.d_nm->mkConst(true));
      }
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(ev.eval(t, args, vals));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EvaluateAndChain)->Arg(1 << 10)->Arg(1 << 14);

}  // namespace
}  // namespace quzo::internal::theory

BENCHMARK_MAIN();
