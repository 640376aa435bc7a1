/*
 * Speed of the linear arithmetic core's state: registering literals
 * (constraint pairs with their literals) on one variable; unate
 * propagation of a new lower bound through 1,000 to 100,000 weaker bounds
 * of one variable (counter "implications": derived bounds per second); and
 * the cost of a SAT-context push and pop around bound changes and
 * derivations (counter "changes": bound changes undone per second).
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/partial_model.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

/** Receives the database's conflicts (there are none here). */
struct NoSolver
{
  void queueConflict(ConstraintCP, InferenceId) { ++d_conflicts; }
  int d_conflicts = 0;
};

struct ConstantDelta : RationalCallBack
{
  Rational operator()() const override { return Rational(1, 1000); }
};

/** An environment, a partial model and a database over real variables. */
struct Core
{
  explicit Core(int64_t numVars)
      : d_nm(NodeManager::currentNodeManager()), d_env(d_nm, nullptr)
  {
    d_env.finishInit(nullptr);
    d_vars = std::make_unique<ArithVariables>(d_env.getContext(), d_delta);
    d_db = std::make_unique<ConstraintDatabase>(
        d_env, *d_vars, ConflictRaiser(&d_solver), nullptr);
    for (int64_t i = 0; i < numVars; ++i)
    {
      Node t = d_nm->mkVar("r", d_nm->realType(), true);
      d_terms.push_back(t);
      d_db->addVariable(d_vars->allocate(t));
    }
  }
  ~Core()
  {
    d_vars.reset();
    d_db.reset();
  }
  context::Context* sat() { return d_env.getContext(); }

  NodeManager* d_nm;
  Env d_env;
  NoSolver d_solver;
  ConstantDelta d_delta;
  std::unique_ptr<ArithVariables> d_vars;
  std::unique_ptr<ConstraintDatabase> d_db;
  std::vector<Node> d_terms;
};

DeltaRational value(int64_t c) { return DeltaRational(Rational(c)); }

/** The lower bounds 0 .. n-1 of variable 0 (with their negations). */
ConstraintPVec lowerBounds(Core& core, int64_t n)
{
  ConstraintPVec bounds;
  for (int64_t i = 0; i < n; ++i)
  {
    bounds.push_back(core.d_db->getConstraint(0, LowerBound, value(i)));
  }
  return bounds;
}

void BM_AddLiteral(benchmark::State& state)
{
  const int64_t n = state.range(0);
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->realType(), true);
  std::vector<Node> atoms;
  for (int64_t i = 0; i < n; ++i)
  {
    atoms.push_back(nm->mkNode(kind::GEQ, x, nm->mkConstReal(Rational(i))));
  }
  for (auto _ : state)
  {
    state.PauseTiming();
    auto core = std::make_unique<Core>(0);
    core->d_db->addVariable(core->d_vars->allocate(x));
    state.ResumeTiming();
    for (const Node& a : atoms) benchmark::DoNotOptimize(core->d_db->addLiteral(a));
    state.PauseTiming();
    core.reset();
    state.ResumeTiming();
  }
  state.counters["literals"] = benchmark::Counter(
      static_cast<double>(n * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddLiteral)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(
    benchmark::kMillisecond);

void BM_UnatePropagation(benchmark::State& state)
{
  const int64_t n = state.range(0);
  Core core(1);
  ConstraintPVec bounds = lowerBounds(core, n);
  ConstraintP top = bounds.back();
  for (auto _ : state)
  {
    core.sat()->push();
    top->setInternalAssumption();
    core.d_db->unatePropLowerBound(top, nullptr);
    core.sat()->pop();
  }
  state.counters["implications"] =
      benchmark::Counter(static_cast<double>((n - 1) * state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UnatePropagation)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(
    benchmark::kMicrosecond);

/** Rising lower bounds, each propagated only as far as the previous one:
 * the walk of the search, one new bound at a time. */
void BM_UnatePropagationStepwise(benchmark::State& state)
{
  const int64_t n = state.range(0);
  Core core(1);
  ConstraintPVec bounds = lowerBounds(core, n);
  for (auto _ : state)
  {
    core.sat()->push();
    ConstraintP prev = nullptr;
    for (int64_t i = 0; i < n; i += 10)
    {
      ConstraintP c = bounds[i];
      if (!c->hasProof()) c->setInternalAssumption();
      core.d_db->unatePropLowerBound(c, prev);
      prev = c;
    }
    core.sat()->pop();
  }
  state.counters["constraints"] = benchmark::Counter(
      static_cast<double>(n * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UnatePropagationStepwise)->Arg(1000)->Arg(100000)->Unit(
    benchmark::kMicrosecond);

/** A push, m bound changes and derivations over 100 variables, a pop. */
void BM_PushPop(benchmark::State& state)
{
  const int64_t m = state.range(0);
  const int64_t vars = 100;
  Core core(vars);
  std::vector<ConstraintPVec> lower(vars), upper(vars);
  for (int64_t v = 0; v < vars; ++v)
  {
    for (int64_t i = 0; i < 20; ++i)
    {
      lower[v].push_back(core.d_db->getConstraint(v, LowerBound, value(i)));
      upper[v].push_back(core.d_db->getConstraint(v, UpperBound, value(i)));
    }
  }
  for (auto _ : state)
  {
    core.sat()->push();
    for (int64_t k = 0; k < m; ++k)
    {
      ArithVar v = static_cast<ArithVar>(k % vars);
      ConstraintP lb = lower[v][(k / vars) % 20];
      ConstraintP ub = upper[v][19 - (k / vars) % 20];
      if (!lb->hasProof()) lb->setInternalAssumption();
      if (!ub->hasProof()) ub->setInternalAssumption();
      core.d_vars->setLowerBoundConstraint(lb);
      core.d_vars->setUpperBoundConstraint(ub);
    }
    core.sat()->pop();
  }
  state.counters["changes"] = benchmark::Counter(
      static_cast<double>(2 * m * state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PushPop)->Arg(10)->Arg(100)->Arg(1000)->Unit(
    benchmark::kMicrosecond);

}  // namespace
}  // namespace quzo::internal::theory::arith::linear

BENCHMARK_MAIN();
