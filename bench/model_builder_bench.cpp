/*
 * Speed of model construction: copying a theory's classes into the model,
 * building the model (class values, fresh values, function values) and
 * evaluating every term afterwards, on engine states with many classes of
 * one uninterpreted sort and many applications of one function.
 *
 * The build grows about linearly with the number of terms. Evaluating the
 * applications afterwards grows quadratically: each application is computed
 * from the function's value, a lambda whose body is an if-then-else chain
 * over all argument values the model records, which the rewriter walks per
 * argument value (about 5 s for 4000 applications in a Release build).
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/logic_info.h"
#include "theory/rewriter.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/uf/equality_engine.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace quzo::internal::theory
{
namespace
{

/** A theory engine state of n variables of sort U, n/4 merges among them,
 * n applications of f : U -> U and n disequalities. */
struct EngineState
{
  explicit EngineState(int64_t n) : d_nm(NodeManager::currentNodeManager())
  {
    d_env = std::make_unique<Env>(d_nm, nullptr);
    d_env->finishInit(nullptr);
    LogicInfo li("QF_UF");
    li.lock();
    d_env->setLogicInfo(li);
    Rewriter* rw = d_env->getRewriter();
    rw->registerTheoryRewriter(THEORY_BUILTIN, &d_builtinRewriter);
    rw->registerTheoryRewriter(THEORY_BOOL, &d_boolRewriter);
    rw->registerTheoryRewriter(THEORY_UF, &d_ufRewriter);
    d_ee = std::make_unique<eq::EqualityEngine>(*d_env, d_env->getContext(),
                                                "theory::ee", true);
    d_ee->addFunctionKind(kind::APPLY_UF);
    TypeNode u = d_nm->mkSort("U");
    Node f = d_nm->mkVar("f", d_nm->mkFunctionType(u, u), true);
    std::mt19937 rng(1);
    std::vector<Node> vars;
    for (int64_t i = 0; i < n; ++i)
    {
      vars.push_back(d_nm->mkVar("x" + std::to_string(i), u, true));
    }
    auto pick = [&]() { return vars[rng() % vars.size()]; };
    for (int64_t i = 0; i < n / 4; ++i)
    {
      d_ee->assertEquality(NodeManager::mkNode(kind::EQUAL, pick(), pick()),
                           true, Node::null());
    }
    for (int64_t i = 0; i < n; ++i)
    {
      Node app = d_nm->mkNode(kind::APPLY_UF, {f, pick()});
      d_terms.push_back(app);
      d_ee->assertEquality(NodeManager::mkNode(kind::EQUAL, app, pick()), true,
                           Node::null());
    }
    d_terms.insert(d_terms.end(), vars.begin(), vars.end());
  }
  NodeManager* d_nm;
  builtin::TheoryBuiltinRewriter d_builtinRewriter{d_nm};
  booleans::TheoryBoolRewriter d_boolRewriter{d_nm};
  uf::TheoryUfRewriter d_ufRewriter{d_nm};
  std::unique_ptr<Env> d_env;
  std::unique_ptr<eq::EqualityEngine> d_ee;
  std::vector<Node> d_terms;
};

void BM_BuildModel(benchmark::State& state)
{
  EngineState s(state.range(0));
  TheoryEngineModelBuilder builder(*s.d_env);
  for (auto _ : state)
  {
    context::Context ctx;
    eq::EqualityEngine ee(*s.d_env, &ctx, "DefaultModel::ee", false);
    TheoryModel m(*s.d_env, "DefaultModel", true);
    m.finishInit(&ee);
    m.assertEqualityClasses(s.d_ee.get(), nullptr);
    benchmark::DoNotOptimize(builder.build(&m));
    for (const Node& t : s.d_terms)
    {
      benchmark::DoNotOptimize(m.getValue(t));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildModel)->Arg(100)->Arg(1000)->Arg(4000);

/** The build alone, without evaluating the terms afterwards. */
void BM_BuildModelOnly(benchmark::State& state)
{
  EngineState s(state.range(0));
  TheoryEngineModelBuilder builder(*s.d_env);
  for (auto _ : state)
  {
    context::Context ctx;
    eq::EqualityEngine ee(*s.d_env, &ctx, "DefaultModel::ee", false);
    TheoryModel m(*s.d_env, "DefaultModel", true);
    m.finishInit(&ee);
    m.assertEqualityClasses(s.d_ee.get(), nullptr);
    benchmark::DoNotOptimize(builder.build(&m));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildModelOnly)->Arg(100)->Arg(1000)->Arg(4000);

}  // namespace
}  // namespace quzo::internal::theory

BENCHMARK_MAIN();
