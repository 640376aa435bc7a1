/* The MiniSat back end of the CDCL(T) search. */
#include "prop/minisat/minisat.h"

#include <ostream>

#include "options/options.h"
#include "prop/cnf_stream.h"
#include "prop/theory_proxy.h"
#include "smt/env.h"
#include "util/statistics_registry.h"

namespace quzo::internal::prop
{

namespace
{
const char* const s_statNames[9] = {
    "sat::starts",           "sat::decisions",    "sat::rnd_decisions",
    "sat::propagations",     "sat::conflicts",    "sat::clauses_literals",
    "sat::learnts_literals", "sat::max_literals", "sat::tot_literals"};
}  // namespace

MinisatSatSolver::MinisatSatSolver(Env& env, StatisticsRegistry& registry)
    : EnvObj(env), d_context(env.getContext())
{
  for (size_t i = 0; i < d_statistics.size(); ++i)
  {
    d_statistics[i] = registry.registerReference<uint64_t>(s_statNames[i]);
  }
}

MinisatSatSolver::~MinisatSatSolver()
{
  // The statistics keep their last values after the core is gone.
  for (auto& s : d_statistics)
  {
    s.reset();
  }
  d_core.reset();
}

Minisat::Lit MinisatSatSolver::toMinisatLit(SatLiteral l)
{
  if (l.isNull())
  {
    return Minisat::LIT_NONE;
  }
  return static_cast<Minisat::Lit>(l.toInt());
}

SatLiteral MinisatSatSolver::toSatLiteral(Minisat::Lit l)
{
  if (l == Minisat::LIT_NONE)
  {
    return undefSatLiteral;
  }
  return SatLiteral(toSatVariable(Minisat::var(l)), Minisat::sign(l));
}

SatVariable MinisatSatSolver::toSatVariable(Minisat::VarId v)
{
  return static_cast<SatVariable>(static_cast<int64_t>(v));
}

SatValue MinisatSatSolver::toSatValue(Minisat::TriBool b)
{
  if (b & 2)
  {
    return SAT_VALUE_UNKNOWN;
  }
  return b == Minisat::TB_TRUE ? SAT_VALUE_TRUE : SAT_VALUE_FALSE;
}

Minisat::TriBool MinisatSatSolver::toMinisatValue(SatValue v)
{
  switch (v)
  {
    case SAT_VALUE_TRUE:
      return Minisat::TB_TRUE;
    case SAT_VALUE_FALSE:
      return Minisat::TB_FALSE;
    case SAT_VALUE_UNKNOWN:
      return Minisat::TB_UNDEF;
  }
  return Minisat::TB_UNDEF;
}

void MinisatSatSolver::toMinisatClause(const SatClause& clause,
                                       Minisat::vec<Minisat::Lit>& out)
{
  for (SatLiteral l : clause)
  {
    out.push(toMinisatLit(l));
  }
}

Minisat::SimpSolver& MinisatSatSolver::core() const
{
  Assert(d_core != nullptr) << "the SAT back end is used before initialize";
  return *d_core;
}

Minisat::CoreOptions MinisatSatSolver::coreOptions() const
{
  return Minisat::CoreOptions(options());
}

void MinisatSatSolver::initialize(SatTheoryInterface* proxy, PropPfManager*)
{
  if (options().decision.decision != options::DecisionMode::INTERNAL)
  {
    verbose(1) << "minisat: Incremental solving is forced on (to avoid "
                  "variable elimination)"
               << " unless using internal decision strategy." << std::endl;
  }
  Minisat::CoreOptions co = coreOptions();
  d_proxy = proxy;
  d_core = std::make_unique<Minisat::SimpSolver>(co, proxy, d_context,
                                                 co.incremental);
  Minisat::Solver& s = *d_core;
  const uint64_t* counters[9] = {
      &s.starts,          &s.decisions,   &s.rndDecisions,
      &s.propagations,    &s.conflicts,   &s.clausesLiterals,
      &s.learntsLiterals, &s.maxLiterals, &s.totLiterals};
  for (size_t i = 0; i < d_statistics.size(); ++i)
  {
    d_statistics[i].set(*counters[i]);
  }
}

ClauseId MinisatSatSolver::addClause(SatClause& clause, bool removable)
{
  if (!ok())
  {
    return CLAUSE_ID_DROPPED;
  }
  Minisat::SimpSolver& s = core();
  Minisat::vec<Minisat::Lit> lits;
  toMinisatClause(clause, lits);
  ClauseId id = CLAUSE_ID_NONE;
  s.insertClause(lits, removable, id);
  return id;
}

ClauseId MinisatSatSolver::addXorClause(SatClause&, bool, bool)
{
  Unreachable() << "Minisat does not support native XOR reasoning";
  return CLAUSE_ID_DROPPED;
}

SatVariable MinisatSatSolver::newVar(bool isTheoryAtom, bool canEliminate)
{
  return toSatVariable(
      core().createVar(true, true, isTheoryAtom, canEliminate));
}

SatVariable MinisatSatSolver::trueVar()
{
  return toSatVariable(core().constTrueVar);
}

SatVariable MinisatSatSolver::falseVar()
{
  return toSatVariable(core().constFalseVar);
}

SatValue MinisatSatSolver::runSolve()
{
  Minisat::SimpSolver& s = core();
  Minisat::TriBool r = s.simplifyAndSolve(true, false);
  s.interruptRequested = false;
  return toSatValue(r);
}

SatValue MinisatSatSolver::solve()
{
  Minisat::SimpSolver& s = core();
  s.applySearchOptions(coreOptions());
  s.conflictLimit = -1;
  s.propagationLimit = -1;
  s.assumptionLits.clear();
  return runSolve();
}

SatValue MinisatSatSolver::solve(unsigned long& limit)
{
  Minisat::SimpSolver& s = core();
  s.applySearchOptions(coreOptions());
  if (limit == 0)
  {
    s.conflictLimit = -1;
    s.propagationLimit = -1;
  }
  else
  {
    s.conflictLimit = static_cast<int64_t>(s.conflicts + limit);
  }
  s.assumptionLits.clear();
  uint64_t conflicts = s.conflicts;
  uint64_t resources = s.resourceCount;
  SatValue r = runSolve();
  limit = (s.conflicts - conflicts) + (s.resourceCount - resources);
  return r;
}

SatValue MinisatSatSolver::solve(const std::vector<SatLiteral>& assumptions)
{
  Minisat::SimpSolver& s = core();
  s.applySearchOptions(coreOptions());
  s.conflictLimit = -1;
  s.propagationLimit = -1;
  d_assumptions.clear();
  s.assumptionLits.clear();
  for (SatLiteral a : assumptions)
  {
    s.assumptionLits.push(toMinisatLit(a));
    d_assumptions.insert(a);
  }
  return runSolve();
}

void MinisatSatSolver::interrupt()
{
  core().interruptRequested = true;
}

SatValue MinisatSatSolver::value(SatLiteral l)
{
  Minisat::TriBool v =
      core().value(static_cast<Minisat::VarId>(l.getSatVariable()));
  if (v & 2)
  {
    return SAT_VALUE_UNKNOWN;
  }
  return v == Minisat::TriBool(l.isNegated()) ? SAT_VALUE_TRUE
                                              : SAT_VALUE_FALSE;
}

SatValue MinisatSatSolver::modelValue(SatLiteral l)
{
  const Minisat::SimpSolver& s = core();
  size_t v = l.getSatVariable();
  if (v >= static_cast<size_t>(s.lastModel.size()) || (s.lastModel[v] & 2))
  {
    return SAT_VALUE_UNKNOWN;
  }
  return s.lastModel[v] == Minisat::TriBool(l.isNegated()) ? SAT_VALUE_TRUE
                                                           : SAT_VALUE_FALSE;
}

unsigned MinisatSatSolver::getAssertionLevel() const
{
  return static_cast<unsigned>(core().assertionDepth);
}

bool MinisatSatSolver::ok() const
{
  return core().okFlag;
}

void MinisatSatSolver::getUnsatAssumptions(std::vector<SatLiteral>& out)
{
  for (Minisat::Lit l : core().finalConflict)
  {
    SatLiteral a = ~toSatLiteral(l);
    if (d_assumptions.count(a) > 0)
    {
      out.push_back(a);
    }
  }
}

void MinisatSatSolver::push()
{
  core().pushUserLevel();
}

void MinisatSatSolver::pop()
{
  core().popUserLevel();
}

void MinisatSatSolver::resetTrail()
{
  core().clearTrail();
}

void MinisatSatSolver::preferPhase(SatLiteral l)
{
  core().polarityPref[static_cast<Minisat::VarId>(l.getSatVariable())] =
      static_cast<char>((l.isNegated() ? 1 : 0) | 2);
}

bool MinisatSatSolver::isDecision(SatVariable v) const
{
  const Minisat::VarInfo& vi = core().varInfo[static_cast<Minisat::VarId>(v)];
  return vi.reasonRef == Minisat::CREF_NONE && vi.assignLevel > 0;
}

bool MinisatSatSolver::isFixed(SatVariable v) const
{
  const Minisat::VarInfo& vi = core().varInfo[static_cast<Minisat::VarId>(v)];
  return vi.assignLevel == 0 && vi.assignUserLevel == 0 &&
         vi.createdAtLevel == 0;
}

std::vector<SatLiteral> MinisatSatSolver::getDecisions() const
{
  std::vector<SatLiteral> out;
  for (Minisat::Lit l : core().trail)
  {
    if (isDecision(toSatVariable(Minisat::var(l))))
    {
      out.push_back(toSatLiteral(l));
    }
  }
  return out;
}

std::vector<Node> MinisatSatSolver::getOrderHeap() const
{
  std::vector<Node> out;
  auto* proxy = dynamic_cast<TheoryProxy*>(d_proxy);
  if (proxy == nullptr || proxy->getCnfStream() == nullptr)
  {
    return out;
  }
  const auto& nodes = proxy->getCnfStream()->getLiteralToNodeMap();
  for (Minisat::VarId v : core().decisionHeapVariables())
  {
    auto it = nodes.find(SatLiteral(toSatVariable(v)));
    if (it != nodes.end())
    {
      out.push_back(it->second);
    }
  }
  return out;
}

}  // namespace quzo::internal::prop
