/*
 * Speed of contexts and context-dependent containers: level push/pop, CDO
 * writes that save, CDHashMap insert/lookup/assign under push and pop,
 * CDHashSet insertion, CDList appends. A std::unordered_map baseline shows
 * what the context-dependent map costs over a plain one.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/context.h"

namespace quzo::context
{
namespace
{

/** Keys as a term store would hand them out: ids with gaps. */
uint64_t key(int64_t i)
{
  return uint64_t(i) * 7 + 3;
}

void BM_ContextPushPop(benchmark::State& state)
{
  Context c;
  for (auto _ : state)
  {
    c.push();
    c.pop();
  }
}
BENCHMARK(BM_ContextPushPop);

/** Push, write every object once (each write saves), pop (each restores). */
void BM_CDOWriteUnderPushPop(benchmark::State& state)
{
  Context c;
  std::vector<std::unique_ptr<CDO<uint64_t>>> objs;
  for (int64_t i = 0; i < state.range(0); ++i)
  {
    objs.push_back(std::make_unique<CDO<uint64_t>>(&c, 0));
  }
  uint64_t v = 0;
  for (auto _ : state)
  {
    c.push();
    for (auto& o : objs) o->set(++v);
    c.pop();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CDOWriteUnderPushPop)->Arg(1)->Arg(64)->Arg(4096);

/** Writes at a level where the object is already saved: no save. */
void BM_CDOWriteSameLevel(benchmark::State& state)
{
  Context c;
  CDO<uint64_t> x(&c, 0);
  c.push();
  uint64_t v = 0;
  for (auto _ : state)
  {
    x = ++v;
    benchmark::DoNotOptimize(x.get());
  }
}
BENCHMARK(BM_CDOWriteSameLevel);

/** Push, insert N new keys, pop (removes them). */
void BM_CDHashMapInsertPushPop(benchmark::State& state)
{
  Context c;
  CDHashMap<uint64_t, uint64_t> m(&c);
  for (auto _ : state)
  {
    c.push();
    for (int64_t i = 0; i < state.range(0); ++i) m.insert(key(i), i);
    c.pop();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CDHashMapInsertPushPop)->Arg(8)->Arg(64)->Arg(4096)->Arg(65536);

/** Baseline: the same insertions into a std::unordered_map, then clear. */
void BM_StdUnorderedMapInsertClear(benchmark::State& state)
{
  std::unordered_map<uint64_t, uint64_t> m;
  for (auto _ : state)
  {
    for (int64_t i = 0; i < state.range(0); ++i) m.emplace(key(i), i);
    m.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdUnorderedMapInsertClear)
    ->Arg(8)
    ->Arg(64)
    ->Arg(4096)
    ->Arg(65536);

/** Lookups in a map of N keys, half of them hits. */
void BM_CDHashMapLookup(benchmark::State& state)
{
  Context c;
  CDHashMap<uint64_t, uint64_t> m(&c);
  const int64_t n = state.range(0);
  for (int64_t i = 0; i < n; ++i) m.insert(key(2 * i), i);
  int64_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(m.find(key(i)));
    if (++i == 2 * n) i = 0;
  }
}
BENCHMARK(BM_CDHashMapLookup)->Arg(8)->Arg(64)->Arg(4096)->Arg(65536);

void BM_StdUnorderedMapLookup(benchmark::State& state)
{
  std::unordered_map<uint64_t, uint64_t> m;
  const int64_t n = state.range(0);
  for (int64_t i = 0; i < n; ++i) m.emplace(key(2 * i), i);
  int64_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(m.find(key(i)));
    if (++i == 2 * n) i = 0;
  }
}
BENCHMARK(BM_StdUnorderedMapLookup)->Arg(8)->Arg(64)->Arg(4096)->Arg(65536);

/** Push, assign every key of a level-0 map (each assignment saves), pop. */
void BM_CDHashMapAssignPushPop(benchmark::State& state)
{
  Context c;
  CDHashMap<uint64_t, uint64_t> m(&c);
  for (int64_t i = 0; i < state.range(0); ++i) m.insert(key(i), i);
  for (auto _ : state)
  {
    c.push();
    for (int64_t i = 0; i < state.range(0); ++i) m[key(i)] = i + 1;
    c.pop();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CDHashMapAssignPushPop)->Arg(64)->Arg(4096);

/** One insertion per level over a deep stack, then pop everything. */
void BM_CDHashMapDeepLevels(benchmark::State& state)
{
  Context c;
  CDHashMap<uint64_t, uint64_t> m(&c);
  for (auto _ : state)
  {
    for (int64_t i = 0; i < state.range(0); ++i)
    {
      c.push();
      m.insert(key(i), i);
    }
    c.popto(0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CDHashMapDeepLevels)->Arg(1024);

void BM_CDHashSetInsertPushPop(benchmark::State& state)
{
  Context c;
  CDHashSet<uint64_t> s(&c);
  for (auto _ : state)
  {
    c.push();
    for (int64_t i = 0; i < state.range(0); ++i) s.insert(key(i));
    c.pop();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CDHashSetInsertPushPop)->Arg(64)->Arg(4096);

/** Push, append N elements, pop (truncates). */
void BM_CDListPushBackPop(benchmark::State& state)
{
  Context c;
  CDList<uint64_t> l(&c);
  for (auto _ : state)
  {
    c.push();
    for (int64_t i = 0; i < state.range(0); ++i) l.push_back(i);
    c.pop();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CDListPushBackPop)->Arg(8)->Arg(4096);

}  // namespace
}  // namespace quzo::context

BENCHMARK_MAIN();
