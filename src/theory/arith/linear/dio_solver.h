/*
 * The Diophantine equation solver: decides whether a set of linear
 * equations over integer variables has an integer solution.
 *
 * Every equation the solver derives is kept on a context-dependent trail
 * together with its proof, a linear combination of the input equations
 * over one proof variable per input. Variables are eliminated one at a
 * time: a variable with a unit coefficient is solved for directly; failing
 * that, queued equations are combined by the extended Euclidean algorithm
 * into one with a unit coefficient; failing that, the equation with the
 * smallest coefficient is split around it with a fresh integer variable.
 * An equation 0 = c with c not 0, or one whose coefficient gcd does not
 * divide its constant, is a conflict: the inputs have no integer solution.
 *
 * The owner uses the solver in two ways: findConflict explains a conflict
 * among tight bound equalities by their justifications; findCut, in a
 * context pushed for the purpose, gives the conflicting equation over the
 * owner's variables, from which the owner builds a branching lemma.
 *
 * A sum pair s stands for the equation s = 0 throughout. Equations are
 * kept as sparse integer vectors in the variable order of the normal form
 * (the order of a normal-form polynomial's monomials); nodes are built only
 * for what leaves the solver.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__DIO_SOLVER_H
#define QUZO__THEORY__ARITH__LINEAR__DIO_SOLVER_H

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/cdqueue.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/normal_form.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith::linear
{

class DioSolver : protected EnvObj
{
 public:
  /** A position in the trail. */
  using TrailIndex = uint64_t;

  /** The equation Σ d_terms + d_constant = 0; no zero coefficient, the
   * variables in the normal form's variable order. */
  struct Equation
  {
    std::vector<std::pair<Node, Integer>> d_terms;
    Integer d_constant;
  };
  /** A combination Σ q_k · (input k's equation), keyed by the index of the
   * proof variable of input k (the order of the proof variables). */
  using Proof = std::vector<std::pair<size_t, Rational>>;

  /** One trail entry; never changed once made. */
  struct Constraint
  {
    Constraint(Equation eq, Proof p);

    /** The equation, over input and fresh variables. */
    Equation d_equation;
    /** The combination of proof variables that yields d_equation. */
    Proof d_proof;
    /** The position in d_equation of the monomial with the smallest
     * absolute coefficient, the first on ties; 0 for an empty equation. */
    size_t d_smallest;
  };

  explicit DioSolver(Env& env);
  ~DioSolver() override;

  /**
   * Records the equality eq (a normal-form comparison over integer
   * variables) with the term that justifies it. Nothing is solved until the
   * next run; a non-linear equality is ignored.
   */
  void addInputEquality(const Comparison& eq, Node reason);

  /**
   * The explanation of an integer conflict among the inputs (a literal, or
   * the AND of the inputs' justifications flattened one level), or the null
   * node.
   */
  Node findConflict();

  /**
   * The conflicting equation rewritten over non-fresh variables, or the
   * zero sum pair when the inputs are consistent.
   */
  SumPair findCut();

  /** A definition of a fresh variable waits to be handed out (only with
   * option dio-decomps). */
  bool hasSplitLemma() const { return !d_splitLemmas.empty(); }
  /** Takes the oldest waiting definition t - q = 0, as an equality with
   * the zero constant. */
  Node popSplitLemma();

  /* Read-only views of the trail, for diagnostics and tests. */
  size_t trailSize() const { return d_trail.size(); }
  /** The equation of trail entry i as a sum pair. */
  SumPair trailEquation(TrailIndex i) const;
  /** The proof of trail entry i as a polynomial over proof variables. */
  Polynomial trailProof(TrailIndex i) const;
  /** The number of eliminated variables. */
  size_t substitutionCount() const { return d_substitutions.size(); }
  /** The variable eliminated by substitution s. */
  Node solvedVariable(size_t s) const
  {
    return d_substitutions[s].d_solvedVariable;
  }
  bool inConflict() const { return d_conflict.get().first; }
  /** Equations dropped by the coefficient bound since construction. */
  size_t droppedEquations() const { return d_droppedEquations; }
  /** The trail entry of the conflict; only meaningful in conflict. */
  TrailIndex conflictIndex() const { return d_conflict.get().second; }

 private:
  struct InputConstraint
  {
    Node d_explanation;
    TrailIndex d_position;
  };
  struct Substitution
  {
    /** The fresh variable of a split; null for a unit elimination. */
    Node d_freshVariable;
    Node d_solvedVariable;
    /** A trail entry in which d_solvedVariable has coefficient -1. */
    TrailIndex d_definition;
  };
  using SubstitutionIndex = uint64_t;

  const Equation& eq(TrailIndex i) const { return d_trail[i].d_equation; }
  const Proof& proof(TrailIndex i) const { return d_trail[i].d_proof; }
  /** The smallest monomial of entry i (the entry must not be empty). */
  const std::pair<Node, Integer>& smallest(TrailIndex i) const
  {
    return d_trail[i].d_equation.d_terms[d_trail[i].d_smallest];
  }
  /** The coefficient of v in entry i; 0 when v does not occur. */
  Integer coefficientOf(TrailIndex i, TNode v) const;
  /** The sum pair of an equation. */
  static SumPair toSumPair(const Equation& e);

  /** Admits new inputs and eliminates until the queue is empty or a
   * conflict is raised; answers whether a conflict is raised. */
  bool runElimination();
  /** A new trail entry in which some variable has coefficient 1, or 0. */
  TrailIndex impliedGcdOfOne();

  size_t takeProofVariable();
  Node makeDioIntegerVariable();

  TrailIndex pushConstraint(Equation eq, Proof p);
  TrailIndex divideEquation(TrailIndex i, const Integer& g);
  TrailIndex combineEquations(TrailIndex i, const Integer& q, TrailIndex j,
                              const Integer& r);
  TrailIndex substituteInto(SubstitutionIndex s, TrailIndex i);
  /** Divides by the coefficient gcd; raises the conflict when the gcd does
   * not divide the constant. */
  TrailIndex normalise(TrailIndex i);

  bool isTriviallyTrue(TrailIndex i) const
  {
    return eq(i).d_terms.empty() && eq(i).d_constant.isZero();
  }
  bool isTriviallyFalse(TrailIndex i) const
  {
    return eq(i).d_terms.empty() && !eq(i).d_constant.isZero();
  }
  bool exceedsCoefficientBound(TrailIndex i) const;
  void raiseConflict(TrailIndex i) { d_conflict.set({true, i}); }

  void admitInputs();
  void bringSmallestToFront();
  std::pair<SubstitutionIndex, TrailIndex> eliminateUnit(TrailIndex i);
  Node findVariableWithUnitGcd() const;
  std::pair<SubstitutionIndex, TrailIndex> splitBySmallest(TrailIndex i);
  void substituteInQueue(SubstitutionIndex s);

  Node explainEquation(TrailIndex i) const;
  SumPair eraseFreshVariables(TrailIndex i) const;
  /** The largest bit length among the coefficients and the constant. */
  static uint32_t largestBitLength(const Equation& e);

  /** The pool of proof variables; only grows. */
  std::vector<Node> d_proofVariables;
  /** How many pool entries the inputs of the current context hold. */
  context::CDO<uint64_t> d_proofVariablesInUse;
  context::CDList<InputConstraint> d_inputs;
  /** The first input not yet admitted into the queue. */
  context::CDO<uint64_t> d_nextInput;
  /** Per pool index of a proof variable, the index of the input that
   * holds it. */
  std::vector<size_t> d_inputOfProofVariable;
  context::CDList<Constraint> d_trail;
  /** Eliminated variables in elimination order. */
  context::CDList<Substitution> d_substitutions;
  /** Equations still to solve; empty between runs. */
  std::deque<TrailIndex> d_queue;
  /** (raised, trail index of the conflict). */
  context::CDO<std::pair<bool, TrailIndex>> d_conflict;
  /** The largest bit length of any input of the current context. */
  context::CDO<uint32_t> d_maxInputBitLength;
  /** Definitions of fresh variables waiting to be handed out. */
  context::CDQueue<TrailIndex> d_splitLemmas;
  /** Equations dropped by the coefficient bound (diagnostics). */
  size_t d_droppedEquations = 0;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& reg);
    StatisticInt d_conflictCalls;
    StatisticInt d_cutCalls;
    StatisticInt d_cuts;
    StatisticInt d_conflicts;
    StatisticTimer d_conflictTimer;
    StatisticTimer d_cutTimer;
  };
  Statistics d_statistics;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
