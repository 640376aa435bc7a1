/*
 * sat_dimacs: the SAT core as a plain DIMACS CNF solver, for tests and for
 * timing the core beside other SAT solvers. Not part of the library.
 *
 *   sat_dimacs FILE [-m] [-v] [-pure]
 *
 * -pure gives the core the learned-clause limits of a pure SAT solver (start
 * at a third of the clauses, grow by 1.1) instead of its own (start at the
 * number of clauses, grow by 1.5, suited to theory lemmas). Prints "s
 * SATISFIABLE" (exit status 10) or "s UNSATISFIABLE" (exit status 20); with -m
 * the model follows as "v" lines ending with 0. -v prints the core's search
 * statistics. A malformed file is reported on stderr with exit status 1.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "context/context.h"
#include "prop/minisat/simp/simp_solver.h"
#include "prop/sat_theory_interface.h"

namespace
{

using namespace quzo::internal;
using namespace quzo::internal::Minisat;

/** No theories: every call is answered as a pure SAT problem needs. */
class NoTheories : public prop::SatTheoryInterface
{
 public:
  void queueAssertedLiteral(prop::SatLiteral) override {}
  void theoryCheck(prop::TheoryCheckEffort) override {}
  bool needsTheoryCheck() override { return false; }
  void theoryPropagate(std::vector<prop::SatLiteral>&) override {}
  void explainPropagatedLiteral(prop::SatLiteral, prop::SatClause&) override {}
  prop::SatLiteral getNextDecisionRequest(bool& requirePhase,
                                          bool& stopSearch) override
  {
    requirePhase = stopSearch = false;
    return prop::undefSatLiteral;
  }
  bool isDecisionSearchDone() override { return false; }
  void notifyRestart() override {}
  void notifyBacktrack() override {}
  void spendResource(Resource) override {}
  void notifySatClause(const prop::SatClause&) override {}
};

[[noreturn]] void fail(const std::string& msg)
{
  std::fprintf(stderr, "sat_dimacs: %s\n", msg.c_str());
  std::exit(1);
}

/** The clauses as DIMACS literals, each clause ended by 0. */
struct Cnf
{
  long vars = 0;
  long clauses = 0;
  std::vector<int> lits;
};

Cnf parse(const char* fileName)
{
  std::FILE* f = std::fopen(fileName, "rb");
  if (f == nullptr) fail(std::string("cannot open ") + fileName);
  std::string text;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);

  Cnf cnf;
  bool header = false;
  bool open = false;
  const char* p = text.c_str();
  while (*p)
  {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') p++;
    if (*p == '\0') break;
    if (*p == 'c' || *p == '%')
    {
      while (*p && *p != '\n') p++;
      continue;
    }
    if (*p == 'p')
    {
      if (header) fail("a second header line");
      int used = 0;
      if (std::sscanf(p, "p cnf %ld %ld%n", &cnf.vars, &cnf.clauses, &used) <
              2 ||
          cnf.vars < 0 || cnf.clauses < 0 || cnf.vars > (1L << 29))
      {
        fail("malformed header line (expected \"p cnf VARS CLAUSES\")");
      }
      header = true;
      p += used;
      continue;
    }
    if (!header) fail("clauses before the header line");
    char* end = nullptr;
    long lit = std::strtol(p, &end, 10);
    if (end == p) fail(std::string("unexpected character '") + *p + "'");
    p = end;
    if (std::labs(lit) > cnf.vars)
    {
      fail("literal " + std::to_string(lit) + " beyond the header's " +
           std::to_string(cnf.vars) + " variables");
    }
    cnf.lits.push_back(int(lit));
    open = lit != 0;
  }
  if (!header) fail("no header line");
  if (open) cnf.lits.push_back(0);
  return cnf;
}

}  // namespace

int main(int argc, char** argv)
{
  const char* file = nullptr;
  bool printModel = false;
  bool verbose = false;
  bool pure = false;
  for (int i = 1; i < argc; i++)
  {
    if (std::strcmp(argv[i], "-m") == 0)
      printModel = true;
    else if (std::strcmp(argv[i], "-pure") == 0)
      pure = true;
    else if (std::strcmp(argv[i], "-v") == 0)
      verbose = true;
    else if (file == nullptr)
      file = argv[i];
    else
      fail(std::string("unexpected argument ") + argv[i]);
  }
  if (file == nullptr) fail("usage: sat_dimacs FILE [-m] [-v] [-pure]");
  Cnf cnf = parse(file);

  quzo::context::Context context;
  NoTheories theories;
  CoreOptions options;
  options.incremental = false;
  options.verbosity = verbose ? 1 : 0;
  auto solver =
      std::make_unique<SimpSolver>(options, &theories, &context, false);
  solver->applySearchOptions(options);
  if (pure)
  {
    solver->learntLimitFactor = 1.0 / 3;
    solver->learntLimitGrowth = 1.1;
  }
  std::vector<VarId> vars(size_t(cnf.vars) + 1, VAR_NONE);
  for (long v = 1; v <= cnf.vars; v++)
  {
    vars[v] = solver->createVar(true, true, false, true);
  }
  vec<Lit> lits;
  bool ok = true;
  for (int l : cnf.lits)
  {
    if (l != 0)
    {
      lits.push(mkLit(vars[std::abs(l)], l < 0));
      continue;
    }
    ClauseId id = CLAUSE_ID_NONE;
    if (!solver->insertClause(lits, false, id))
    {
      ok = false;
      break;
    }
    lits.clear();
  }
  TriBool result = ok ? solver->simplifyAndSolve(true, false) : TB_FALSE;
  if (verbose)
  {
    std::printf("c conflicts %llu decisions %llu propagations %llu\n",
                (unsigned long long)solver->conflicts,
                (unsigned long long)solver->decisions,
                (unsigned long long)solver->propagations);
  }
  if (result == TB_TRUE)
  {
    std::printf("s SATISFIABLE\n");
    if (printModel)
    {
      std::string line = "v";
      for (long v = 1; v <= cnf.vars; v++)
      {
        TriBool b = solver->lastModel[vars[v]];
        line += (b == TB_TRUE ? " " : " -") + std::to_string(v);
        if (line.size() > 72)
        {
          std::printf("%s\n", line.c_str());
          line = "v";
        }
      }
      std::printf("%s 0\n", line.c_str());
    }
    return 10;
  }
  if (result == TB_FALSE)
  {
    std::printf("s UNSATISFIABLE\n");
    return 20;
  }
  std::printf("s UNKNOWN\n");
  return 0;
}
