/*
 * Conflict analysis of the SAT core: resolution back to the first unique
 * implication point, deep (recursive) minimisation of the learned clause,
 * failed assumptions, activity heuristics and pruning of learned clauses.
 *
 * The learned clause is the first-UIP cut of the implication graph (Zhang,
 * Madigan, Moskewicz and Malik, "Efficient conflict driven learning in a
 * Boolean satisfiability solver", ICCAD 2001); recursive minimisation drops
 * the literals that the others imply through their reasons (Sörensson and
 * Biere, "Minimizing learned clauses", SAT 2009), with the abstraction of
 * decision levels of MiniSat (Eén and Sörensson, "An extensible
 * SAT-solver", SAT 2003) to stop early. Variable activities follow VSIDS
 * (Moskewicz et al., "Chaff: engineering an efficient SAT solver", DAC
 * 2001) with exponential bumps.
 *
 * Reasons may be lazy theory propagations; every reason lookup goes through
 * reasonOf, which may store a new explanation clause in the arena. Clause
 * references are therefore re-read after each such lookup.
 */
#include "prop/minisat/core/solver.h"
#include "prop/minisat/core/sort.h"

namespace quzo::internal::Minisat
{

int Solver::analyze(CRef conflict, vec<Lit>& learned, int& backtrackLevel)
{
  learned.clear();
  learned.push(LIT_NONE);
  int pathCount = 0;
  Lit p = LIT_NONE;
  int position = trail.size() - 1;
  int maxLevel = 0;
  const int level = decisionLevel();

  for (;;)
  {
    Assert(conflict != CREF_NONE && conflict != CREF_LAZY)
        << "conflict analysis without a clause";
    ArenaClause& c = arena[conflict];
    if (c.level() > maxLevel) maxLevel = c.level();
    if (c.removable()) raiseClauseActivity(conflict);
    for (int j = (p == LIT_NONE) ? 0 : 1; j < c.size(); j++)
    {
      Lit q = c[j];
      VarId v = var(q);
      const VarInfo& vi = varInfo[v];
      if (!seenMark[v] && vi.assignLevel > 0)
      {
        raiseVarActivity(v);
        seenMark[v] = 1;
        if (vi.assignLevel >= level)
          pathCount++;
        else
          learned.push(q);
      }
      else if (vi.assignLevel == 0)
      {
        if (!seenMark[v] && vi.assignUserLevel > maxLevel)
        {
          maxLevel = vi.assignUserLevel;
        }
      }
    }
    // The next marked literal on the trail.
    while (!seenMark[var(trail[position])]) position--;
    p = trail[position];
    position--;
    seenMark[var(p)] = 0;
    if (pathCount - 1 <= 0) break;
    pathCount--;
    // The reason of the asserting literal is not needed: asking for it
    // only now keeps its theory explanation unbuilt.
    conflict = reasonOf(var(p));
  }
  learned[0] = neg(p);

  learned.copyTo(analysisClearList);
  maxLiterals += learned.size();
  if (minimisation == ConflictMinimisation::RECURSIVE)
  {
    if (learned.size() >= 2)
    {
      uint32_t levelMask = 0;
      for (int i = 1; i < learned.size(); i++)
      {
        levelMask |= 1u << (varInfo[var(learned[i])].assignLevel & 31);
      }
      int i, j;
      for (i = j = 1; i < learned.size(); i++)
      {
        Lit q = learned[i];
        if (reasonOf(var(q)) == CREF_NONE || !isRedundantLit(q, levelMask))
        {
          learned[j++] = q;
        }
        else if (varInfo[var(q)].assignUserLevel > maxLevel)
        {
          maxLevel = varInfo[var(q)].assignUserLevel;
        }
      }
      learned.shrink(i - j);
    }
  }
  totLiterals += learned.size();

  if (learned.size() == 1)
  {
    backtrackLevel = 0;
  }
  else
  {
    int best = 1;
    for (int i = 2; i < learned.size(); i++)
    {
      if (varInfo[var(learned[i])].assignLevel >
          varInfo[var(learned[best])].assignLevel)
      {
        best = i;
      }
    }
    std::swap(learned[1], learned[best]);
    backtrackLevel = varInfo[var(learned[1])].assignLevel;
  }

  for (int i = 0; i < analysisClearList.size(); i++)
  {
    seenMark[var(analysisClearList[i])] = 0;
  }
  return maxLevel;
}

bool Solver::isRedundantLit(Lit p, uint32_t levelMask)
{
  analysisStack.clear();
  analysisStack.push(p);
  int base = analysisClearList.size();
  while (analysisStack.size() > 0)
  {
    CRef cr = reasonOf(var(analysisStack.last()));
    analysisStack.pop();
    // reasonOf below may grow the arena: index through the reference.
    for (int i = 1; i < arena[cr].size(); i++)
    {
      Lit q = arena[cr][i];
      VarId v = var(q);
      if (seenMark[v] || varInfo[v].assignLevel <= 0) continue;
      if (reasonOf(v) != CREF_NONE &&
          (levelMask & (1u << (varInfo[v].assignLevel & 31))))
      {
        seenMark[v] = 1;
        analysisStack.push(q);
        analysisClearList.push(q);
      }
      else
      {
        for (int k = base; k < analysisClearList.size(); k++)
        {
          seenMark[var(analysisClearList[k])] = 0;
        }
        analysisClearList.shrink(analysisClearList.size() - base);
        return false;
      }
    }
  }
  return true;
}

void Solver::collectFailedAssumptions(Lit p, vec<Lit>& out)
{
  out.clear();
  out.push(p);
  if (decisionLevel() == 0) return;
  seenMark[var(p)] = 1;
  for (int i = trail.size() - 1; i >= levelStarts[0]; i--)
  {
    VarId x = var(trail[i]);
    if (!seenMark[x]) continue;
    CRef r = reasonOf(x);
    if (r == CREF_NONE)
    {
      Assert(varInfo[x].assignLevel > 0) << "root literal as assumption";
      out.push(neg(trail[i]));
    }
    else
    {
      const ArenaClause& c = arena[r];
      for (int j = 1; j < c.size(); j++)
      {
        if (varInfo[var(c[j])].assignLevel > 0) seenMark[var(c[j])] = 1;
      }
    }
    seenMark[x] = 0;
  }
  seenMark[var(p)] = 0;
}

void Solver::raiseVarActivity(VarId v)
{
  if ((varActivity[v] += varBumpStep) > 1e100)
  {
    for (int i = 0; i < nVars(); i++) varActivity[i] *= 1e-100;
    varBumpStep *= 1e-100;
  }
  if (decisionHeap.inHeap(v)) decisionHeap.decrease(v);
}

void Solver::raiseClauseActivity(CRef cr)
{
  ArenaClause& c = arena[cr];
  float a = float(double(c.activity()) + clauseBumpStep);
  c.setActivity(a);
  if (a > 1e20f)
  {
    for (int i = 0; i < removableClauses.size(); i++)
    {
      ArenaClause& d = arena[removableClauses[i]];
      d.setActivity(float(d.activity() * 1e-20));
    }
    clauseBumpStep *= 1e-20;
  }
}

void Solver::decayActivities()
{
  varBumpStep *= 1 / varDecay;
  clauseBumpStep *= 1 / claDecay;
}

void Solver::pruneLearnts()
{
  double limit = clauseBumpStep / removableClauses.size();
  const ClauseArena& ca = arena;
  sort(removableClauses,
       [&ca](CRef x, CRef y)
       {
         const ArenaClause& cx = ca[x];
         const ArenaClause& cy = ca[y];
         return cx.size() > 2 &&
                (cy.size() == 2 || cx.activity() < cy.activity());
       });
  int count = removableClauses.size();
  int i, j;
  for (i = j = 0; i < count; i++)
  {
    CRef cr = removableClauses[i];
    const ArenaClause& c = arena[cr];
    if (c.size() > 2 && !isActiveReason(cr) &&
        (i < count / 2 || c.activity() < limit))
    {
      deleteClause(cr);
    }
    else
    {
      removableClauses[j++] = cr;
    }
  }
  removableClauses.shrink(i - j);
  compactIfWasteful(gcFrac);
}

}  // namespace quzo::internal::Minisat
