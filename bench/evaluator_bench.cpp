/*
 * Speed of the evaluator without a rewriter: a wide sum of products under a
 * substitution (one value per variable), a deeply shared term whose distinct
 * subterms are few, and a bit-vector and string mix over constants.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "expr/node_manager.h"
#include "theory/evaluator.h"
#include "util/bitvector.h"
#include "util/rational.h"
#include "util/string.h"

namespace quzo::internal::theory
{
namespace
{

void BM_SumOfProducts(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode i = nm->integerType();
  std::vector<Node> vars, vals, terms;
  for (int64_t k = 0; k < state.range(0); ++k)
  {
    vars.push_back(nm->mkVar(i));
    vals.push_back(nm->mkConstInt(Rational(k % 17 - 8)));
    terms.push_back(
        nm->mkNode(kind::MULT, vars.back(), nm->mkConstInt(Rational(k + 1))));
  }
  Node sum = nm->mkNode(kind::ADD, terms);
  Evaluator eval(nullptr);
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(eval.eval(sum, vars, vals));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SumOfProducts)->Arg(100)->Arg(10000);

void BM_SharedDag(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar(nm->integerType());
  Node t = x;
  for (int64_t k = 0; k < state.range(0); ++k)
  {
    t = nm->mkNode(kind::ADD, t, t);
  }
  Evaluator eval(nullptr);
  Node one = nm->mkConstInt(Rational(1));
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(eval.eval(t, {x}, {one}));
  }
}
BENCHMARK(BM_SharedDag)->Arg(60)->Arg(1000);

void BM_BitVectorAndStrings(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node b = nm->mkConst(BitVector(64, Integer(12345)));
  Node s = nm->mkConst(String("abcabcabc", false));
  std::vector<Node> conj;
  for (int64_t k = 0; k < state.range(0); ++k)
  {
    Node c = nm->mkConst(BitVector(64, Integer(k)));
    Node prod = nm->mkNode(kind::BITVECTOR_MULT, b, c);
    Node str = nm->mkNode(
        kind::STRING_REPLACE_ALL, s, nm->mkConst(String("bc", false)),
        nm->mkNode(kind::STRING_ITOS, nm->mkConstInt(Rational(k))));
    conj.push_back(nm->mkNode(kind::OR,
                              nm->mkNode(kind::BITVECTOR_ULT, prod, c),
                              nm->mkNode(kind::STRING_CONTAINS, str,
                                         nm->mkConst(String("a1", false)))));
  }
  Node t = nm->mkNode(kind::AND, conj);
  Evaluator eval(nullptr);
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(eval.eval(t, {}, {}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BitVectorAndStrings)->Arg(1000);

}  // namespace
}  // namespace quzo::internal::theory

BENCHMARK_MAIN();
