/*
 * Cost of the interface handles over the node kernel: wrapping nodes as
 * terms (one shared heap copy each), walking the children of applications
 * by index and by iterator, asking the public kind of terms (one table
 * lookup, plus a type lookup for the string kinds), and the kind
 * conversions themselves. Counters report items per second.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "expr/node_manager.h"
#include "interface/kind_tables.h"
#include "interface/quzo_term.h"
#include "interface/quzo_term_manager.h"

namespace quzo
{
namespace
{

namespace ikind = internal::kind;

/** n applications f(x_i, x_{i+1}) over an uninterpreted sort. */
std::vector<internal::Node> applications(internal::NodeManager* nm, size_t n)
{
  internal::TypeNode u = nm->mkSort("U");
  internal::Node f = nm->mkVar("f", nm->mkFunctionType({u, u}, u), true);
  std::vector<internal::Node> xs, apps;
  for (size_t i = 0; i <= n; ++i) xs.push_back(nm->mkVar("x", u, true));
  for (size_t i = 0; i < n; ++i)
  {
    apps.push_back(nm->mkNode(ikind::APPLY_UF, {f, xs[i], xs[i + 1]}));
  }
  return apps;
}

void BM_WrapNodes(benchmark::State& state)
{
  TermManager tm;
  std::vector<internal::Node> nodes =
      applications(tm.getNodeManager(), state.range(0));
  for (auto _ : state)
  {
    std::vector<Term> terms = Term::nodeVectorToTerms(&tm, nodes);
    benchmark::DoNotOptimize(terms.data());
  }
  state.SetItemsProcessed(state.iterations() * nodes.size());
}
BENCHMARK(BM_WrapNodes)->Arg(10000);

void BM_ChildrenByIndexAndIterator(benchmark::State& state)
{
  TermManager tm;
  std::vector<Term> terms = Term::nodeVectorToTerms(
      &tm, applications(tm.getNodeManager(), state.range(0)));
  for (auto _ : state)
  {
    uint64_t sum = 0;
    for (const Term& t : terms)
    {
      for (size_t i = 0, n = t.getNumChildren(); i < n; ++i)
      {
        sum += t[i].getId();
      }
      for (Term c : t) sum += c.getId();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * terms.size() * 6);
}
BENCHMARK(BM_ChildrenByIndexAndIterator)->Arg(10000);

void BM_TermKinds(benchmark::State& state)
{
  TermManager tm;
  std::vector<Term> terms = Term::nodeVectorToTerms(
      &tm, applications(tm.getNodeManager(), state.range(0)));
  for (auto _ : state)
  {
    size_t n = 0;
    for (const Term& t : terms) n += t.getKind() == Kind::APPLY_UF;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * terms.size());
}
BENCHMARK(BM_TermKinds)->Arg(10000);

void BM_KindConversions(benchmark::State& state)
{
  for (auto _ : state)
  {
    int64_t sum = 0;
    for (int32_t v = -2; v <= 288; ++v)
    {
      internal::Kind k = internal::toInternalKind(static_cast<Kind>(v));
      sum += static_cast<int32_t>(internal::toInterfaceKind(k));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 291 * 2);
}
BENCHMARK(BM_KindConversions);

}  // namespace
}  // namespace quzo

BENCHMARK_MAIN();
