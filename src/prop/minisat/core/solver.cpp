/*
 * The SAT core's state: construction, variables, assignment, watching,
 * two-watched-literal propagation, backtracking with phase saving, root-level
 * simplification and compaction of the clause arena.
 */
#include "prop/minisat/core/solver.h"

#include <cmath>

#include "context/context.h"

namespace quzo::internal::Minisat
{


Solver::Solver(const CoreOptions& options, prop::SatTheoryInterface* proxy,
               context::Context* satContext, bool incremental)
    : d_options(options),
      d_proxy(proxy),
      d_satContext(satContext),
      incrementalMode(incremental),
      varDecay(options.varDecay),
      claDecay(options.clauseDecay),
      rndFreq(options.randomFreq),
      rndSeed(double(options.defaultSeed)),
      luby(options.lubyRestarts),
      minimisation(options.conflictMinimisation),
      phaseSaving(options.phaseSaving),
      rndInit(options.randomInitialActivity),
      gcFrac(options.garbageFraction),
      rfirst(double(options.restartIntBase)),
      rinc(options.restartIntInc),
      watchLists(WatchDeleted{arena}),
      decisionHeap(VarOrderLt{varActivity}),
      removeSatisfiedClauses(!incremental)
{
  arena.grow(1u << 20);
  constTrueVar = createVar(true, false, false, false);
  constFalseVar = createVar(false, false, false, false);
  assignLiteral(mkLit(constTrueVar), CREF_NONE);
  assignLiteral(mkLit(constFalseVar, true), CREF_NONE);
}

Solver::~Solver() {}

VarId Solver::createVar(bool negative, bool decision, bool isTheoryAtom,
                        bool /* canErase */)
{
  VarId v = nVars();
  watchLists.init(mkLit(v, true));
  varValue.push(TB_UNDEF);
  varInfo.push(VarInfo{CREF_NONE, -1, -1, assertionDepth, -1});
  varActivity.push(rndInit ? randomStep() * 0.00001 : 0);
  seenMark.push(0);
  polarityPref.push(negative ? 1 : 0);
  decisionFlag.push(0);
  theoryAtom.push(isTheoryAtom ? 1 : 0);
  trail.reserve(v + 1);
  setDecisionFlag(v, decision);
  return v;
}

void Solver::setDecisionFlag(VarId v, bool b)
{
  if (b && !decisionFlag[v])
    decisionVarCount++;
  else if (!b && decisionFlag[v])
    decisionVarCount--;
  decisionFlag[v] = b;
  requeueVar(v);
}

void Solver::requeueVar(VarId v)
{
  if (!decisionHeap.inHeap(v) && decisionFlag[v]) decisionHeap.insert(v);
}

void Solver::rebuildDecisionHeap()
{
  vec<int> vs;
  for (VarId v = 0; v < nVars(); v++)
  {
    if (decisionFlag[v] && isUndef(varValue[v])) vs.push(v);
  }
  decisionHeap.build(vs);
}

void Solver::openDecisionLevel()
{
  levelStarts.push(trail.size());
  d_satContext->push();
}

void Solver::watchClause(CRef cr)
{
  const ArenaClause& c = arena[cr];
  Assert(c.size() > 1) << "watching a clause of " << c.size() << " literals";
  watchLists.list(neg(c[0])).push(WatchEntry{cr, c[1]});
  watchLists.list(neg(c[1])).push(WatchEntry{cr, c[0]});
  (c.removable() ? learntsLiterals : clausesLiterals) += c.size();
}

void Solver::unwatchClause(CRef cr, bool strict)
{
  const ArenaClause& c = arena[cr];
  if (strict)
  {
    for (int k = 0; k < 2; k++)
    {
      vec<WatchEntry>& ws = watchLists.list(neg(c[k]));
      int i = 0;
      while (i < ws.size() && ws[i].clause != cr) i++;
      Assert(i < ws.size()) << "clause not in its watch list";
      for (; i + 1 < ws.size(); i++) ws[i] = ws[i + 1];
      ws.pop();
    }
  }
  else
  {
    watchLists.smudge(neg(c[0]));
    watchLists.smudge(neg(c[1]));
  }
  (c.removable() ? learntsLiterals : clausesLiterals) -= c.size();
}

bool Solver::isSatisfiedClause(CRef cr) const
{
  const ArenaClause& c = arena[cr];
  for (int i = 0; i < c.size(); i++)
  {
    if (isTrue(c[i])) return true;
  }
  return false;
}

bool Solver::isActiveReason(CRef cr) const
{
  const ArenaClause& c = arena[cr];
  Lit first = c[0];
  CRef r = varInfo[var(first)].reasonRef;
  return isTrue(first) && r != CREF_NONE && r != CREF_LAZY && r == cr;
}

void Solver::deleteClause(CRef cr)
{
  unwatchClause(cr, false);
  ArenaClause& c = arena[cr];
  if (isActiveReason(cr)) varInfo[var(c[0])].reasonRef = CREF_NONE;
  c.setMark(1);
  arena.free(cr);
}

void Solver::dropSatisfied(vec<CRef>& clauses)
{
  int i, j;
  for (i = j = 0; i < clauses.size(); i++)
  {
    if (isSatisfiedClause(clauses[i]))
      deleteClause(clauses[i]);
    else
      clauses[j++] = clauses[i];
  }
  clauses.shrink(i - j);
}

CRef Solver::propagateClauses()
{
  watchLists.cleanAll();
  CRef conflict = CREF_NONE;
  int64_t count = 0;
  while (propagationHead < trail.size())
  {
    Lit p = trail[propagationHead++];
    Lit f = neg(p);
    count++;
    vec<WatchEntry>& ws = watchLists.list(p);
    WatchEntry* i = ws.data();
    WatchEntry* j = i;
    WatchEntry* const end = i + ws.size();
    while (i != end)
    {
      // A true blocker satisfies the clause without reading it.
      Lit blocker = i->blockingLit;
      if (valueLit(blocker) == TB_TRUE)
      {
        *j++ = *i++;
        continue;
      }
      CRef cr = i->clause;
      ArenaClause& c = arena[cr];
      Lit* lits = c.lits();
      // Make sure the false literal is lits[1].
      if (lits[0] == f)
      {
        lits[0] = lits[1];
        lits[1] = f;
      }
      i++;
      Lit first = lits[0];
      WatchEntry w{cr, first};
      if (first != blocker && valueLit(first) == TB_TRUE)
      {
        *j++ = w;
        continue;
      }
      // Look for a new literal to watch.
      int n = c.size();
      bool found = false;
      for (int k = 2; k < n; k++)
      {
        if (valueLit(lits[k]) != TB_FALSE)
        {
          lits[1] = lits[k];
          lits[k] = f;
          watchLists.list(neg(lits[1])).push(w);
          found = true;
          break;
        }
      }
      if (found) continue;
      // The clause is unit or conflicting.
      *j++ = w;
      if (valueLit(first) == TB_FALSE)
      {
        conflict = cr;
        propagationHead = trail.size();
        while (i != end) *j++ = *i++;
      }
      else
      {
        assignLiteral(first, cr);
      }
    }
    ws.shrink(int(i - j));
  }
  propagations += count;
  propagationsUntilSimplify -= count;
  return conflict;
}

void Solver::backtrackTo(int level)
{
  if (decisionLevel() <= level) return;
  for (int k = decisionLevel() - level; k > 0; k--) d_satContext->pop();
  int lastStart = levelStarts.last();
  int stop = levelStarts[level];
  for (int c = trail.size() - 1; c >= stop; c--)
  {
    Lit p = trail[c];
    VarId x = var(p);
    varValue[x] = TB_UNDEF;
    varInfo[x].trailPos = -1;
    if ((phaseSaving == PhaseSaving::FULL ||
         (phaseSaving == PhaseSaving::LIMITED && c > lastStart)) &&
        !(polarityPref[x] & 2))
    {
      polarityPref[x] = char(sign(p) | 4);
    }
    requeueVar(x);
  }
  propagationHead = stop;
  trail.shrink(trail.size() - stop);
  levelStarts.shrink(levelStarts.size() - level);
  d_proxy->notifyBacktrack();
}

bool Solver::simplifyAtRoot()
{
  Assert(decisionLevel() == 0) << "root simplification above level 0";
  if (!okFlag || propagateAll(BOOLEAN_ONLY) != CREF_NONE)
  {
    okFlag = false;
    return false;
  }
  if (trail.size() == lastSimplifyTrailSize || propagationsUntilSimplify > 0)
  {
    return true;
  }
  dropSatisfied(removableClauses);
  if (removeSatisfiedClauses) dropSatisfied(permanentClauses);
  compactIfWasteful(gcFrac);
  rebuildDecisionHeap();
  lastSimplifyTrailSize = trail.size();
  propagationsUntilSimplify = int64_t(clausesLiterals + learntsLiterals);
  return true;
}

void Solver::compactIfWasteful(double fraction)
{
  if (arena.wastedWords() > arena.size() * fraction) compactArena();
}

void Solver::compactArena()
{
  ClauseArena to;
  to.grow(arena.size() - arena.wastedWords());
  moveAllClauses(to);
  if (verbosity >= 2)
  {
    std::printf(
        "|  Garbage collection:   %12d bytes => %12d bytes             |\n",
        int(arena.size() * 4), int(to.size() * 4));
  }
  to.moveTo(arena);
}

void Solver::moveAllClauses(ClauseArena& to)
{
  watchLists.cleanAll();
  for (VarId v = 0; v < nVars(); v++)
  {
    for (int s = 0; s < 2; s++)
    {
      vec<WatchEntry>& ws = watchLists.list(mkLit(v, s));
      for (int j = 0; j < ws.size(); j++) arena.move(ws[j].clause, to);
    }
  }
  for (int i = 0; i < trail.size(); i++)
  {
    VarId v = var(trail[i]);
    CRef& r = varInfo[v].reasonRef;
    if (r != CREF_NONE && r != CREF_LAZY &&
        (arena[r].moved() || isActiveReason(r)))
    {
      arena.move(r, to);
    }
  }
  for (int i = 0; i < removableClauses.size(); i++)
  {
    arena.move(removableClauses[i], to);
  }
  for (int i = 0; i < permanentClauses.size(); i++)
  {
    arena.move(permanentClauses[i], to);
  }
}

double Solver::randomStep()
{
  rndSeed *= 1389796;
  int q = int(rndSeed / 2147483647);
  rndSeed -= q * 2147483647.0;
  return rndSeed / 2147483647;
}

}  // namespace quzo::internal::Minisat
