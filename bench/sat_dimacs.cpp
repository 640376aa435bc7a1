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
 * statistics. A malformed file (or a failure such as running out of memory)
 * is reported on stderr with exit status 1.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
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

/** A malformed file or an unusable argument: reported by main. */
struct InputError
{
  std::string d_message;
};

[[noreturn]] void fail(const std::string& msg) { throw InputError{msg}; }

/** The clauses as DIMACS literals, each clause ended by 0. */
struct Cnf
{
  int64_t vars = 0;
  int64_t clauses = 0;
  std::vector<int32_t> lits;
};

/** The largest variable count a header may declare. */
constexpr int64_t kMaxVars = (int64_t(1) << 31) - 1;

bool isBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
         c == '\v';
}

/**
 * Reads a number token: an optional '-', then decimal digits, then a blank
 * or the end. Fails on anything else and on a value beyond +-2^62.
 */
int64_t readNumber(const char*& p, const char* end, const char* what)
{
  const char* start = p;
  bool negative = p < end && *p == '-';
  if (negative) p++;
  if (p == end || *p < '0' || *p > '9')
  {
    fail(std::string("unexpected character '") + (start < end ? *start : ' ') +
         "' where " + what + " was expected");
  }
  int64_t value = 0;
  for (; p < end && *p >= '0' && *p <= '9'; p++)
  {
    if (value > (int64_t(1) << 62) / 10) fail(std::string(what) + " out of range");
    value = value * 10 + (*p - '0');
  }
  if (p < end && !isBlank(*p))
  {
    fail(std::string("unexpected character '") + *p + "' in " + what);
  }
  return negative ? -value : value;
}

/**
 * Parses DIMACS CNF: comment lines start with 'c'; a line starting with '%'
 * ends the formula (the SATLIB convention, whatever follows is ignored); the
 * header "p cnf VARS CLAUSES" comes before the clauses, and their number
 * and literals must agree with it.
 */
Cnf parse(const char* fileName)
{
  std::FILE* f = std::fopen(fileName, "rb");
  if (f == nullptr) fail(std::string("cannot open ") + fileName);
  std::string text;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  size_t nul = text.find('\0');
  if (nul != std::string::npos)
  {
    fail("a NUL byte at offset " + std::to_string(nul));
  }

  Cnf cnf;
  bool header = false;
  bool open = false;
  int64_t done = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end)
  {
    while (p < end && isBlank(*p)) p++;
    if (p == end) break;
    if (*p == 'c')
    {
      while (p < end && *p != '\n') p++;
      continue;
    }
    if (*p == '%') break;
    if (*p == 'p')
    {
      if (header) fail("a second header line");
      if (end - p < 6 || std::strncmp(p, "p cnf", 5) != 0 || !isBlank(p[5]))
      {
        fail("malformed header line (expected \"p cnf VARS CLAUSES\")");
      }
      p += 5;
      while (p < end && (*p == ' ' || *p == '\t')) p++;
      cnf.vars = readNumber(p, end, "the variable count");
      while (p < end && (*p == ' ' || *p == '\t')) p++;
      cnf.clauses = readNumber(p, end, "the clause count");
      if (cnf.vars < 0 || cnf.vars > kMaxVars || cnf.clauses < 0)
      {
        fail("malformed header line (counts out of range)");
      }
      header = true;
      continue;
    }
    if (!header) fail("clauses before the header line");
    int64_t lit = readNumber(p, end, "a literal");
    if (lit > cnf.vars || -lit > cnf.vars)
    {
      fail("literal " + std::to_string(lit) + " beyond the header's " +
           std::to_string(cnf.vars) + " variables");
    }
    cnf.lits.push_back(int32_t(lit));
    open = lit != 0;
    if (!open) done++;
  }
  if (!header) fail("no header line");
  if (open)
  {
    cnf.lits.push_back(0);
    done++;
  }
  if (done != cnf.clauses)
  {
    fail("clause count: the header declares " + std::to_string(cnf.clauses) +
         ", the file has " + std::to_string(done));
  }
  return cnf;
}

/** Reads the file, solves, prints; the exit status of the program. */
int run(int argc, char** argv)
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
  // Core variables only for the DIMACS variables that the clauses use, in
  // order of first use: the header may declare many more.
  std::unordered_map<int32_t, VarId> vars;
  auto varOf = [&](int32_t v)
  {
    auto it = vars.find(v);
    if (it != vars.end()) return it->second;
    VarId x = solver->createVar(true, true, false, true);
    vars.emplace(v, x);
    return x;
  };
  vec<Lit> lits;
  bool ok = true;
  for (int32_t l : cnf.lits)
  {
    if (l != 0)
    {
      lits.push(mkLit(varOf(l < 0 ? -l : l), l < 0));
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
      // Variables that no clause uses are printed false.
      std::string line = "v";
      for (int64_t v = 1; v <= cnf.vars; v++)
      {
        auto it = vars.find(int32_t(v));
        bool value = it != vars.end() && solver->lastModel[it->second] == TB_TRUE;
        line += (value ? " " : " -") + std::to_string(v);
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

}  // namespace

int main(int argc, char** argv)
{
  // No exception leaves the program: each ends in a message and status 1.
  try
  {
    return run(argc, argv);
  }
  catch (const InputError& e)
  {
    std::fprintf(stderr, "sat_dimacs: %s\n", e.d_message.c_str());
  }
  catch (const std::bad_alloc&)
  {
    std::fprintf(stderr, "sat_dimacs: out of memory\n");
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "sat_dimacs: %s\n", e.what());
  }
  return 1;
}
