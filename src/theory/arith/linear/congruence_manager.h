/*
 * The congruence manager connects the linear solver with the arithmetic
 * theory's equality engine ("arith::ee"), both ways.
 *
 * From the linear solver to the engine: when the constraints of a variable
 * fix it to a constant c, the manager asserts x = c; for a watched variable
 * s, one that stands for a difference t1 - t2 of two terms, it asserts
 * t1 = t2 when s is fixed to 0 and (not (= t1 t2)) when s is kept away from
 * 0. The reason of each assertion is the conjunction of the asserted
 * literals the constraints rest on.
 *
 * From the engine to the linear solver: every literal the engine derives
 * reaches propagateLiteral (through the equality solver). The manager
 * rewrites it, maps it onto a constraint (setting the literal up when it has
 * none), queues it as a propagation, marks the constraint as proved by the
 * engine, and raises a conflict when the literal is false or the
 * constraint's negation is proved already. Queued literals are explained on
 * request; one queue entry explains the derived literal, its rewritten form
 * and the asserted literal behind its constraint.
 *
 * The queue, the explanation map, the keep-alive list and the conflict flag
 * follow the SAT context; the watched variables are plain state. Proofs of
 * these facts are not built yet: with theory proofs on, the operations that
 * would build one raise an exception.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__CONGRUENCE_MANAGER_H
#define QUZO__THEORY__ARITH__LINEAR__CONGRUENCE_MANAGER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "proof/eager_proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/dense_map.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class NodeBuilder;
class ProofNodeManager;

namespace theory::eq
{
class EqualityEngine;
class ProofEqEngine;
}  // namespace theory::eq

namespace theory::arith::linear
{

class ArithVariables;

class ArithCongruenceManager : protected EnvObj
{
 public:
  /**
   * @param setupLiteral sets up the atom of a literal in the linear solver;
   *   kept by reference
   * @param raiseConflict where the manager's conflicts go
   */
  ArithCongruenceManager(Env& env, ConstraintDatabase& db,
                         TNodeCallBack& setupLiteral,
                         const ArithVariables& variables,
                         EqualityEngineConflictRaiser raiseConflict);
  ~ArithCongruenceManager() override;
  ArithCongruenceManager(const ArithCongruenceManager&) = delete;
  ArithCongruenceManager& operator=(const ArithCongruenceManager&) = delete;

  /** Attaches the arithmetic equality engine. */
  void finishInit(eq::EqualityEngine* ee);
  /** Whether a conflict was raised in the current SAT context. */
  bool inConflict() const { return d_inConflict.get(); }
  bool isProofEnabled() const { return d_proofNodeManager != nullptr; }
  bool isWatchedVariable(ArithVar s) const
  {
    return d_watchedVariables.isMember(s);
  }

  /* Facts from the linear solver. */

  /** s stands for t1 - t2; its watched equality is t1 = t2 (types made
   * equal). */
  void watchVariable(ArithVar s, TNode t1, TNode t2);
  /** The watched s is 0 by a lower and an upper bound at 0. */
  void watchedVariableIsZero(ConstraintCP lb, ConstraintCP ub);
  /** The watched s is 0 by an equality at 0. */
  void watchedVariableIsZero(ConstraintCP eq);
  /** c (a disequality at 0, or a constraint that 0 violates) keeps the
   * watched s away from 0. */
  void watchedVariableIsNotZero(ConstraintCP c);
  /** The equality c fixes its variable to a constant. */
  void equalsConstant(ConstraintCP c);
  /** A lower and an upper bound at one value fix their variable (ub may be
   * null when lb is an equality). */
  void equalsConstant(ConstraintCP lb, ConstraintCP ub);
  /**
   * Makes the engine decide the equality atom (two variables, or a variable
   * and a constant) as soon as its classes do: merged classes make it true,
   * classes of two distinct constants make it false. Skipped with proofs,
   * which the manager's propagations cannot give.
   */
  void watchEqualityAtom(TNode atom);
  /**
   * The class of t2 joined that of t1. When t1 is a constant, the terms that
   * came with t2 are recorded: the linear solver fixes their variables to
   * the constant (takeConstantMembers).
   */
  void notifyMerge(TNode t1, TNode t2);
  /**
   * The terms that joined a class of a constant since the last call, each
   * with its constant, still in that class; the list is emptied.
   */
  std::vector<std::pair<Node, Node>> takeConstantMembers();
  /** Drops the recorded terms (after a conflict). */
  void clearConstantMembers() { d_constantMembers.clear(); }
  bool hasConstantMembers() const { return !d_constantMembers.empty(); }

  /* Literals from the equality engine. */

  /** Handles a literal the engine derived; false exactly when it raised a
   * conflict. */
  bool propagateLiteral(TNode x);
  bool hasPendingPropagation() const
  {
    return d_propagationQueueHead.get() < d_propagationQueue.size();
  }
  /** The next queued literal; hasPendingPropagation must hold. */
  Node nextPropagation();
  /** Whether n is a queued literal, the rewritten form of one or the
   * witness of its constraint. */
  bool canExplain(TNode n) const { return d_explanationMap.contains(n); }
  /** The explanation of n; canExplain(n) must hold. */
  TrustNode explain(TNode n);

  /** The conjuncts of n: none for true, n itself when not an AND. */
  static std::vector<Node> conjunctsOf(TNode n);
  /** The AND of the conjuncts of n with nested ANDs flattened, in order;
   * true for none, the conjunct itself for one. */
  static Node flattenConjunction(TNode n);

 private:
  void enqueuePropagation(TNode x, TNode r = TNode(), TNode w = TNode());
  /** The queued literal that explains n. */
  Node propagationFor(TNode n) const;
  /** The engine's explanation of lit, a propagation trust node. */
  TrustNode explainInEqualityEngine(TNode lit);
  void raiseConflict(Node conflict);
  /** The explanations of the constraints, by assertions, into one
   * conjunction. */
  Node explainConstraints(ConstraintCP a, ConstraintCP b = nullptr);
  /** Asserts the watched equality of a's variable (or its negation) with
   * the explanation of a (and b) as the reason. */
  void assertWatched(bool isEquality, ConstraintCP a, ConstraintCP b);
  void assertWatchedLiteral(bool isEquality, ArithVar s, TNode reason);
  void assertToEqualityEngine(TNode lit, TNode reason);
  /** Refuses an operation that would need a proof. */
  void refuseProofs(const char* what) const;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    StatisticInt d_watchedVariables;
    StatisticInt d_watchedVariableIsZero;
    StatisticInt d_watchedVariableIsNotZero;
    StatisticInt d_equalsConstantCalls;
    StatisticInt d_propagations;
    StatisticInt d_propagateConstraints;
    StatisticInt d_conflicts;
  };

  context::CDO<bool> d_inConflict;
  EqualityEngineConflictRaiser d_conflictCallback;
  DenseSet d_watchedVariables;
  DenseMap<Node> d_watchedEqualities;
  /** The equalities and reasons asserted into the engine, kept alive until
   * their SAT level is popped. */
  context::CDList<Node> d_keepAlive;
  /** Terms that joined a class of a constant, with the constant. */
  std::vector<std::pair<Node, Node>> d_constantMembers;
  /** Literals derived by the engine, consumed from the head. */
  context::CDList<Node> d_propagationQueue;
  context::CDO<uint64_t> d_propagationQueueHead;
  /** Which queue position explains a literal. */
  context::CDHashMap<Node, uint64_t> d_explanationMap;
  ConstraintDatabase& d_constraintDatabase;
  TNodeCallBack& d_setupLiteral;
  const ArithVariables& d_variables;
  eq::EqualityEngine* d_equalityEngine = nullptr;
  ProofNodeManager* d_proofNodeManager;
  /** "ArithCongruenceManager::pfGenEe", SAT context. */
  EagerProofGenerator d_pfGenEe;
  /** "ArithCongruenceManager::pfGenExplain", user context. */
  EagerProofGenerator d_pfGenExplain;
  eq::ProofEqEngine* d_proofEqualityEngine = nullptr;
  Statistics d_statistics;
};

}  // namespace theory::arith::linear
}  // namespace quzo::internal

#endif
