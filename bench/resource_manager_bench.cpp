/* Cost of the hot paths of resource accounting and statistics: spending a
 * resource step (with and without a deadline) and counting in a histogram. */
#include <benchmark/benchmark.h>

#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace quzo::internal
{
namespace
{

void BM_SpendResourceNoLimits(benchmark::State& state)
{
  StatisticsRegistry stats(false, false, false);
  ResourceManager rm(stats, nullptr);
  rm.beginCall();
  for (auto _ : state) rm.spendResource(Resource::RewriteStep);
  benchmark::DoNotOptimize(rm.getResourceUsage());
}
BENCHMARK(BM_SpendResourceNoLimits);

void BM_SpendResourceWithDeadline(benchmark::State& state)
{
  StatisticsRegistry stats(false, false, false);
  ResourceLimits limits;
  limits.tlimitPer = 1000000;
  ResourceManager rm(stats, [&] { return limits; });
  rm.beginCall();
  for (auto _ : state) rm.spendResource(Resource::DecisionStep);
  benchmark::DoNotOptimize(rm.outOfTime());
}
BENCHMARK(BM_SpendResourceWithDeadline);

void BM_HistogramAdd(benchmark::State& state)
{
  StatisticsRegistry stats(false, false, false);
  StatisticHistogram<uint32_t> h = stats.registerHistogram<uint32_t>("h");
  uint32_t k = 0;
  for (auto _ : state)
  {
    h << (k & 255);
    k += 7;
  }
  benchmark::DoNotOptimize(h.getCount(0));
}
BENCHMARK(BM_HistogramAdd);

}  // namespace
}  // namespace quzo::internal

BENCHMARK_MAIN();
