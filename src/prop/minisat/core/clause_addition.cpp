/*
 * Clause addition of the SAT core: clauses and lemmas between solves,
 * lemmas queued while busy and flushed with backtracking, and user levels
 * (push and pop of clauses, variables and root assignments).
 */
#include "context/context.h"
#include "prop/minisat/core/solver.h"
#include "prop/minisat/core/sort.h"

namespace quzo::internal::Minisat
{

bool Solver::lemmaLess(Lit x, Lit y) const
{
  TriBool vx = valueLit(x);
  TriBool vy = valueLit(y);
  bool ux = isUndef(vx);
  bool uy = isUndef(vy);
  // Unassigned literals first, ascending.
  if (ux || uy) return ux && (!uy || x < y);
  // Then true before false; within a value the latest assigned first.
  if (vx == vy) return varInfo[var(x)].trailPos > varInfo[var(y)].trailPos;
  return vx == TB_TRUE;
}

void Solver::sortByLemmaOrder(vec<Lit>& lits)
{
  sort(lits, [this](Lit x, Lit y) { return lemmaLess(x, y); });
}

bool Solver::insertClause(vec<Lit>& lits, bool removable, ClauseId& id)
{
  if (!okFlag) return false;
  // A clause false only under stale decisions would otherwise be taken as
  // false at the root and end the search for good.
  leaveLastModel();
  sort(lits);
  const bool keepFalse = d_options.produceUnsatCores || satProofsOn();
  const bool atAssertionLevel = keepAtAssertionLevel();
  int level = (removable && !atAssertionLevel) ? 0 : assertionDepth;

  Lit p = LIT_NONE;
  int falseCount = 0;
  int i, j;
  for (i = j = 0; i < lits.size(); i++)
  {
    Lit l = lits[i];
    const VarInfo& vi = varInfo[var(l)];
    if (atAssertionLevel)
      level = assertionDepth;
    else if (vi.createdAtLevel > level)
      level = vi.createdAtLevel;
    if (l == neg(p))
    {
      id = CLAUSE_ID_DROPPED;
      return true;
    }
    TriBool val = valueLit(l);
    if (val == TB_TRUE)
    {
      if (vi.assignLevel == 0 && vi.assignUserLevel == 0)
      {
        id = CLAUSE_ID_DROPPED;
        return true;
      }
      if (l != p) lits[j++] = p = l;
    }
    else if (l != p)
    {
      if (isUndef(val))
      {
        lits[j++] = p = l;
      }
      else if (keepFalse || vi.assignLevel != 0 || vi.assignUserLevel != 0)
      {
        lits[j++] = p = l;
        falseCount++;
      }
    }
  }
  lits.shrink(i - j);

  if (solverBusy)
  {
    pendingLemmas.push();
    lits.copyTo(pendingLemmas.last());
    pendingLemmaRemovable.push(removable);
    return true;
  }

  // The empty clause always makes the clause set unsatisfiable, also with
  // unsat cores or proofs on.
  if (lits.size() == 0)
  {
    okFlag = false;
    return false;
  }
  if (falseCount == lits.size() && (!keepFalse || falseCount == 1))
  {
    okFlag = false;
    return false;
  }

  CRef ref = CREF_NONE;
  if (lits.size() > 1)
  {
    sortByLemmaOrder(lits);
    ref = arena.alloc(level, lits, false);
    permanentClauses.push(ref);
    watchClause(ref);
    if (keepFalse && falseCount == lits.size())
    {
      okFlag = false;
      return false;
    }
  }

  if (lits.size() - falseCount == 1 && isUndef(valueLit(lits[0])))
  {
    assignLiteral(lits[0], ref);
    if (lits.size() == 1)
    {
      prop::SatClause unit{toSatLiteral(lits[0])};
      d_proxy->notifySatClause(unit);
    }
    CRef conflict = propagateAll(BOOLEAN_ONLY);
    okFlag = conflict == CREF_NONE;
    return okFlag;
  }
  return true;
}

CRef Solver::flushPendingLemmas()
{
  d_proxy->spendResource(Resource::LemmaStep);
  if (pendingLemmas.size() == 0)
  {
    pendingLemmas.clear(true);
    pendingLemmaRemovable.clear(true);
    return CREF_NONE;
  }

  // Backtrack to the lowest level at which some lemma propagates or
  // conflicts; lemmas added while backtracking are looked at as well.
  int target = decisionLevel();
  CRef conflict = CREF_NONE;
  int i = 0;
  for (;;)
  {
    for (; i < pendingLemmas.size(); i++)
    {
      vec<Lit>& lemma = pendingLemmas[i];
      if (lemma.size() == 0)
      {
        target = 0;
        conflict = CREF_LAZY;
        continue;
      }
      sortByLemmaOrder(lemma);
      int v = 0;
      if (lemma.size() > 1)
      {
        if (!isFalse(lemma[1])) continue;
        v = varInfo[var(lemma[1])].assignLevel;
      }
      if (isTrue(lemma[0]) && varInfo[var(lemma[0])].assignLevel <= v)
      {
        continue;
      }
      if (v < target) target = v;
    }
    if (target >= decisionLevel()) break;
    backtrackTo(target);
  }

  const int backtrackIndex = trail.size();
  for (i = 0; i < pendingLemmas.size(); i++)
  {
    vec<Lit>& lemma = pendingLemmas[i];
    const bool removable = pendingLemmaRemovable[i];
    CRef ref = CREF_NONE;
    if (lemma.size() > 1)
    {
      int level = assertionDepth;
      if (removable && !keepAtAssertionLevel())
      {
        level = 0;
        for (int k = 0; k < lemma.size(); k++)
        {
          int created = varInfo[var(lemma[k])].createdAtLevel;
          if (created > level) level = created;
        }
      }
      ref = arena.alloc(level, lemma, removable);
      (removable ? removableClauses : permanentClauses).push(ref);
      watchClause(ref);
    }
    if (conflict != CREF_NONE || lemma.size() == 0) continue;
    Lit l0 = lemma[0];
    if (isTrue(l0)) continue;
    if (lemma.size() == 1)
    {
      if (isFalse(l0))
        conflict = CREF_LAZY;
      else
        assignLiteral(l0, CREF_NONE);
    }
    else
    {
      Lit l1 = lemma[1];
      if (isFalse(l1) && varInfo[var(l1)].trailPos < backtrackIndex)
      {
        if (isFalse(l0))
          conflict = ref;
        else
          assignLiteral(l0, ref);
      }
    }
  }
  pendingLemmas.clear(true);
  pendingLemmaRemovable.clear(true);
  return conflict;
}

void Solver::pushUserLevel()
{
  leaveLastModel();
  assertionDepth++;
  // A root assignment made inside a user level is undone by its pop, so a
  // clause satisfied at the root may matter again: keep such clauses.
  removeSatisfiedClauses = false;
  userLevelOkStack.push(okFlag);
  userLevelVarCounts.push(nVars());
  d_satContext->push();
}

void Solver::popUserLevel()
{
  Assert(assertionDepth > 0) << "user pop without a push";
  leaveLastModel();
  assertionDepth--;
  while (trail.size() > 0 &&
         varInfo[var(trail.last())].assignUserLevel > assertionDepth)
  {
    Lit p = trail.last();
    VarId x = var(p);
    varValue[x] = TB_UNDEF;
    varInfo[x].assignLevel = -1;
    varInfo[x].assignUserLevel = -1;
    varInfo[x].trailPos = -1;
    varInfo[x].reasonRef = CREF_NONE;
    if (phaseSaving != PhaseSaving::NONE && !(polarityPref[x] & 2))
    {
      polarityPref[x] = char(sign(p) | 4);
    }
    requeueVar(x);
    trail.pop();
  }
  propagationHead = trail.size();
  dropClausesAboveLevel(permanentClauses, assertionDepth);
  dropClausesAboveLevel(removableClauses, assertionDepth);
  d_satContext->pop();
  truncateVariables(userLevelVarCounts.last());
  userLevelVarCounts.pop();
  okFlag = userLevelOkStack.last();
  userLevelOkStack.pop();
}

void Solver::dropClausesAboveLevel(vec<CRef>& clauses, int level)
{
  int i, j;
  for (i = j = 0; i < clauses.size(); i++)
  {
    if (arena[clauses[i]].level() > level)
      deleteClause(clauses[i]);
    else
      clauses[j++] = clauses[i];
  }
  clauses.shrink(i - j);
}

void Solver::truncateVariables(int n)
{
  if (n >= nVars()) return;
  watchLists.truncate(2 * n);
  int removed = nVars() - n;
  varValue.shrink(removed);
  varActivity.shrink(removed);
  seenMark.shrink(removed);
  polarityPref.shrink(removed);
  for (VarId v = n; v < n + removed; v++)
  {
    if (decisionFlag[v]) decisionVarCount--;
  }
  decisionFlag.shrink(removed);
  theoryAtom.shrink(removed);
  varInfo.shrink(removed);
  // The heap must not keep indices beyond the variables: its order reads
  // their activities.
  rebuildDecisionHeap();
}

}  // namespace quzo::internal::Minisat
