/*
 * The CDCL(T) SAT core: two-watched-literal propagation with blockers,
 * 1-UIP conflict analysis with deep minimisation, activity-based decisions
 * with phase saving, Luby restarts, a growing limit on learned clauses, and
 * the theory side reached through a SatTheoryInterface (checks, propagations
 * with lazily built explanations, decision requests, lemmas).
 *
 * Levels. Decision levels follow the trail; each one pushes the SAT context
 * once, so that theory data is undone with it. User levels (push/pop of the
 * solver's assertions) push the SAT context too. Every stored clause carries
 * the user level it belongs to, every variable the user level it was created
 * at, and every assignment the user level it was made at, so that popping a
 * user level removes exactly what depends on it.
 *
 * Busy mode. While the core is propagating or searching, clauses that arrive
 * (theory lemmas, explanations of false propagations) are queued and flushed
 * at the next propagation point, with backtracking so that each is
 * propagating, conflicting or irrelevant where it is added.
 *
 * Methods are grouped by the file that defines them.
 */
#ifndef QUZO__PROP__MINISAT__CORE__SOLVER_H
#define QUZO__PROP__MINISAT__CORE__SOLVER_H

#include <cstdint>
#include <cstdio>
#include <vector>

#include "prop/minisat/core/clause_arena.h"
#include "prop/minisat/core/core_options.h"
#include "prop/minisat/core/indexed_heap.h"
#include "prop/minisat/core/lazy_clean_lists.h"
#include "prop/minisat/core/solver_types.h"
#include "prop/minisat/core/vec.h"
#include "prop/sat_solver_types.h"
#include "prop/sat_theory_interface.h"

namespace quzo::context
{
class Context;
}

namespace quzo::internal::Minisat
{

/** What propagateAll runs. */
enum PropagationMode
{
  /** Clause propagation only. */
  BOOLEAN_ONLY = 0,
  /** Clause propagation, then standard-effort theory checks. */
  STANDARD_CHECK = 1,
  /** One full-effort theory check, no clause propagation. */
  FULL_CHECK = 2,
};

/** Per variable: how and where it was assigned. */
struct VarInfo
{
  /** The implying clause; CREF_NONE for decisions, units and assumptions;
   * CREF_LAZY for a theory propagation not explained yet. Kept (stale) after
   * the variable is unassigned. */
  CRef reasonRef;
  /** Decision level of the assignment; -1 for a new variable. */
  int assignLevel;
  /** Assertion (user) level of the assignment; -1 for a new variable. */
  int assignUserLevel;
  /** Assertion level at the variable's creation. */
  int createdAtLevel;
  /** Position on the trail; -1 when unassigned. */
  int trailPos;
};

class Solver
{
 public:
  // ---- State, propagation, backtracking, compaction in 'solver.cpp' ----

  /**
   * Builds the core with its two constant variables (0 true, 1 false).
   * proxy and satContext are not owned. incremental keeps permanent clauses
   * that are satisfied at the root (they may matter after a pop).
   */
  Solver(const CoreOptions& options, prop::SatTheoryInterface* proxy,
         context::Context* satContext, bool incremental);
  virtual ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  /**
   * Creates the next variable. negative is its preferred decision sign;
   * decision lets it be decided on; theoryAtom forwards its assignments to
   * the theories. canErase is used by the simplifier only.
   */
  VarId createVar(bool negative, bool decision, bool theoryAtom, bool canErase);
  void setDecisionFlag(VarId v, bool b);
  void requeueVar(VarId v);
  void rebuildDecisionHeap();
  /** Makes p true with the given reason at the current levels. */
  void assignLiteral(Lit p, CRef reason)
  {
    VarId v = var(p);
    Assert(isUndef(varValue[v])) << "assigning an assigned variable " << v;
    varValue[v] = TriBool(sign(p));
    VarInfo& vi = varInfo[v];
    vi.reasonRef = reason;
    vi.assignLevel = decisionLevel();
    vi.assignUserLevel = assertionDepth;
    vi.trailPos = trail.size();
    trail.pushUnchecked(p);
    if (theoryAtom[v]) d_proxy->queueAssertedLiteral(toSatLiteral(p));
  }
  void openDecisionLevel();

