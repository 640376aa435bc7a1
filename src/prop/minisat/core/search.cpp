/*
 * The CDCL(T) search of the SAT core: propagation interleaved with theory
 * checks, theory propagations with lazily built explanations, decisions,
 * conflicts and learned clauses, Luby restarts, the final full-effort check,
 * the restart loop, and the DIMACS dump.
 */
#include <climits>
#include <cmath>
#include <cstdio>

#include "prop/minisat/core/solver.h"
#include "prop/minisat/core/sort.h"
#include "support/exception.h"
#include "support/flag_scope.h"

namespace quzo::internal::Minisat
{

namespace
{

const char* const kRule =
    "=========================================================================="
    "=====\n";

}  // namespace

CRef Solver::propagateAll(PropagationMode mode)
{
  theoryRecheck = false;
  FlagScope busy(solverBusy);
  if (pendingLemmas.size() > 0)
  {
    CRef c = flushPendingLemmas();
    if (c != CREF_NONE) return c;
  }
  if (mode == FULL_CHECK)
  {
    d_proxy->theoryCheck(prop::EFFORT_FULL);
    takeTheoryPropagations();
    if (pendingLemmas.size() > 0)
    {
      theoryRecheck = true;
      return flushPendingLemmas();
    }
    theoryRecheck = d_proxy->needsTheoryCheck();
    return CREF_NONE;
  }
  do
  {
    CRef c = propagateClauses();
    if (c == CREF_NONE && mode != BOOLEAN_ONLY)
    {
      d_proxy->theoryCheck(prop::EFFORT_STANDARD);
      takeTheoryPropagations();
      if (pendingLemmas.size() > 0) c = flushPendingLemmas();
    }
    else if (pendingLemmas.size() > 0)
    {
      int d = decisionLevel();
      CRef e = flushPendingLemmas();
      if (e != CREF_NONE)
        c = e;
      else if (decisionLevel() < d)
        c = CREF_NONE;
    }
    if (c != CREF_NONE) return c;
  } while (propagationHead < trail.size());
  return CREF_NONE;
}

void Solver::takeTheoryPropagations()
{
  propagationScratch.clear();
  d_proxy->theoryPropagate(propagationScratch);
  for (prop::SatLiteral sl : propagationScratch)
  {
    Lit p = toLit(sl);
    TriBool val = valueLit(p);
    if (isUndef(val))
    {
      assignLiteral(p, CREF_LAZY);
    }
    else if (val == TB_FALSE)
    {
      // A propagation against the assignment: its explanation clause is
      // conflicting; it is queued as a lemma and flushed by the caller.
      explanationScratch.clear();
      d_proxy->explainPropagatedLiteral(sl, explanationScratch);
      clauseScratch.clear();
      for (prop::SatLiteral e : explanationScratch)
        clauseScratch.push(toLit(e));
      ClauseId id = CLAUSE_ID_NONE;
      insertClause(clauseScratch, true, id);
    }
  }
}

CRef Solver::reasonOf(VarId v)
{
  CRef r = varInfo[v].reasonRef;
  if (r != CREF_LAZY) return r;

  Lit l = mkLit(v, varValue[v] == TB_FALSE);
  Assert(isTrue(l)) << "lazy reason of an unassigned variable";
  explanationScratch.clear();
  d_proxy->explainPropagatedLiteral(toSatLiteral(l), explanationScratch);
  vec<Lit>& expl = explanationLits;
  expl.clear();
  for (prop::SatLiteral e : explanationScratch) expl.push(toLit(e));
  sortByLemmaOrder(expl);
  Assert(expl.size() > 0 && expl[0] == l)
      << "an explanation must start with the propagated literal";

  int level;
  if (keepAtAssertionLevel())
  {
    level = assertionDepth;
  }
  else
  {
    level = 0;
    int i, j;
    for (i = j = 0; i < expl.size(); i++)
    {
      int created = varInfo[var(expl[i])].createdAtLevel;
      if (created > level) level = created;
      if (j == 0 || expl[i] != expl[j - 1]) expl[j++] = expl[i];
    }
    expl.shrink(i - j);
  }
  // Watching needs two literals: pad a lone literal with the constant false
  // literal, which is false at the root.
  if (expl.size() == 1) expl.push(mkLit(constTrueVar, true));

  CRef cr = arena.alloc(level, expl, true);
  varInfo[v].reasonRef = cr;
  removableClauses.push(cr);
  watchClause(cr);
  return cr;
}

Lit Solver::chooseDecision()
{
  // Requests of the theories and the decision engine come first.
  for (;;)
  {
    bool requirePhase = false;
    bool stopSearch = false;
    Lit l = toLit(d_proxy->getNextDecisionRequest(requirePhase, stopSearch));
    if (stopSearch) return LIT_NONE;
    if (l == LIT_NONE) break;
    Assert(var(l) < nVars()) << "decision request for an unknown variable";
    char pref = polarityPref[var(l)];
    if (!requirePhase && (pref & 2)) l = mkLit(var(l), pref & 1);
    if (isUndef(valueLit(l)))
    {
      decisions++;
      return l;
    }
  }

  VarId next = VAR_NONE;
  if (randomStep() < rndFreq && !decisionHeap.empty())
  {
    next = decisionHeap[int(randomStep() * decisionHeap.size())];
    if (next < nVars() && isUndef(varValue[next]) && decisionFlag[next])
    {
      rndDecisions++;
    }
  }
  while (next == VAR_NONE || next >= nVars() || !isUndef(varValue[next]) ||
         !decisionFlag[next])
  {
    if (decisionHeap.empty()) return LIT_NONE;
    next = decisionHeap.removeMin();
  }
  decisions++;
  // A theory atom with neither a required nor a saved phase takes the value
  // its theory's current model gives it, when the theory has one: that
  // decision adds a fact the model already satisfies.
  if (theoryAtom[next] && !(polarityPref[next] & 6))
  {
    int p = d_proxy->preferredPhase(toSatLiteral(mkLit(next)).getSatVariable());
    if (p >= 0) return mkLit(next, p == 0);
  }
  return mkLit(next, polarityPref[next] & 1);
}

TriBool Solver::searchUntilRestart(int restartConflicts)
{
  starts++;
  int conflictCount = 0;
  vec<Lit>& learned = learnedScratch;

  CRef c = propagateAll(STANDARD_CHECK);
  for (;;)
  {
    // Conflicts: learn, backtrack, assert, propagate.
    while (c != CREF_NONE)
    {
      conflicts++;
      conflictCount++;
      if (decisionLevel() == 0) return TB_FALSE;
      int backtrackLevel = 0;
      int level = analyze(c, learned, backtrackLevel);
      backtrackTo(backtrackLevel);
      if (learned.size() == 1)
      {
        assignLiteral(learned[0], CREF_NONE);
        prop::SatClause unit{toSatLiteral(learned[0])};
        d_proxy->notifySatClause(unit);
      }
      else
      {
        CRef cr = arena.alloc(keepAtAssertionLevel() ? assertionDepth : level,
                              learned, true);
        explanationScratch.clear();
        for (Lit q : learned) explanationScratch.push_back(toSatLiteral(q));
        d_proxy->notifySatClause(explanationScratch);
        removableClauses.push(cr);
        watchClause(cr);
        raiseClauseActivity(cr);
        assignLiteral(learned[0], cr);
      }
      decayActivities();
      if (--learntAdjustCountdown == 0)
      {
        learntAdjustConflicts *= learntAdjustGrowth;
        learntAdjustCountdown = int(learntAdjustConflicts);
        removableLimit *= learntLimitGrowth;
        if (verbosity >= 1) printProgressLine();
      }
      c = propagateAll(STANDARD_CHECK);
    }

    if (restartConflicts >= 0 && conflictCount >= restartConflicts) break;

    // Decision rounds until a decision is made or a conflict found.
    bool decided = false;
    while (!decided && c == CREF_NONE)
    {
      d_proxy->spendResource(Resource::SatConflictStep);
      if (searchBudgetExhausted()) goto restart;
      if (decisionLevel() == 0 && !simplifyAtRoot()) return TB_FALSE;
      if (removableLimit <= removableClauses.size() - trail.size())
      {
        pruneLearnts();
      }

      Lit next = LIT_NONE;
      while (decisionLevel() < assumptionLits.size())
      {
        Lit a = assumptionLits[decisionLevel()];
        if (a == LIT_NONE) break;
        if (isTrue(a))
        {
          openDecisionLevel();
        }
        else if (isFalse(a))
        {
          collectFailedAssumptions(neg(a), finalConflict);
          return TB_FALSE;
        }
        else
        {
          next = a;
          break;
        }
      }
      if (next == LIT_NONE) next = chooseDecision();
      if (next != LIT_NONE)
      {
        openDecisionLevel();
        assignLiteral(next, CREF_NONE);
        c = propagateAll(STANDARD_CHECK);
        decided = true;
        break;
      }

      // No decision left: the final full-effort check.
      for (;;)
      {
        c = propagateAll(FULL_CHECK);
        if (c != CREF_NONE) break;
        bool complete =
            (decisionLevel() >= assumptionLits.size() &&
             d_proxy->isDecisionSearchDone()) ||
            (decisionHeap.empty() && propagationHead == trail.size());
        if (!complete) break;
        if (!theoryRecheck) return TB_TRUE;
      }
      if (c == CREF_NONE) c = propagateAll(STANDARD_CHECK);
    }
  }

restart:
  progressEstimateValue = estimateProgress();
  if (decisionLevel() > 0) backtrackTo(0);
  d_proxy->notifyRestart();
  return TB_UNDEF;
}

/* The restart sequence of Luby, Sinclair and Zuckerman ("Optimal speedup of
 * Las Vegas algorithms", Information Processing Letters 47, 1993): 1 1 2 1 1
 * 2 4 1 1 2 ..., here as powers of y. */
double Solver::lubyValue(double y, int x)
{
  int size = 1;
  int seq = 0;
  while (size < x + 1)
  {
    seq++;
    size = 2 * size + 1;
  }
  while (size - 1 != x)
  {
    size = (size - 1) >> 1;
    seq--;
    x = x % size;
  }
  return std::pow(y, seq);
}

TriBool Solver::solveWithRestarts()
{
  FlagScope busy(solverBusy);
  lastModel.clear();
  finalConflict.clear();
  if (!okFlag) return TB_FALSE;
  // Assumptions are decided at levels 1, 2, ...: start from the root.
  if (decisionLevel() > 0) backtrackTo(0);

  solveCalls++;
  removableLimit = permanentClauses.size() * learntLimitFactor;
  learntAdjustConflicts = learntAdjustFirst;
  learntAdjustCountdown = learntAdjustFirst;

  if (verbosity >= 1)
  {
    std::printf(
        "============================[ Search Statistics "
        "]==============================\n");
    std::printf(
        "| Conflicts |          ORIGINAL         |          LEARNT          | "
        "Progress |\n");
    std::printf(
        "|           |    Vars  Clauses Literals |    Limit  Clauses Lit/Cl | "
        "         |\n");
    std::printf("%s", kRule);
  }

  TriBool status = TB_UNDEF;
  for (int k = 0;; k++)
  {
    double base = luby ? lubyValue(rinc, k) : std::pow(rinc, k);
    double budget = rfirst * base;
    status = searchUntilRestart(budget >= INT_MAX ? INT_MAX : int(budget));
    d_proxy->spendResource(Resource::SatConflictStep);
    if (searchBudgetExhausted() || status != TB_UNDEF) break;
  }
  d_proxy->spendResource(Resource::SatConflictStep);
  if (verbosity >= 1) std::printf("%s", kRule);
  if (searchBudgetExhausted()) return TB_UNDEF;

  if (status == TB_TRUE)
  {
    lastModel.growTo(nVars());
    for (VarId v = 0; v < nVars(); v++) lastModel[v] = varValue[v];
  }
  else if (status == TB_FALSE && finalConflict.size() == 0)
  {
    okFlag = false;
  }
  return status;
}

double Solver::estimateProgress() const
{
  double progress = 0;
  double f = 1.0 / nVars();
  for (int i = 0; i <= decisionLevel(); i++)
  {
    int beg = i == 0 ? 0 : levelStarts[i - 1];
    int end = i == decisionLevel() ? trail.size() : levelStarts[i];
    progress += std::pow(f, i) * (end - beg);
  }
  return progress / nVars();
}

void Solver::printProgressLine()
{
  int nLearnts = removableClauses.size();
  std::printf("| %9d | %7d %8d %8d | %8d %8d %6.0f | %6.3f %% |\n",
              int(conflicts), int(decisionVarCount) - rootAssignments(),
              permanentClauses.size(), int(clausesLiterals),
              int(removableLimit), nLearnts,
              nLearnts == 0 ? 0.0 : double(learntsLiterals) / nLearnts,
              estimateProgress() * 100);
}

void Solver::writeDimacs(std::FILE* out)
{
  if (!okFlag)
  {
    std::fprintf(out, "p cnf 1 2\n1 0\n-1 0\n");
    return;
  }
  // Variables are numbered from 1 in order of first use.
  vec<int> number(nVars(), -1);
  int numbered = 0;
  int count = 0;
  for (int i = 0; i < permanentClauses.size(); i++)
  {
    CRef cr = permanentClauses[i];
    if (isSatisfiedClause(cr)) continue;
    count++;
    const ArenaClause& c = arena[cr];
    for (int j = 0; j < c.size(); j++)
    {
      if (!isFalse(c[j]) && number[var(c[j])] < 0)
      {
        number[var(c[j])] = ++numbered;
      }
    }
  }
  for (int i = 0; i < assumptionLits.size(); i++)
  {
    VarId v = var(assumptionLits[i]);
    if (number[v] < 0) number[v] = ++numbered;
  }
  count += assumptionLits.size();

  std::fprintf(out, "p cnf %d %d\n", numbered, count);
  for (int i = 0; i < assumptionLits.size(); i++)
  {
    Lit a = assumptionLits[i];
    std::fprintf(out, "%s%d 0\n", sign(a) ? "-" : "", number[var(a)]);
  }
  for (int i = 0; i < permanentClauses.size(); i++)
  {
    CRef cr = permanentClauses[i];
    if (isSatisfiedClause(cr)) continue;
    const ArenaClause& c = arena[cr];
    for (int j = 0; j < c.size(); j++)
    {
      if (!isFalse(c[j]))
      {
        std::fprintf(out, "%s%d ", sign(c[j]) ? "-" : "", number[var(c[j])]);
      }
    }
    std::fprintf(out, "0\n");
  }
  if (verbosity > 0)
  {
    std::printf("Wrote %d clauses with %d variables.\n", count, numbered);
  }
}

void Solver::writeDimacs(const char* fileName)
{
  std::FILE* f = std::fopen(fileName, "w");
  if (f == nullptr)
  {
    throw Exception(std::string("could not open file ") + fileName);
  }
  writeDimacs(f);
  std::fclose(f);
}

std::vector<VarId> Solver::decisionHeapVariables() const
{
  std::vector<VarId> vs;
  for (int i = 0; i < decisionHeap.size(); i++) vs.push_back(decisionHeap[i]);
  return vs;
}

void Solver::applySearchOptions(const CoreOptions& options)
{
  verbosity = options.verbosity > 0 ? 1 : -1;
  rndFreq = options.randomFreq;
  // The generator works modulo 2^31 - 1; reducing the seed first gives the
  // same sequence without overflowing its arithmetic.
  if (options.satRandomSeed % 2147483647 != 0)
  {
    rndSeed = double(options.satRandomSeed % 2147483647);
  }
  varDecay = options.varDecay;
  claDecay = options.clauseDecay;
  rfirst = double(options.restartIntBase);
  rinc = options.restartIntInc;
  luby = options.lubyRestarts;
  phaseSaving = options.phaseSaving;
}

}  // namespace quzo::internal::Minisat
