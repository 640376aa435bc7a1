/*
 * Integer and Rational arithmetic on small (one-limb) and large (many-limb)
 * values: the operations that rewriting and the arithmetic solvers repeat.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "util/integer.h"
#include "util/rational.h"

using quzo::internal::Integer;
using quzo::internal::Rational;

namespace
{

/** Operands whose magnitude has about `bits` bits. */
std::vector<Integer> operands(uint32_t bits)
{
  std::vector<Integer> v;
  for (int i = 1; i <= 64; ++i)
  {
    v.push_back(Integer(2).pow(bits - 1) +
                Integer(i * 7919) * (i % 2 ? 1 : -1));
  }
  return v;
}

void BM_IntegerAdd(benchmark::State& state)
{
  auto v = operands(static_cast<uint32_t>(state.range(0)));
  size_t i = 0;
  for (auto _ : state)
  {
    Integer r = v[i % 64] + v[(i + 1) % 64];
    benchmark::DoNotOptimize(r);
    ++i;
  }
}
BENCHMARK(BM_IntegerAdd)->Arg(32)->Arg(1024);

void BM_IntegerAccumulate(benchmark::State& state)
{
  auto v = operands(static_cast<uint32_t>(state.range(0)));
  Integer acc;
  size_t i = 0;
  for (auto _ : state)
  {
    acc += v[i % 64];
    ++i;
  }
  benchmark::DoNotOptimize(acc);
}
BENCHMARK(BM_IntegerAccumulate)->Arg(32)->Arg(1024);

void BM_IntegerMul(benchmark::State& state)
{
  auto v = operands(static_cast<uint32_t>(state.range(0)));
  size_t i = 0;
  for (auto _ : state)
  {
    Integer r = v[i % 64] * v[(i + 1) % 64];
    benchmark::DoNotOptimize(r);
    ++i;
  }
}
BENCHMARK(BM_IntegerMul)->Arg(32)->Arg(1024);

void BM_IntegerFloorDivide(benchmark::State& state)
{
  auto v = operands(static_cast<uint32_t>(state.range(0)));
  Integer d(1000003);
  size_t i = 0;
  for (auto _ : state)
  {
    Integer q = v[i % 64].floorDivideQuotient(d);
    benchmark::DoNotOptimize(q);
    ++i;
  }
}
BENCHMARK(BM_IntegerFloorDivide)->Arg(32)->Arg(1024);

void BM_IntegerCompareWithZero(benchmark::State& state)
{
  auto v = operands(static_cast<uint32_t>(state.range(0)));
  size_t i = 0;
  for (auto _ : state)
  {
    bool b = v[i % 64] < 0;
    benchmark::DoNotOptimize(b);
    ++i;
  }
}
BENCHMARK(BM_IntegerCompareWithZero)->Arg(32);

void BM_IntegerHash(benchmark::State& state)
{
  auto v = operands(static_cast<uint32_t>(state.range(0)));
  size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(v[i % 64].hash());
    ++i;
  }
}
BENCHMARK(BM_IntegerHash)->Arg(32)->Arg(1024);

std::vector<Rational> fractions(uint32_t bits)
{
  auto n = operands(bits);
  std::vector<Rational> v;
  for (int i = 0; i < 64; ++i)
  {
    v.push_back(Rational(n[i], n[(i + 17) % 64]));
  }
  return v;
}

void BM_RationalAdd(benchmark::State& state)
{
  auto v = fractions(static_cast<uint32_t>(state.range(0)));
  size_t i = 0;
  for (auto _ : state)
  {
    Rational r = v[i % 64] + v[(i + 1) % 64];
    benchmark::DoNotOptimize(r);
    ++i;
  }
}
BENCHMARK(BM_RationalAdd)->Arg(16)->Arg(512);

void BM_RationalMulDiv(benchmark::State& state)
{
  auto v = fractions(static_cast<uint32_t>(state.range(0)));
  size_t i = 0;
  for (auto _ : state)
  {
    Rational r = v[i % 64] * v[(i + 1) % 64] / v[(i + 2) % 64];
    benchmark::DoNotOptimize(r);
    ++i;
  }
}
BENCHMARK(BM_RationalMulDiv)->Arg(16)->Arg(512);

void BM_RationalCompare(benchmark::State& state)
{
  auto v = fractions(static_cast<uint32_t>(state.range(0)));
  size_t i = 0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(v[i % 64] < v[(i + 1) % 64]);
    ++i;
  }
}
BENCHMARK(BM_RationalCompare)->Arg(16)->Arg(512);

void BM_RationalFromText(benchmark::State& state)
{
  for (auto _ : state)
  {
    Rational r = Rational::parseDecimal("12345.6789");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RationalFromText);

}  // namespace

BENCHMARK_MAIN();