  int decisionLevel() const { return levelStarts.size(); }
  int nVars() const { return varInfo.size(); }
  TriBool value(VarId v) const { return varValue[v]; }
  TriBool valueLit(Lit p) const { return varValue[var(p)] ^ TriBool(sign(p)); }
  bool isTrue(Lit p) const { return valueLit(p) == TB_TRUE; }
  bool isFalse(Lit p) const { return valueLit(p) == TB_FALSE; }
  int assignLevel(VarId v) const { return varInfo[v].assignLevel; }

  void watchClause(CRef c);
  void unwatchClause(CRef c, bool strict);
  bool isSatisfiedClause(CRef c) const;
  bool isActiveReason(CRef c) const;
  void deleteClause(CRef c);
  void dropSatisfied(vec<CRef>& clauses);
  /** Clause propagation from propagationHead; a conflict or CREF_NONE. */
  CRef propagateClauses();
  /** Undoes the decision levels above level, saving phases. */
  void backtrackTo(int level);
  void clearTrail() { backtrackTo(0); }
  /**
   * Between solves the trail may still hold the decisions of the last model;
   * clause addition, user levels and a new solve read values as root values,
   * so they undo those decisions first.
   */
  void leaveLastModel()
  {
    if (!solverBusy && decisionLevel() > 0) backtrackTo(0);
  }
  /** Root-level clean-up; false when the clause set is unsatisfiable. */
  bool simplifyAtRoot();
  void compactIfWasteful(double fraction);
  virtual void compactArena();
  void moveAllClauses(ClauseArena& target);
  /** The next pseudo-random number in [0, 1). */
  double randomStep();

  /** The number of literals that are true at decision level 0. */
  int rootAssignments() const
  {
    return levelStarts.size() == 0 ? trail.size() : levelStarts[0];
  }

  static prop::SatLiteral toSatLiteral(Lit p)
  {
    return p == LIT_NONE ? prop::undefSatLiteral
                         : prop::SatLiteral::fromRaw(uint64_t(int64_t(p)));
  }
  static Lit toLit(prop::SatLiteral l)
  {
    return l.isNull() ? LIT_NONE : Lit(l.toInt());
  }

  // ---- Conflict analysis in 'analyze.cpp' ----

  /**
   * Derives the 1-UIP clause of a conflict into learned (asserting literal
   * first, the literal of the backtrack level second) and its backtrack
   * level; returns the highest user level the clause depends on.
   */
  int analyze(CRef conflict, vec<Lit>& learned, int& backtrackLevel);
  bool isRedundantLit(Lit p, uint32_t levelMask);
  /** The failed assumptions behind the false assumption neg(p). */
  void collectFailedAssumptions(Lit p, vec<Lit>& out);
  void raiseVarActivity(VarId v);
  void raiseClauseActivity(CRef c);
  void decayActivities();
  /** Deletes about half of the removable clauses, the least active. */
  void pruneLearnts();

  // ---- Clause addition, lemmas and user levels in 'clause_addition.cpp' ----

  /**
   * Adds a clause (lits is simplified in place). Between solves it is stored
   * at once, after backtracking to decision level 0; while busy it is queued. False when the clause set became
   * unsatisfiable. id becomes CLAUSE_ID_DROPPED for a clause that is ignored.
   */
  bool insertClause(vec<Lit>& lits, bool removable, ClauseId& id);
  /** Stores the queued lemmas; a conflict or CREF_NONE. */
  CRef flushPendingLemmas();
  /** Both backtrack to decision level 0 first. */
  void pushUserLevel();
  void popUserLevel();
  void dropClausesAboveLevel(vec<CRef>& clauses, int level);
  void truncateVariables(int n);
  /** SAT proofs are not produced by this core yet. */
  bool satProofsOn() const { return false; }
  bool keepAtAssertionLevel() const
  {
    return d_options.produceUnsatCores && !satProofsOn() &&
           d_options.incremental;
  }

