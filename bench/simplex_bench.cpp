/*
 * The exact simplex on random sparse m x n linear real feasibility
 * problems, n = 10 to 200 variables and m = n rows of three variables each
 * (coefficients in [-5, 5], a box on every variable, every row bounded on
 * one side), satisfiable by construction, solved through the public solver
 * interface. Counters: "pivots" per check,
 * "pivots/s", "sat" (share of satisfiable instances) and the peak resident
 * memory in MB ("maxrss_MB", of the whole process). The same instances can
 * be written as SMT-LIB files for a side-by-side run with z3:
 *   simplex_bench --write-smt2=DIR
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "interface/quzo_solver.h"

namespace quzo
{
namespace
{

/**
 * One random instance: a box [lo_i, hi_i] for every variable and m = n
 * rows of three entries, each bounded on one side so that a hidden point
 * of the box satisfies it with a slack of 0 to 3 (so every instance is
 * satisfiable and the simplex has to find a point).
 */
struct Problem
{
  struct Row
  {
    std::vector<std::pair<int, uint32_t>> d_entries;
    bool d_upper;
    int d_bound;
  };
  Problem(uint32_t n, uint32_t seed) : d_n(n)
  {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) {
      return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    std::vector<int> point;
    for (uint32_t i = 0; i < n; ++i)
    {
      int lo = pick(-10, 5);
      int hi = lo + pick(1, 10);
      d_box.emplace_back(lo, hi);
      point.push_back(pick(lo, hi));
    }
    for (uint32_t r = 0; r < n; ++r)
    {
      Row row;
      int value = 0;
      for (int k = 0; k < 3; ++k)
      {
        int c = pick(-5, 5);
        if (c == 0) c = 1;
        uint32_t v = static_cast<uint32_t>(pick(0, n - 1));
        row.d_entries.emplace_back(c, v);
        value += c * point[v];
      }
      row.d_upper = pick(0, 1) == 1;
      row.d_bound = row.d_upper ? value + pick(0, 3) : value - pick(0, 3);
      d_rows.push_back(row);
    }
  }
  std::string smt2() const
  {
    auto lit = [](int v) {
      return v < 0 ? "(- " + std::to_string(-v) + ")" : std::to_string(v);
    };
    std::ostringstream s;
    s << "(set-logic QF_LRA)\n";
    for (uint32_t i = 0; i < d_n; ++i)
      s << "(declare-fun x" << i << " () Real)\n";
    for (uint32_t i = 0; i < d_n; ++i)
      s << "(assert (<= " << lit(d_box[i].first) << " x" << i << " "
        << lit(d_box[i].second) << "))\n";
    for (const Row& row : d_rows)
    {
      s << "(assert (" << (row.d_upper ? "<=" : ">=") << " (+";
      for (const auto& [c, v] : row.d_entries)
        s << " (* " << lit(c) << " x" << v << ")";
      s << ") " << lit(row.d_bound) << "))\n";
    }
    s << "(check-sat)\n";
    return s.str();
  }
  uint32_t d_n;
  std::vector<std::pair<int, int>> d_box;
  std::vector<Row> d_rows;
};

/** A solver with the assertions of a problem. */
struct Instance
{
  explicit Instance(const Problem& p) : d_solver(d_tm)
  {
    d_solver.setLogic("QF_LRA");
    Sort real = d_tm.getRealSort();
    std::vector<Term> xs;
    for (uint32_t i = 0; i < p.d_n; ++i)
      xs.push_back(d_tm.mkConst(real, "x" + std::to_string(i)));
    for (uint32_t i = 0; i < p.d_n; ++i)
    {
      d_solver.assertFormula(
          d_tm.mkTerm(Kind::LEQ, {d_tm.mkReal(p.d_box[i].first), xs[i]}));
      d_solver.assertFormula(
          d_tm.mkTerm(Kind::LEQ, {xs[i], d_tm.mkReal(p.d_box[i].second)}));
    }
    for (const Problem::Row& row : p.d_rows)
    {
      std::vector<Term> sum;
      for (const auto& [c, v] : row.d_entries)
        sum.push_back(d_tm.mkTerm(Kind::MULT, {d_tm.mkReal(c), xs[v]}));
      d_solver.assertFormula(d_tm.mkTerm(
          row.d_upper ? Kind::LEQ : Kind::GEQ,
          {d_tm.mkTerm(Kind::ADD, sum), d_tm.mkReal(row.d_bound)}));
    }
  }
  TermManager d_tm;
  Solver d_solver;
};

int64_t pivotsOf(Solver& s)
{
  Statistics st = s.getStatistics();
  return st.get("theory::arith::pivots").getInt();
}

void BM_SparseFeasibility(benchmark::State& state)
{
  uint32_t n = static_cast<uint32_t>(state.range(0));
  uint32_t seed = 1;
  int64_t pivots = 0, checks = 0, sat = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    auto inst = std::make_unique<Instance>(Problem(n, seed++));
    state.ResumeTiming();
    Result r = inst->d_solver.checkSat();
    state.PauseTiming();
    pivots += pivotsOf(inst->d_solver);
    ++checks;
    sat += r.isSat();
    inst.reset();
    state.ResumeTiming();
  }
  state.counters["pivots"] =
      benchmark::Counter(static_cast<double>(pivots) / checks);
  state.counters["pivots/s"] =
      benchmark::Counter(static_cast<double>(pivots), benchmark::Counter::kIsRate);
  state.counters["sat"] = benchmark::Counter(static_cast<double>(sat) / checks);
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  state.counters["maxrss_MB"] = benchmark::Counter(ru.ru_maxrss / 1024.0);
}
BENCHMARK(BM_SparseFeasibility)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quzo

int main(int argc, char** argv)
{
  for (int i = 1; i < argc; ++i)
  {
    std::string a = argv[i];
    const std::string flag = "--write-smt2=";
    if (a.rfind(flag, 0) == 0)
    {
      std::string dir = a.substr(flag.size());
      for (uint32_t n : {10, 25, 50, 100, 200})
        for (uint32_t seed = 1; seed <= 10; ++seed)
        {
          std::ofstream out(dir + "/sparse_" + std::to_string(n) + "_" +
                            std::to_string(seed) + ".smt2");
          out << quzo::Problem(n, seed).smt2();
        }
      return 0;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
