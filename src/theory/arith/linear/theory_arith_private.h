/*
 * The linear arithmetic decision procedure behind the arithmetic theory.
 *
 * Every arithmetic term the theory is told about gets an arithmetic
 * variable in the partial model: user variables and products directly, sums
 * through an auxiliary variable defined by a tableau row. Every arithmetic
 * literal becomes a bound, equality or disequality constraint on one
 * variable. A check asserts the new constraints into the partial model
 * (detecting bound conflicts at once), then runs the dual simplex until the
 * assignment satisfies every bound (satisfiable), a row proves that the
 * bounds cannot all hold (a conflict, explained by the row's bounds), or a
 * resource limit stops it (unknown). At full effort asserted disequalities
 * that the assignment violates are split and integer variables with
 * non-integral values are branched on.
 *
 * Conflicts are results: they are queued while facts are asserted and sent
 * at the end of the check. Everything leaves through the owning facade.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__THEORY_ARITH_PRIVATE_H
#define QUZO__THEORY__ARITH__LINEAR__THEORY_ARITH_PRIVATE_H

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/cdqueue.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "support/exception.h"
#include "theory/arith/delta_rational.h"
#include "theory/arith/linear/arith_static_learner.h"
#include "theory/arith/linear/attempt_solution_simplex.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/congruence_manager.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/dense_map.h"
#include "theory/arith/linear/dio_solver.h"
#include "theory/arith/linear/dual_simplex.h"
#include "theory/arith/linear/error_set.h"
#include "theory/arith/linear/fc_simplex.h"
#include "theory/arith/linear/linear_equality.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/arith/linear/partial_model.h"
#include "theory/arith/linear/soi_simplex.h"
#include "theory/arith/linear/tableau.h"
#include "theory/inference_id.h"
#include "theory/theory.h"
#include "theory/valuation.h"
#include "util/result.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class EagerProofGenerator;
class ProofNodeManager;
class TrustSubstitutionMap;

namespace theory
{
class TheoryState;

namespace eq
{
class EqualityEngine;
}

namespace arith
{
class BranchAndBound;
}

namespace arith::linear
{

class LinearSolver;

class TheoryArithPrivate : protected EnvObj
{
 public:
  /** A model value that cannot be built. */
  class ModelException : public Exception
  {
   public:
    /** "Cannot construct a model for <n> as \n<msg>". */
    ModelException(TNode n, const char* msg);
  };

  TheoryArithPrivate(Env& env, LinearSolver& containing, TheoryState& ts,
                     BranchAndBound& bab);
  ~TheoryArithPrivate() override;

  /* Set-up and registration. */

  void finishInit(eq::EqualityEngine* ee);
  /** The congruence manager; null when it is disabled. */
  ArithCongruenceManager* getCongruenceManager();
  /** @throws LogicException for terms a linear logic cannot take */
  void preRegisterTerm(TNode n);
  /** An equality of two arithmetic leaves, or of a leaf and a constant. */
  static bool isSimpleEquality(TNode atom);
  void notifySharedTerm(TNode n);
  bool foundNonlinear() const { return d_sawNonlinear; }

  /* The check. */

  bool preCheck(Theory::Effort level, bool newFacts);
  /** Asserts one fact; true when a conflict was raised. */
  bool assertFact(TNode fact);
  /** @return whether a conflict or a lemma ended this check */
  bool postCheck(Theory::Effort level);
  void propagate(Theory::Effort level);
  TrustNode explain(TNode n);
  void presolve();
  void notifyRestart();
  /** Solves an arithmetic equality for a variable during preprocessing;
   * records a bound on a variable for the static learner. */
  bool ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions);
  /** Lemmas about if-then-else terms learned from the formula n. */
  void ppStaticLearn(TNode n, std::vector<TrustNode>& learned);
  /**
   * Whether the current bounds entail the arithmetic literal lit, without
   * search (theory_arith_private_entailment.cpp).
   * @return (true, explanation) when entailed, else (false, null); a literal
   *   whose two sides differ by a constant is answered by rewriting
   */
  std::pair<bool, Node> entailmentCheck(TNode lit);

  /* The model. */

  EqualityStatus getEqualityStatus(TNode a, TNode b);
  /**
   * Whether the current assignment satisfies a registered atom (1) or not
   * (0); -1 for an atom without a constraint.
   */
  int preferredPhase(TNode atom) const;
  Node getCandidateModelValue(TNode term);
  /**
   * Values of the user variables in termSet; an integer variable with a
   * non-integral value goes to illTyped. Nothing is collected unless the
   * last check was satisfiable.
   */
  void collectModelValues(const std::set<Node>& termSet,
                          std::map<Node, Node>& arithModel,
                          std::map<Node, Node>& illTyped);

  /* Reached through the callbacks of the components. */

  void queueConflict(ConstraintCP c, InferenceId id);
  void setBlackBoxConflict(Node conflict, std::shared_ptr<ProofNode> pf);
  ArithVar requestTempVar();
  void releaseTempVar(ArithVar v);
  /** A positive value for delta under which every assignment and bound
   * keeps its order. */
  Rational deltaForTotalOrder() const;
  void signalBasicVariable(ArithVar x) { d_errorSet.addSignal(x); }

  Result::Status getQFLRAStatus() const { return d_qflraStatus; }
  bool anyConflict() const
  {
    return !d_conflicts.empty() || !d_blackBoxConflict.get().isNull();
  }

 private:
  /* Term set-up. */
  ArithVar allocateArithVar(TNode t, bool auxiliary);
  void prepareVariable(TNode x);
  void prepareMonomialVariables(const VarList& vl);
  void preparePolynomial(const Polynomial& p);
  void prepareAtom(TNode atom);
  bool isSetUp(TNode n) const { return d_setUpNodes.count(n) != 0; }
  void linearFormOf(const Polynomial& p, std::vector<Rational>& coeffs,
                    std::vector<ArithVar>& vars) const;
  void initialiseSlackValue(ArithVar s);

  /* Assertion. */
  ConstraintP constraintFromFact(TNode fact);
  bool assertionCases(ConstraintP c);
  bool assertLowerBoundConstraint(ConstraintP c);
  bool assertUpperBoundConstraint(ConstraintP c);
  /** The lower (or upper) bound case of the two above. */
  bool assertBoundConstraint(ConstraintP c, bool lower);
  bool assertEqualityConstraint(ConstraintP c);
  bool assertDisequalityConstraint(ConstraintP c);

  /* The check. */
  bool solveRealRelaxation(Theory::Effort level);
  SimplexDecisionProcedure& selectSimplex(bool pass1);
  /** Fixes the variables that joined a class of a constant in the equality
   * engine; true on a conflict. */
  bool fixVariablesOfConstantClasses();
  /** The equalities fixVariablesOfConstantClasses made. */
  std::unordered_set<Node> d_constantFixings;
  void rollBackAfterConflict();
  void emitConflicts();
  bool emitTrustedLemma(TrustNode lem, InferenceId id);
  bool emitLemma(Node lem, InferenceId id);
  bool splitDisequalities();
  ArithVar nextIntegerViolation(bool assumeBounds) const;
  /** An input integer variable with a non-integral value that is
   * preregistered: one branch and bound may split on. */
  bool isBranchCandidate(ArithVar v) const;
  /** The candidate to split on, by option arith-branch-var; the sentinel
   * when there is none. */
  ArithVar selectBranchVariable() const;
  std::vector<TrustNode> branchIntegerVariables();
  /** The branch lemmas for integer variable x at its current value. */
  std::vector<TrustNode> branchLemmasFor(ArithVar x);

  /* Integer solving at full effort (theory_arith_private_integer.cpp). */

  /** Steps at full effort once the relaxation is satisfiable: disequality
   * splits, Diophantine conflicts and cuts, branching, the cut limit.
   * @return whether a conflict or a new lemma was sent */
  bool fullEffortIntegerCheck();
  /** Feeds the fixed integer variables to the Diophantine solver; its
   * conflict explanation, or null. */
  Node runDioSolver();
  /** The assertions that fix v: its equality, or its two bounds. */
  Node fixedVariableExplanation(ArithVar v) const;
  /**
   * Eliminates the real variables from the equalities of the fixed real
   * variables and gives the integer equalities that result to the
   * Diophantine solver; the explanation of one without an integer solution
   * when there is one, else null.
   */
  Node addMixedEqualitiesToDio();
  /** A cut lemma from the integer variables sitting at one of their
   * bounds, or null. */
  TrustNode makeDioCut();
  /** A mixed-integer (Gomory) cut from the row of a basic integer variable
   * with a fractional value whose non-basic variables all sit at a bound,
   * as the lemma (bounds used) => cut; or null. */
  TrustNode makeGomoryCut();
  /** Whether a Diophantine cut may be tried now (alternating turns). */
  bool dioTurnDue();
  /**
   * The cube test: solves the relaxation with every row bound tightened by
   * half the sum of the absolute coefficients of its row (less one half, as
   * the row takes integer values) and rounds the solution, which then
   * satisfies every bound. On success the rounded point becomes the
   * assignment; the temporary bounds live only in a scratch copy of the
   * tableau. Pure integer problems only.
   * @return whether the assignment is now integral and within its bounds
   */
  bool cubeTest();
  /**
   * Solves the equalities among the bounds (fixed variables and rows) over
   * the integers near the current assignment; a solution that satisfies
   * every bound becomes the assignment. Pure integer problems only.
   * @return whether the assignment is now integral and within its bounds
   */
  bool equalitySolutionTest();
  /** Whether the integer point searches may run at all. */
  bool integerPointSearchEnabled() const;
  /**
   * Patching: for each basic integer variable with a fractional value, moves
   * one non-basic integer variable of its row by a small integer step that
   * makes it integral, where every basic variable the step moves stays
   * within its bounds and no integral integer one becomes fractional. The
   * moves are kept only when every integer variable ends integral.
   * @return whether the assignment is now integral and within its bounds
   */
  bool patchIntegerVariables();
  /** Patches basic b by moving non-basic x (coefficient a in b's row). */
  bool patchBy(ArithVar b, ArithVar x, const Rational& a);
  /** An auxiliary variable with integer coefficients over input variables. */
  struct IntegerRow
  {
    ArithVar d_var;
    std::vector<Rational> d_coeffs;
    std::vector<ArithVar> d_vars;
  };
  /** The input variables and the rows of the auxiliary ones; false when a
   * variable is not an integer or a row has a fractional coefficient. */
  bool integerRows(std::vector<ArithVar>& inputs,
                   std::vector<IntegerRow>& rows) const;
  /**
   * Completes point (given on the inputs) by the rows and, when it
   * satisfies every bound, makes it the assignment.
   * @return whether it was installed
   */
  bool installIntegerPoint(const std::vector<ArithVar>& inputs,
                           const std::vector<IntegerRow>& rows,
                           std::vector<DeltaRational>& point);

  /** The equality of x's polynomial with the floor of x's value. */
  Comparison assignmentEquality(ArithVar x) const;

  /* The entailment check (theory_arith_private_entailment.cpp). */

  /** A bound found for a term: explanation (null for none) and value. */
  struct BoundSlot
  {
    Node d_explanation;
    DeltaRational d_value;
  };
  /** A literal read as lm·lp - rm·rp = dm·dp compared with a separation. */
  struct EntailmentLiteral
  {
    Kind d_kind = kind::UNDEFINED_KIND;
    int d_direction = 1;
    Rational d_lm, d_rm, d_dm;
    Node d_lp, d_rp, d_dp;
    DeltaRational d_separation;
  };
  /** t = m·p + c with p a scaled normal-form polynomial; false when t is
   * no polynomial or contains a term if-then-else. */
  bool decomposeSum(TNode t, Rational& m, Node& p, Rational& c);
  bool decomposeLiteral(TNode lit, EntailmentLiteral& out);
  /** The asserted bound of term (direction -1 lower, +1 upper). */
  void entailmentBoundLookup(BoundSlot& slot, int dir, TNode term) const;
  /** The bound of a sum from the bounds of its variables. */
  void entailmentRowSumBound(BoundSlot& slot, int dir, TNode term) const;
  /** Replaces kept by a strictly better candidate in the direction. */
  static void keepBetterBound(int dir, BoundSlot& kept,
                              const BoundSlot& candidate);

  /* Bound propagation (theory_arith_private_propagate.cpp). */

  /** Bounds implied by the rows touching variables whose bounds changed. */
  void propagateBounds();
  /** By basic variables whose rows are short enough. */
  void propagateCandidateBasics();
  /** The bounds of basic's row imply on basic itself. */
  void propagateRowBounds(ArithVar basic);
  bool propagateRowBound(ArithVar basic, bool upper);
  /** By the rows that touch the changed variables (option new-prop). */
  void propagateCandidateRows();
  bool propagateRow(RowIndex r);
  /** Every entry of r has the bound that bounds the row's sum on the side
   * rowUpper: bounds for each variable that would still be new. */
  bool propagateAllRowBounds(RowIndex r, bool rowUpper);
  /** Exactly one entry lacks that bound: a bound for its variable. */
  bool propagateMissingRowBound(RowIndex r, bool rowUpper);
  /** A bound of x on that side could still be new. */
  bool boundMayStillPropagate(ArithVar x, bool upper) const;
  /** The strongest existing bound of x implied by the value, if tighter. */
  bool tryRowImpliedValue(RowIndex r, bool rowUpper, ArithVar x, bool upper,
                          const DeltaRational& value);
  /** Justifies c by the row (long rows) or sends the row's implication as a
   * clause (short rows); false when c was not usable. */
  bool tryRowImpliedBound(RowIndex r, bool rowUpper, ConstraintP c);
  /** (a1 ∧ ... ∧ an) ⇒ (b1 ∨ ... ∨ bm) as the clause (¬a1 ∨ ... ∨ bm),
   * each literal once. */
  static Node implicationToClause(TNode implication);

  /** A resource or time limit is reached: no further search is started. */
  bool outOfBudget() const;
  /** Whether some arithmetic atom of n is not yet a SAT literal. */
  bool hasFreshArithLiteral(TNode n) const;
  void demandRestart();

  /* Values. */
  DeltaRational getDeltaValue(TNode term) const;

  struct TempVarMalloc : public ArithVarMalloc
  {
    explicit TempVarMalloc(TheoryArithPrivate* p) : d_tap(p) {}
    ArithVar request() override { return d_tap->requestTempVar(); }
    void release(ArithVar v) override { d_tap->releaseTempVar(v); }
    TheoryArithPrivate* d_tap;
  };
  struct DeltaComputeCallback : public RationalCallBack
  {
    explicit DeltaComputeCallback(const TheoryArithPrivate* p) : d_tap(p) {}
    Rational operator()() const override { return d_tap->deltaForTotalOrder(); }
    const TheoryArithPrivate* d_tap;
  };
  struct SetupLiteralCallBack : public TNodeCallBack
  {
    explicit SetupLiteralCallBack(TheoryArithPrivate* p) : d_tap(p) {}
    void operator()(TNode lit) override { d_tap->setupLiteral(lit); }
    TheoryArithPrivate* d_tap;
  };
  /** Sets up the atom of a literal unless it is set up. */
  void setupLiteral(TNode lit);
  /** Tells the congruence manager that watched x is zero. */
  void reportZeroVariable(ArithVar x);
  bool congruenceEnabled() const { return d_congruenceManagerEnabled.get(); }

  struct BasicVarModelUpdateCallBack : public ArithVarCallBack
  {
    explicit BasicVarModelUpdateCallBack(TheoryArithPrivate* p) : d_tap(p) {}
    void operator()(ArithVar x) override { d_tap->signalBasicVariable(x); }
    TheoryArithPrivate* d_tap;
  };

  LinearSolver& d_linearSolver;
  bool d_sawNonlinear = false;
  DenseMap<BoundsInfo> d_boundsTracking;
  BranchAndBound& d_branchAndBound;
  TheoryState& d_state;
  Valuation d_valuation;
  ProofNodeManager* d_proofNodeManager;
  std::unique_ptr<EagerProofGenerator> d_proofGenerator;
  DeltaComputeCallback d_deltaComputeCallback;
  TempVarMalloc d_tempVarMalloc;
  BasicVarModelUpdateCallBack d_basicVarModelUpdateCallBack;
  SetupLiteralCallBack d_setupLiteralCallBack;
  /** Declared before the partial model, so it is destroyed after it: the
   * model's undo entries name its constraints. */
  ConstraintDatabase d_constraintDatabase;
  Result::Status d_qflraStatus = Result::UNKNOWN;
  int32_t d_unknownsInARow = 0;
  /** New facts arrived since the last Diophantine cut. */
  bool d_workSinceCut = false;
  /** Mixed-integer cuts sent by the integer checks since the last turn
   * without one. */
  uint32_t d_gomoryRun = 0;
  ArithStaticLearner d_staticLearner;
  std::unordered_set<Node> d_setUpNodes;
  context::CDHashMap<Node, ConstraintP> d_mismatchedLiterals;
  mutable ArithVar d_integerCheckCursor = 0;
  /** Integer variables whose two bounds became equal. */
  context::CDQueue<ArithVar> d_fixedIntegerVars;
  /** Real variables whose two bounds became equal. */
  context::CDList<ArithVar> d_fixedRealVars;
  /** How many of d_fixedRealVars the last elimination saw. */
  context::CDO<size_t> d_fixedRealVarsSeen;
  /** Integer equalities derived from them, given to the Diophantine solver. */
  context::CDHashSet<Node> d_mixedDioInputs;
  context::CDQueue<ConstraintP> d_disequalityQueue;
  std::deque<ConstraintP> d_propagationList;
  context::CDQueue<ConstraintP> d_impliedBoundsQueue;
  context::CDHashSet<Node> d_preregisteredNodes;
  ArithVariables d_partialModel;
  Tableau d_tableau;
  ErrorSet d_errorSet;
  LinearEqualityModule d_linEq;
  DioSolver d_dioSolver;
  uint32_t d_restartCount = 0;
  context::CDList<std::pair<ConstraintCP, InferenceId>> d_conflicts;
  context::CDO<Node> d_blackBoxConflict;
  context::CDO<std::shared_ptr<ProofNode>> d_blackBoxConflictProof;
  ArithCongruenceManager d_congruenceManager;
  context::CDO<bool> d_congruenceManagerEnabled;
  DualSimplexDecisionProcedure d_dualSimplex;
  FCSimplexDecisionProcedure d_fcSimplex;
  SumOfInfeasibilitiesSPD d_soiSimplex;
  AttemptSolutionSDP d_attemptSolutionSimplex;
  SimplexDecisionProcedure* d_pass1Procedure = nullptr;
  SimplexDecisionProcedure* d_otherPassProcedure = nullptr;
  DenseSet d_varsWithUpdatedBounds;
  DenseSet d_candidateBasics;
  DenseSet d_candidateRows;
  /** Farkas coefficients of a propagated bound, reused between calls. */
  std::vector<Rational> d_explanationScratch;
  /** Lemmas queued during a check (the relaxation's last-resort branch). */
  context::CDQueue<TrustNode> d_queuedLemmas;
  uint32_t d_fullCheckCount = 0;
  context::CDO<uint32_t> d_cutsInContext;
  /** Alternation of Diophantine turns (positive) and rest turns. */
  int32_t d_dioTurnCounter = 0;
  /** Spacing of an attempt that may fail often: after a failure the next
   * attempts are skipped, twice as many (up to a limit) after each. */
  struct Backoff
  {
    /** Whether the attempt is due now; counts a skip when not. */
    bool due();
    /** Called at each attempt: skips the next ones until a success. */
    void attempted();
    void succeeded()
    {
      d_skips = 0;
      d_length = 1;
    }
    uint32_t d_skips = 0;
    uint32_t d_length = 1;
  };
  Backoff d_cubeBackoff;
  Backoff d_equalityBackoff;
  bool d_newFacts = false;
  Result::Status d_previousStatus = Result::UNKNOWN;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    StatisticInt d_statAssertUpperConflicts, d_statAssertLowerConflicts;
    StatisticInt d_statUserVariables, d_statAuxiliaryVariables;
    StatisticInt d_statDisequalitySplits, d_statDisequalityConflicts;
    StatisticTimer d_simplifyTimer, d_staticLearningTimer, d_presolveTime;
    StatisticTimer d_newPropTime;
    StatisticInt d_externalBranchAndBounds, d_gomoryCuts, d_initialTableauSize;
    StatisticInt d_currSetToSmaller, d_smallerSetToCurr;
    StatisticTimer d_restartTimer, d_boundComputationTime;
    StatisticInt d_boundComputations, d_boundPropagations;
    StatisticInt d_unknownChecks, d_maxUnknownsInARow;
    StatisticAverage d_avgUnknownsInARow;
    StatisticInt d_revertsOnConflicts, d_commitsOnConflicts;
    StatisticInt d_nontrivialSatChecks;
    StatisticInt d_panicLemmas;
    std::vector<StatisticInt> d_approxCounters;
    StatisticTimer d_replayLogTimer, d_replaySimplexTimer, d_solveIntTimer;
    StatisticTimer d_solveRealRelaxTimer, d_mipTimer, d_lpTimer;
    StatisticHistogram<uint32_t> d_satPivots, d_unsatPivots, d_unknownPivots;
    /** Cube tests run, and those that found an integer point. */
    StatisticInt d_cubeTests, d_cubeSuccesses;
    /** Integer points found by solving the equalities. */
    StatisticInt d_equalitySolutions;
    /** Non-basic variables moved by patching. */
    StatisticInt d_patches;
  } d_statistics;
};

}  // namespace arith::linear
}  // namespace theory
}  // namespace quzo::internal

#endif