  // ---- Search and solve in 'search.cpp' ----

  CRef propagateAll(PropagationMode mode);
  void takeTheoryPropagations();
  /** The reason of v, building a lazy theory explanation when needed. */
  CRef reasonOf(VarId v);
  Lit chooseDecision();
  /** true, false, or undefined for a restart, an interrupt or a limit. */
  TriBool searchUntilRestart(int restartConflicts);
  TriBool solveWithRestarts();
  double estimateProgress() const;
  /** Writes the permanent clauses and assumptions in DIMACS CNF. */
  void writeDimacs(std::FILE* out);
  /**
   * Writes the DIMACS dump to the named file.
   * @throws Exception when the file cannot be opened for writing
   */
  void writeDimacs(const char* fileName);
  /** The variables in the decision heap, in heap-array order. */
  std::vector<VarId> decisionHeapVariables() const;
  void runTheoryCheck(prop::TheoryCheckEffort effort)
  {
    d_proxy->theoryCheck(effort);
  }
  /** Copies the per-solve search parameters from the options. */
  void applySearchOptions(const CoreOptions& options);
  /** The Luby sequence value y^e for restart number x. */
  static double lubyValue(double y, int x);
  /** Whether an interrupt or a conflict or propagation limit stops us. */
  bool searchBudgetExhausted() const
  {
    return interruptRequested ||
           (conflictLimit >= 0 && int64_t(conflicts) >= conflictLimit) ||
           (propagationLimit >= 0 && int64_t(propagations) >= propagationLimit);
  }

 protected:
  /** Whether literal x comes before y in a lemma (see lemmaOrder). */
  bool lemmaLess(Lit x, Lit y) const;
  void sortByLemmaOrder(vec<Lit>& lits);
  void printProgressLine();

  const CoreOptions d_options;
  prop::SatTheoryInterface* d_proxy;
  context::Context* d_satContext;

 public:
  // Fields that the back end reads and writes directly.

  /** The current assertion level: the number of open user levels. */
  int assertionDepth = 0;
  VarId constTrueVar = VAR_NONE;
  VarId constFalseVar = VAR_NONE;
  const bool incrementalMode;

  /** Clauses added while busy, and their removable flags. */
  vec<vec<Lit>> pendingLemmas;
  vec<bool> pendingLemmaRemovable;
  /** Set by the full check when another full check is needed. */
  bool theoryRecheck = false;
  /** True while solving or propagating: new clauses are queued. */
  bool solverBusy = false;
  /** The model of the last satisfiable answer. */
  vec<TriBool> lastModel;
  /** The failed assumptions of the last unsatisfiable answer. */
  vec<Lit> finalConflict;

  // The search parameters, first taken from the options, the ones marked
  // "per solve" again before each solve (applySearchOptions); see
  // CoreOptions for their meaning.

  /** Progress lines are printed when positive (per solve). */
  int verbosity = 0;
  /** Activity decay of variables and clauses (per solve). */
  double varDecay;
  double claDecay;
  /** The probability of a random decision (per solve). */
  double rndFreq;
  /** The state of the pseudo-random generator, in (0, 2^31 - 1). */
  double rndSeed;
  /** Luby restarts, else geometric (per solve). */
  bool luby;
  ConflictMinimisation minimisation;
  /** Per solve. */
  PhaseSaving phaseSaving;
  /** Decisions never take a random sign. */
  const bool rndPolarity = false;
  /** Initial activities are small random numbers. */
  bool rndInit;
  /** The arena waste that compaction allows, as a fraction of its size. */
  double gcFrac;
  /** The first restart interval, in conflicts, and the factor of the
   * intervals' growth (per solve). */
  double rfirst;
  double rinc;
  /** The limit on removable clauses starts at learntLimitFactor times the
   * permanent clauses of a solve and grows by learntLimitGrowth each time
   * the conflicts since the last growth reach a number that starts at
   * learntAdjustFirst and grows by learntAdjustGrowth. */
  double learntLimitFactor = 1.0;
  double learntLimitGrowth = 1.5;
  int learntAdjustFirst = 100;
  double learntAdjustGrowth = 1.5;

