/*
 * The arithmetic theory's side of its equality engine "arith::ee". It asks
 * for the engine, registers the operators the engine closes under
 * congruence (non-linear products, exponential, sine, integer and, powers
 * of two), decides which facts go into the engine, and turns the engine's
 * notifications into propagated literals and conflicts.
 *
 * With a congruence manager attached ("arith-eq-solver" off), every derived
 * literal and every merge of two distinct constants goes to the manager,
 * which relates them to the linear solver's constraints. Without one
 * ("arith-eq-solver" on), asserted equalities go into the engine, derived
 * literals are propagated through the inference manager and remembered here
 * (in the SAT context), so that this solver can explain them.
 */
#ifndef QUZO__THEORY__ARITH__EQUALITY_SOLVER_H
#define QUZO__THEORY__ARITH__EQUALITY_SOLVER_H

#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/theory.h"
#include "theory/uf/equality_engine_notify.h"

namespace quzo::internal::theory
{

class TheoryState;

namespace eq
{
class EqualityEngine;
}

namespace arith
{

class InferenceManager;

namespace linear
{
class ArithCongruenceManager;
}

class EqualitySolver : protected EnvObj
{
 public:
  EqualitySolver(Env& env, TheoryState& state, InferenceManager& im);
  ~EqualitySolver() override;

  /** Names the engine "arith::ee" and this solver its notification
   * target. */
  bool needsEqualityEngine(EqEngineSetup& setup);
  /** Takes the engine from the state and registers the congruence kinds. */
  void finishInit();
  /** false for an equality (it goes into the engine), true otherwise. */
  bool preNotifyFact(TNode atom, bool polarity, TNode fact, bool isPrereg,
                     bool isInternal);
  /** Sets (or clears, with null) the congruence manager. */
  void attachCongruenceManager(linear::ArithCongruenceManager* acm);
  /** The explanation of a literal this solver derived; null otherwise. */
  TrustNode explain(TNode lit);

 private:
  /** Handles a literal the engine derived; false reports a conflict. */
  bool propagateLiteral(TNode lit);
  /** Two distinct constants were merged. */
  void conflictEqConstantMerge(TNode t1, TNode t2);

  class EqualitySolverNotify : public eq::EqualityEngineNotify
  {
   public:
    explicit EqualitySolverNotify(EqualitySolver& es) : d_solver(es) {}
    bool notifyTriggerPredicate(TNode predicate, bool value) override;
    bool notifyTriggerTermEquality(TheoryId tag, TNode t1, TNode t2,
                                   bool value) override;
    void notifyConstantTermMerge(TNode t1, TNode t2) override;
    void notifyNewClass(TNode) override {}
    void notifyMerge(TNode t1, TNode t2) override;
    void notifyDisequal(TNode, TNode, TNode) override {}

   private:
    EqualitySolver& d_solver;
  };

  TheoryState& d_state;
  InferenceManager& d_inferenceManager;
  EqualitySolverNotify d_notify;
  eq::EqualityEngine* d_equalityEngine = nullptr;
  /** Literals propagated through the inference manager (SAT context). */
  context::CDHashSet<Node> d_propagatedLiterals;
  linear::ArithCongruenceManager* d_congruenceManager = nullptr;
};

}  // namespace arith
}  // namespace quzo::internal::theory

#endif
