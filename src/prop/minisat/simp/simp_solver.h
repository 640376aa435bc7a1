/*
 * The SAT core with preprocessing of its permanent clauses before search:
 * backward subsumption and self-subsuming resolution, optional asymmetric
 * branching, and bounded variable elimination by clause distribution, with
 * the removed clauses saved so that eliminated variables get model values
 * afterwards (completeModel).
 *
 * Simplification runs only when incremental solving, proofs and unsat cores
 * are off and the simplification option is not "none". Once a user level is
 * pushed it is turned off for good: popping removes variables and clauses
 * that its occurrence lists and saved clauses would still name. A clause that
 * mentions an eliminated variable is refused with an exception, since the
 * variable's clauses are gone and the answer could be wrong.
 */
#ifndef QUZO__PROP__MINISAT__SIMP__SIMP_SOLVER_H
#define QUZO__PROP__MINISAT__SIMP__SIMP_SOLVER_H

#include "prop/minisat/core/ring_queue.h"
#include "prop/minisat/core/solver.h"

namespace quzo::internal::Minisat
{

class SimpSolver : public Solver
{
 public:
  SimpSolver(const CoreOptions& options, prop::SatTheoryInterface* proxy,
             context::Context* satContext, bool incremental);
  ~SimpSolver() override;

  VarId createVar(bool negative, bool decision, bool theoryAtom, bool canErase);
  /**
   * Adds a clause as the core does, and records it for simplification.
   * @throws LogicException when the clause mentions an eliminated variable
   */
  bool insertClause(vec<Lit>& lits, bool removable, ClauseId& id);
  /** Deletes a clause, keeping the occurrence counts. */
  void deleteClause(CRef c);
  /**
   * Simplifies (when allowed and doSimplify) and then searches; turnOff
   * switches simplification off for good afterwards.
   */
  TriBool simplifyAndSolve(bool doSimplify, bool turnOff);
  /** False when the clause set is found unsatisfiable. */
  bool runSimplification(bool turnOff);
  void setNoElim(VarId v, bool b);
  /** Replaces v by the literal x everywhere; false on a root conflict. */
  bool substituteVar(VarId v, Lit x);
  void compactArena() override;
  /** Opens a user level; simplification is switched off first. */
  void pushUserLevel();

  bool isEliminated(VarId v) const
  {
    return v < eliminatedFlag.size() && eliminatedFlag[v];
  }
  /** Gives the eliminated variables values in lastModel. */
  void completeModel();

  bool simplificationOn;
  int growLimit;
  int resolventLimit;
  int subsumptionLimit;
  double simpGarbageFraction;
  bool asymmOn;
  bool impliedCheckOn;
  int mergeCount = 0;
  int asymmRemovedLits = 0;
  int eliminatedVarCount = 0;

 private:
  void updateEliminationHeap(VarId v);
  void gatherTouched();
  Lit subsumes(CRef c, CRef d) const;
  bool backwardSubsume(bool verbose);
  bool strengthenOn(CRef c, Lit l);
  bool isImplied(const vec<Lit>& lits);
  bool asymmBranch(VarId v, CRef c);
  bool asymmBranchVar(VarId v);
  /** The resolvent of p and q on v into out; false for a tautology. */
  bool resolveOn(CRef p, CRef q, VarId v, vec<Lit>& out);
  /** The size of that resolvent; false for a tautology. */
  bool resolventSize(CRef p, CRef q, VarId v, int& size);
  bool distributeVariable(VarId v);
  void storeEliminatedClause(VarId v, CRef c);
  void removeMarkedClauses();
  void turnOffSimplification();
  void initVariable(VarId v, bool noElimination);

  /**
   * Removed clauses, for completeModel: records of the literals (the literal
   * of the eliminated variable first) followed by the size. A one-literal
   * record of the variable ends each elimination.
   */
  vec<uint32_t> savedElimClauses;
  /** Per variable: occurs in a clause added or changed since the last
   * gathering. */
  vec<char> touchedVars;

  struct OccurrenceDeleted
  {
    const ClauseArena& arena;
    bool operator()(CRef c) const { return arena[c].mark() == 1; }
  };
  /** Per variable: the permanent clauses that contain it. */
  LazyCleanLists<CRef, OccurrenceDeleted> occurrences;
  /** Per literal: the number of permanent clauses that contain it. */
  vec<int> occurrenceCount;

  struct ElimLt
  {
    const vec<int>& count;
    uint32_t cost(int v) const
    {
      return uint32_t(count[mkLit(v)]) * uint32_t(count[mkLit(v, true)]);
    }
    bool operator()(int x, int y) const
    {
      uint32_t cx = cost(x);
      uint32_t cy = cost(y);
      return cx < cy || (cx == cy && x < y);
    }
  };
  /** Elimination candidates, the cheapest first. */
  IndexedHeap<ElimLt> eliminationHeap;
  /** Clauses to use for backward subsumption. */
  RingQueue subsumeQueue;
  /** Per variable: must not be eliminated. */
  vec<char> noElim;
  /** Per variable: eliminated. */
  vec<char> eliminatedFlag;
  /** Root assignments up to here were used for subsumption. */
  int unitCheckPos = 0;
  int touchedCount = 0;
  /** A one-literal scratch clause to subsume with root assignments. */
  CRef unitProbeClause;
  vec<Lit> resolvent;
};

}  // namespace quzo::internal::Minisat

#endif