  // Statistics.
  uint64_t solveCalls = 0, starts = 0, decisions = 0, rndDecisions = 0,
           propagations = 0, conflicts = 0;
  /** Never increased by the core; read by the back end's budgeted solve. */
  uint64_t resourceCount = 0;
  uint64_t decisionVarCount = 0;
  uint64_t clausesLiterals = 0, learntsLiterals = 0, maxLiterals = 0,
           totLiterals = 0;

  /** False once the clause set is known to be unsatisfiable. */
  bool okFlag = true;
  /** Clauses that pruning never deletes. */
  vec<CRef> permanentClauses;
  /** Learned clauses, removable lemmas and explanation clauses. */
  vec<CRef> removableClauses;
  double clauseBumpStep = 1.0;
  vec<double> varActivity;
  double varBumpStep = 1.0;

  /** The clause arena, grown to 1,048,576 words at construction. */
  ClauseArena arena;

  struct WatchDeleted
  {
    const ClauseArena& arena;
    bool operator()(const WatchEntry& w) const
    {
      return arena[w.clause].mark() == 1;
    }
  };
  /** Per literal l: the clauses that watch neg(l), i.e. must be visited
   * when l becomes true. */
  LazyCleanLists<WatchEntry, WatchDeleted> watchLists;
  /** Per variable: the sign bit of its true literal, or undefined. */
  vec<TriBool> varValue;
  /** Per user level: the variable count before its push. */
  vec<int> userLevelVarCounts;
  /** Per variable: bit 0 the preferred decision sign (1 negative); bit 1
   * set when the sign was fixed from outside and phase saving must keep it;
   * bit 2 set once phase saving has stored a sign. */
  vec<char> polarityPref;
  /** Per variable: may be decided on. */
  vec<char> decisionFlag;
  /** Assigned literals in assignment order. */
  vec<Lit> trail;
  /** Trail position where each decision level starts. */
  vec<int> levelStarts;
  /** Per user level: okFlag before its push. */
  vec<bool> userLevelOkStack;
  vec<VarInfo> varInfo;
  /** Next trail position to propagate. */
  int propagationHead = 0;
  int lastSimplifyTrailSize = -1;
  int64_t propagationsUntilSimplify = 0;
  /** The assumptions of the current solve. */
  vec<Lit> assumptionLits;

  struct VarOrderLt
  {
    const vec<double>& activity;
    bool operator()(int x, int y) const { return activity[x] > activity[y]; }
  };
  /** Decision variables, the most active first. May hold indices of
   * variables removed by a user pop until it is rebuilt. */
  IndexedHeap<VarOrderLt> decisionHeap;
  double progressEstimateValue = 0;
  bool removeSatisfiedClauses;
  /** Per variable: assignments are forwarded to the theories. */
  vec<char> theoryAtom;
  /** Per variable: marks of conflict analysis. */
  vec<char> seenMark;
  vec<Lit> analysisStack;
  vec<Lit> analysisClearList;
  /** Reused clause buffers. */
  vec<Lit> clauseScratch;
  vec<Lit> learnedScratch;
  vec<Lit> explanationLits;
  prop::SatClause explanationScratch;
  std::vector<prop::SatLiteral> propagationScratch;
  double removableLimit = 0;
  double learntAdjustConflicts = 0;
  int learntAdjustCountdown = 0;
  /** Limits on the conflict and propagation counts; -1 for none. */
  int64_t conflictLimit = -1;
  int64_t propagationLimit = -1;
  bool interruptRequested = false;
};

}  // namespace quzo::internal::Minisat

#endif
