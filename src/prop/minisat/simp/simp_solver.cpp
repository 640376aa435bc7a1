/*
 * Subsumption, self-subsuming resolution, asymmetric branching and bounded
 * variable elimination over the permanent clauses, before search.
 */
#include "prop/minisat/simp/simp_solver.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "support/exception.h"

namespace quzo::internal::Minisat
{


SimpSolver::SimpSolver(const CoreOptions& options,
                       prop::SatTheoryInterface* proxy,
                       context::Context* satContext, bool incremental)
    : Solver(options, proxy, satContext, incremental),
      simplificationOn(options.simplification && !incremental &&
                       !options.produceUnsatCores),
      growLimit(int(options.eliminationGrowth)),
      resolventLimit(int(options.resolventLimit)),
      subsumptionLimit(int(options.subsumptionLimit)),
      simpGarbageFraction(options.simpGarbageFraction),
      asymmOn(options.asymmetricBranching),
      impliedCheckOn(options.impliedClauseCheck && !options.produceUnsatCores),
      occurrences(OccurrenceDeleted{arena}),
      eliminationHeap(ElimLt{occurrenceCount})
{
  arena.setExtraClauseWord(true);
  Lit none = LIT_NONE;
  unitProbeClause = arena.alloc(0, &none, 1, false);
  removeSatisfiedClauses = false;
  for (VarId v = 0; v < nVars(); v++) initVariable(v, true);
}

SimpSolver::~SimpSolver() {}

void SimpSolver::initVariable(VarId v, bool noElimination)
{
  noElim.push(noElimination ? 1 : 0);
  eliminatedFlag.push(0);
  if (simplificationOn)
  {
    occurrenceCount.push(0);
    occurrenceCount.push(0);
    occurrences.init(v);
    touchedVars.push(0);
    eliminationHeap.insert(v);
  }
}

VarId SimpSolver::createVar(bool negative, bool decision, bool theoryAtom,
                            bool canErase)
{
  VarId v = Solver::createVar(negative, decision, theoryAtom, canErase);
  if (simplificationOn) initVariable(v, !canErase);
  return v;
}

bool SimpSolver::insertClause(vec<Lit>& lits, bool removable, ClauseId& id)
{
  if (eliminatedVarCount > 0)
  {
    for (Lit l : lits)
    {
      if (isEliminated(var(l)))
      {
        throw LogicException(
            "a clause mentions SAT variable " + std::to_string(var(l)) +
            ", which variable elimination has removed; such variables must "
            "be created as not eliminable");
      }
    }
  }
  // The implication test below must not see the decisions of the last model.
  leaveLastModel();
  int n = permanentClauses.size();
  if (impliedCheckOn && isImplied(lits)) return true;
  if (!Solver::insertClause(lits, removable, id)) return false;
  if (simplificationOn && permanentClauses.size() == n + 1)
  {
    CRef cr = permanentClauses.last();
    subsumeQueue.insert(cr);
    const ArenaClause& c = arena[cr];
    for (int i = 0; i < c.size(); i++)
    {
      VarId v = var(c[i]);
      occurrences.list(v).push(cr);
      occurrenceCount[c[i]]++;
      touchedVars[v] = 1;
      touchedCount++;
      if (eliminationHeap.inHeap(v)) eliminationHeap.increase(v);
    }
  }
  return true;
}

void SimpSolver::deleteClause(CRef cr)
{
  if (simplificationOn)
  {
    const ArenaClause& c = arena[cr];
    for (int i = 0; i < c.size(); i++)
    {
      occurrenceCount[c[i]]--;
      updateEliminationHeap(var(c[i]));
      occurrences.smudge(var(c[i]));
    }
  }
  Solver::deleteClause(cr);
}

void SimpSolver::updateEliminationHeap(VarId v)
{
  if (eliminationHeap.inHeap(v) ||
      (!noElim[v] && !eliminatedFlag[v] && isUndef(value(v))))
  {
    eliminationHeap.update(v);
  }
}

void SimpSolver::setNoElim(VarId v, bool b)
{
  noElim[v] = b;
  if (!b && simplificationOn) updateEliminationHeap(v);
}

void SimpSolver::gatherTouched()
{
  if (touchedCount == 0) return;
  for (int i = 0; i < subsumeQueue.size(); i++)
  {
    ArenaClause& c = arena[subsumeQueue[i]];
    if (c.mark() == 0) c.setMark(2);
  }
  for (VarId v = 0; v < touchedVars.size(); v++)
  {
    if (!touchedVars[v]) continue;
    const vec<CRef>& cs = occurrences.lookup(v);
    for (int j = 0; j < cs.size(); j++)
    {
      ArenaClause& c = arena[cs[j]];
      if (c.mark() == 0)
      {
        subsumeQueue.insert(cs[j]);
        c.setMark(2);
      }
    }
    touchedVars[v] = 0;
  }
  for (int i = 0; i < subsumeQueue.size(); i++)
  {
    ArenaClause& c = arena[subsumeQueue[i]];
    if (c.mark() == 2) c.setMark(0);
  }
  touchedCount = 0;
}

Lit SimpSolver::subsumes(CRef cr, CRef dr) const
{
  const ArenaClause& c = arena[cr];
  const ArenaClause& d = arena[dr];
  if (d.size() < c.size() || (c.abstraction() & ~d.abstraction()) != 0)
  {
    return LIT_FAIL;
  }
  Lit r = LIT_NONE;
  for (int i = 0; i < c.size(); i++)
  {
    Lit x = c[i];
    bool found = false;
    for (int j = 0; j < d.size(); j++)
    {
      if (d[j] == x)
      {
        found = true;
        break;
      }
      if (r == LIT_NONE && d[j] == neg(x))
      {
        r = x;
        found = true;
        break;
      }
    }
    if (!found) return LIT_FAIL;
  }
  return r;
}

bool SimpSolver::backwardSubsume(bool verbose)
{
  Assert(decisionLevel() == 0) << "subsumption above level 0";
  int counter = 0;
  int subsumed = 0;
  int removed = 0;
  while (subsumeQueue.size() > 0 || unitCheckPos < trail.size())
  {
    if (interruptRequested)
    {
      subsumeQueue.clear();
      unitCheckPos = trail.size();
      break;
    }
    if (subsumeQueue.size() == 0)
    {
      ArenaClause& u = arena[unitProbeClause];
      u[0] = trail[unitCheckPos++];
      u.computeAbstraction();
      subsumeQueue.insert(unitProbeClause);
    }
    CRef cr = subsumeQueue.peek();
    subsumeQueue.pop();
    if (arena[cr].mark() != 0) continue;
    if (verbose && verbosity >= 2)
    {
      if (counter % 1000 == 0)
      {
        std::printf(
            "subsumption left: %10d (%10d subsumed, %10d deleted literals)\r",
            subsumeQueue.size(), subsumed, removed);
      }
      counter++;
    }
    // Candidates come from the shortest occurrence list of c's variables.
    VarId best = var(arena[cr][0]);
    for (int i = 1; i < arena[cr].size(); i++)
    {
      VarId v = var(arena[cr][i]);
      if (occurrences.list(v).size() < occurrences.list(best).size()) best = v;
    }
    vec<CRef>& cs = occurrences.lookup(best);
    for (int j = 0; j < cs.size() && arena[cr].mark() == 0; j++)
    {
      CRef dr = cs[j];
      const ArenaClause& d = arena[dr];
      if (d.mark() != 0 || dr == cr) continue;
      if (subsumptionLimit != -1 && d.size() >= subsumptionLimit) continue;
      if (d.level() < arena[cr].level()) continue;
      Lit r = subsumes(cr, dr);
      if (r == LIT_NONE)
      {
        subsumed++;
        deleteClause(dr);
      }
      else if (r != LIT_FAIL)
      {
        removed++;
        if (!strengthenOn(dr, neg(r))) return false;
        // d left this list when the literal removed was of this variable.
        if (var(r) == best) j--;
      }
    }
  }
  return true;
}

bool SimpSolver::strengthenOn(CRef cr, Lit l)
{
  Assert(decisionLevel() == 0) << "strengthening above level 0";
  subsumeQueue.insert(cr);
  if (arena[cr].size() == 2)
  {
    deleteClause(cr);
    arena[cr].strengthen(l);
  }
  else
  {
    unwatchClause(cr, true);
    arena[cr].strengthen(l);
    watchClause(cr);
    vec<CRef>& os = occurrences.list(var(l));
    int i = 0;
    while (i < os.size() && os[i] != cr) i++;
    Assert(i < os.size()) << "clause missing from an occurrence list";
    for (; i + 1 < os.size(); i++) os[i] = os[i + 1];
    os.pop();
    occurrenceCount[l]--;
    updateEliminationHeap(var(l));
  }
  if (arena[cr].size() == 1)
  {
    Lit u = arena[cr][0];
    if (isUndef(valueLit(u)))
      assignLiteral(u, CREF_NONE);
    else if (isFalse(u))
      return false;
    return propagateAll(BOOLEAN_ONLY) == CREF_NONE;
  }
  return true;
}

bool SimpSolver::isImplied(const vec<Lit>& lits)
{
  openDecisionLevel();
  for (Lit l : lits)
  {
    if (isTrue(l))
    {
      backtrackTo(0);
      return false;
    }
    if (isUndef(valueLit(l))) assignLiteral(neg(l), CREF_NONE);
  }
  bool implied = propagateAll(BOOLEAN_ONLY) != CREF_NONE;
  backtrackTo(0);
  return implied;
}

bool SimpSolver::asymmBranch(VarId v, CRef cr)
{
  if (arena[cr].mark() != 0 || isSatisfiedClause(cr)) return true;
  openDecisionLevel();
  Lit l = LIT_NONE;
  for (int i = 0; i < arena[cr].size(); i++)
  {
    Lit x = arena[cr][i];
    if (var(x) != v && !isFalse(x))
      assignLiteral(neg(x), CREF_NONE);
    else
      l = x;
  }
  if (propagateAll(BOOLEAN_ONLY) == CREF_NONE)
  {
    backtrackTo(0);
    return true;
  }
  backtrackTo(0);
  asymmRemovedLits++;
  return strengthenOn(cr, l);
}

bool SimpSolver::asymmBranchVar(VarId v)
{
  if (!isUndef(value(v))) return true;
  const vec<CRef>& cs = occurrences.lookup(v);
  if (cs.size() == 0) return true;
  for (int i = 0; i < cs.size(); i++)
  {
    if (!asymmBranch(v, cs[i])) return false;
  }
  return backwardSubsume(false);
}

bool SimpSolver::resolveOn(CRef pr, CRef qr, VarId v, vec<Lit>& out)
{
  mergeCount++;
  out.clear();
  const ArenaClause& p = arena[pr];
  const ArenaClause& q = arena[qr];
  const bool pLonger = p.size() >= q.size();
  const ArenaClause& longer = pLonger ? p : q;
  const ArenaClause& shorter = pLonger ? q : p;
  for (int i = 0; i < shorter.size(); i++)
  {
    Lit x = shorter[i];
    if (var(x) == v) continue;
    bool present = false;
    for (int j = 0; j < longer.size(); j++)
    {
      if (var(longer[j]) == var(x))
      {
        if (longer[j] == neg(x)) return false;
        present = true;
        break;
      }
    }
    if (!present) out.push(x);
  }
  for (int j = 0; j < longer.size(); j++)
  {
    if (var(longer[j]) != v) out.push(longer[j]);
  }
  return true;
}

bool SimpSolver::resolventSize(CRef pr, CRef qr, VarId v, int& size)
{
  mergeCount++;
  const ArenaClause& p = arena[pr];
  const ArenaClause& q = arena[qr];
  const bool pLonger = p.size() >= q.size();
  const ArenaClause& longer = pLonger ? p : q;
  const ArenaClause& shorter = pLonger ? q : p;
  size = longer.size() - 1;
  for (int i = 0; i < shorter.size(); i++)
  {
    Lit x = shorter[i];
    if (var(x) == v) continue;
    bool present = false;
    for (int j = 0; j < longer.size(); j++)
    {
      if (var(longer[j]) == var(x))
      {
        if (longer[j] == neg(x)) return false;
        present = true;
        break;
      }
    }
    if (!present) size++;
  }
  return true;
}

void SimpSolver::storeEliminatedClause(VarId v, CRef cr)
{
  const ArenaClause& c = arena[cr];
  int first = savedElimClauses.size();
  int at = first;
  for (int i = 0; i < c.size(); i++)
  {
    savedElimClauses.push(uint32_t(c[i]));
    if (var(c[i]) == v) at = first + i;
  }
  std::swap(savedElimClauses[first], savedElimClauses[at]);
  savedElimClauses.push(uint32_t(c.size()));
}

bool SimpSolver::distributeVariable(VarId v)
{
  Assert(!eliminatedFlag[v] && isUndef(value(v))) << "eliminating " << v;
  vec<CRef> pos, negs;
  {
    const vec<CRef>& cs = occurrences.lookup(v);
    for (int i = 0; i < cs.size(); i++)
    {
      const ArenaClause& c = arena[cs[i]];
      bool positive = false;
      for (int k = 0; k < c.size(); k++)
      {
        if (c[k] == mkLit(v))
        {
          positive = true;
          break;
        }
      }
      (positive ? pos : negs).push(cs[i]);
    }
  }
  const int listSize = pos.size() + negs.size();

  // Refuse when elimination would add too many or too long clauses.
  int count = 0;
  for (int i = 0; i < pos.size(); i++)
  {
    for (int j = 0; j < negs.size(); j++)
    {
      int size = 0;
      if (!resolventSize(pos[i], negs[j], v, size)) continue;
      count++;
      if (count > listSize + growLimit ||
          (resolventLimit != -1 && size > resolventLimit))
      {
        return true;
      }
    }
  }

  eliminatedFlag[v] = 1;
  setDecisionFlag(v, false);
  eliminatedVarCount++;
  if (negs.size() < pos.size())
  {
    for (int i = 0; i < negs.size(); i++) storeEliminatedClause(v, negs[i]);
    savedElimClauses.push(uint32_t(mkLit(v)));
  }
  else
  {
    for (int i = 0; i < pos.size(); i++) storeEliminatedClause(v, pos[i]);
    savedElimClauses.push(uint32_t(mkLit(v, true)));
  }
  savedElimClauses.push(1);

  for (int i = 0; i < pos.size(); i++) deleteClause(pos[i]);
  for (int i = 0; i < negs.size(); i++) deleteClause(negs[i]);

  // Deleted clauses keep their words until compaction, so they can still be
  // read; insertClause never compacts.
  for (int i = 0; i < pos.size(); i++)
  {
    for (int j = 0; j < negs.size(); j++)
    {
      if (!resolveOn(pos[i], negs[j], v, resolvent)) continue;
      bool removable = arena[pos[i]].removable() && arena[negs[j]].removable();
      ClauseId id = CLAUSE_ID_NONE;
      if (!insertClause(resolvent, removable, id)) return false;
    }
  }

  occurrences.list(v).clear(true);
  if (watchLists.list(mkLit(v)).size() == 0)
  {
    watchLists.list(mkLit(v)).clear(true);
  }
  if (watchLists.list(mkLit(v, true)).size() == 0)
  {
    watchLists.list(mkLit(v, true)).clear(true);
  }
  return backwardSubsume(false);
}

bool SimpSolver::substituteVar(VarId v, Lit x)
{
  if (!okFlag) return false;
  eliminatedFlag[v] = 1;
  setDecisionFlag(v, false);
  // Copy the list: deletions and insertions below change the lists.
  vec<CRef> cs;
  occurrences.lookup(v).copyTo(cs);
  for (int i = 0; i < cs.size(); i++)
  {
    CRef cr = cs[i];
    clauseScratch.clear();
    for (int k = 0; k < arena[cr].size(); k++)
    {
      Lit p = arena[cr][k];
      clauseScratch.push(var(p) == v ? (sign(p) ? neg(x) : x) : p);
    }
    bool removable = arena[cr].removable();
    deleteClause(cr);
    ClauseId id = CLAUSE_ID_NONE;
    if (!Solver::insertClause(clauseScratch, removable, id))
    {
      okFlag = false;
      return false;
    }
  }
  return true;
}

void SimpSolver::removeMarkedClauses()
{
  occurrences.cleanAll();
  int i, j;
  for (i = j = 0; i < permanentClauses.size(); i++)
  {
    if (arena[permanentClauses[i]].mark() == 0)
      permanentClauses[j++] = permanentClauses[i];
  }
  permanentClauses.shrink(i - j);
}

void SimpSolver::turnOffSimplification()
{
  touchedVars.clear(true);
  occurrences.clear(true);
  occurrenceCount.clear(true);
  eliminationHeap.clear(true);
  subsumeQueue.clear(true);
  simplificationOn = false;
  removeSatisfiedClauses = true;
  arena.setExtraClauseWord(false);
  rebuildDecisionHeap();
  compactArena();
}

bool SimpSolver::runSimplification(bool turnOff)
{
  if (!simplifyAtRoot()) return false;
  if (!simplificationOn) return true;

  while (touchedCount > 0 || unitCheckPos < trail.size() ||
         !eliminationHeap.empty())
  {
    gatherTouched();
    if ((subsumeQueue.size() > 0 || unitCheckPos < trail.size()) &&
        !backwardSubsume(true))
    {
      okFlag = false;
      break;
    }
    if (interruptRequested)
    {
      eliminationHeap.clear();
      break;
    }
    bool failed = false;
    for (int cnt = 0; !eliminationHeap.empty(); cnt++)
    {
      VarId v = eliminationHeap.removeMin();
      if (interruptRequested) break;
      if (eliminatedFlag[v] || !isUndef(value(v))) continue;
      if (verbosity >= 2 && cnt % 100 == 0)
      {
        std::printf("elimination left: %10d\r", eliminationHeap.size());
      }
      if (asymmOn)
      {
        char was = noElim[v];
        noElim[v] = 1;
        if (!asymmBranchVar(v))
        {
          failed = true;
          break;
        }
        noElim[v] = was;
      }
      if (d_options.variableElimination && isUndef(value(v)) && !noElim[v] &&
          !distributeVariable(v))
      {
        failed = true;
        break;
      }
      compactIfWasteful(simpGarbageFraction);
    }
    if (failed)
    {
      okFlag = false;
      break;
    }
  }

  if (turnOff)
  {
    turnOffSimplification();
  }
  else
  {
    removeMarkedClauses();
    compactIfWasteful(gcFrac);
  }
  if (verbosity >= 1 && savedElimClauses.size() > 0)
  {
    std::printf(
        "|  Eliminated clauses:     %10.2f Mb                                "
        "      |\n",
        double(savedElimClauses.size()) * 4 / 1048576);
  }
  return okFlag;
}

void SimpSolver::compactArena()
{
  ClauseArena to;
  to.grow(arena.size() - arena.wastedWords());
  removeMarkedClauses();
  to.setExtraClauseWord(arena.extraClauseWord());
  if (simplificationOn)
  {
    for (VarId v = 0; v < occurrences.keys(); v++)
    {
      vec<CRef>& cs = occurrences.list(v);
      for (int j = 0; j < cs.size(); j++) arena.move(cs[j], to);
    }
    for (int i = 0; i < subsumeQueue.size(); i++)
    {
      arena.move(subsumeQueue[i], to);
    }
    arena.move(unitProbeClause, to);
  }
  moveAllClauses(to);
  if (verbosity >= 2)
  {
    std::printf(
        "|  Garbage collection:   %12d bytes => %12d bytes             |\n",
        int(arena.size() * 4), int(to.size() * 4));
  }
  to.moveTo(arena);
}

void SimpSolver::pushUserLevel()
{
  if (simplificationOn)
  {
    turnOffSimplification();
  }
  Solver::pushUserLevel();
}

TriBool SimpSolver::simplifyAndSolve(bool doSimplify, bool turnOff)
{
  if (d_options.dumpDimacs)
  {
    writeDimacs(stdout);
    return TB_UNDEF;
  }
  // Simplification and search both start from the root.
  leaveLastModel();
  for (Lit a : assumptionLits)
  {
    if (a != LIT_NONE && isEliminated(var(a)))
    {
      throw LogicException("an assumption on SAT variable " +
                           std::to_string(var(a)) +
                           ", which variable elimination has removed");
    }
  }
  doSimplify = doSimplify && simplificationOn;
  vec<VarId> frozen;
  TriBool status = TB_TRUE;
  if (doSimplify)
  {
    for (Lit a : assumptionLits)
    {
      if (a == LIT_NONE) continue;
      VarId v = var(a);
      if (!noElim[v])
      {
        noElim[v] = 1;
        frozen.push(v);
      }
    }
    if (!runSimplification(turnOff))
    {
      status = TB_FALSE;
      if (verbosity >= 1)
      {
        std::printf(
            "=============================================================="
            "=================\n");
      }
    }
  }
  if (status == TB_TRUE)
  {
    status = solveWithRestarts();
    if (status == TB_TRUE) completeModel();
  }
  if (doSimplify)
  {
    for (VarId v : frozen) setNoElim(v, false);
  }
  return status;
}

void SimpSolver::completeModel()
{
  int i = savedElimClauses.size() - 1;
  while (i > 0)
  {
    int size = int(savedElimClauses[i--]);
    // The record's literals are at i - size + 1 .. i, the first one being
    // the literal of the eliminated variable.
    int first = i - size + 1;
    bool satisfied = false;
    for (int k = i; k > first; k--)
    {
      Lit x = Lit(savedElimClauses[k]);
      if ((lastModel[var(x)] ^ TriBool(sign(x))) != TB_FALSE)
      {
        satisfied = true;
        break;
      }
    }
    if (!satisfied)
    {
      Lit x = Lit(savedElimClauses[first]);
      lastModel[var(x)] = TriBool(sign(x));
    }
    i = first - 1;
  }
}

}  // namespace quzo::internal::Minisat
