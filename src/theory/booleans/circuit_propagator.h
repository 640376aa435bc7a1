/*
 * The circuit propagator. It takes formulas asserted as true, treats their
 * Boolean structure as a circuit of gates (NOT, AND, OR, IMPLIES, XOR, ITE
 * and equalities between Booleans) and derives every truth value that
 * follows by propagation through single gates: from a gate to its inputs
 * (backward) and from an input to the gates that use it (forward). It stops
 * at the first node that would receive both values, a conflict. Every value
 * derived for a theory atom, a Boolean variable or a Boolean equality with a
 * variable side becomes a learned literal. Non-clausal simplification is its
 * user.
 *
 * Each use is one scope: openScope, assertFormula for each assertion, then
 * propagate once. The assignment, the queue, the parents map, the learned
 * literals and the conflict of a scope live on a private context that
 * openScope pops and pushes, so resetting costs one pop.
 *
 * With proofs on, every derived value carries the proof of its single step
 * (circuit_step_prover.h) in an eager generator; the learned literals and
 * the conflict are handed out with a chain that unfolds these steps back to
 * the asserted formulas. A literal whose step proof is missing, wrong, or
 * rests on a literal without proof is never handed out as proved: the
 * problem is reported on the warning stream and the literal (or conflict) is
 * left out. Leaving out a learned literal or a conflict is sound: both are
 * consequences of the assertions that the rest of the solver finds again.
 */
#ifndef QUZO__THEORY__BOOLEANS__CIRCUIT_PROPAGATOR_H
#define QUZO__THEORY__BOOLEANS__CIRCUIT_PROPAGATOR_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdo.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class EagerProofGenerator;
class LazyCDProofChain;
class ProofGenerator;
class ProofNode;

namespace theory::booleans
{

class CircuitPropagator : protected EnvObj
{
 public:
  /** The value of a node in the assignment. */
  enum AssignmentStatus : uint32_t
  {
    /** No value; the status of a new entry. */
    UNASSIGNED = 0,
    ASSIGNED_TRUE = 1,
    ASSIGNED_FALSE = 2,
  };

  /**
   * Empties a container of the propagator after each pop of its private
   * context, releasing the nodes that it owns.
   */
  template <class T>
  class DataClearer : context::ContextNotifyObj
  {
   public:
    DataClearer(context::Context* c, T& data)
        : context::ContextNotifyObj(c, false), d_data(data)
    {
    }

   protected:
    void contextNotifyPop() override { d_data.clear(); }

   private:
    T& d_data;
  };

  /** The preprocessor passes true for both. */
  CircuitPropagator(Env& env, bool forward = true, bool backward = true);
  ~CircuitPropagator() override;
  CircuitPropagator(const CircuitPropagator&) = delete;
  CircuitPropagator& operator=(const CircuitPropagator&) = delete;

  /**
   * Creates the proof objects on ctx (the user context): the eager
   * generator of the step proofs, the internal chain over it, and, when
   * input is given, the external chain that leaves every fact but the
   * learned literals to input.
   */
  void setupProofs(context::Context* ctx, ProofGenerator* input = nullptr);
  bool proofsEnabled() const { return d_proofInternal != nullptr; }

  /** Ends the previous scope, if any, and opens an empty one. */
  void openScope();
  /** Asserts f as true; a conjunction is asserted conjunct by conjunct. */
  void assertFormula(TNode f);
  /**
   * Propagates to the end of the queue or to the first conflict; the
   * conflict is a lemma proving false, or the null trust node. Meant to be
   * called once per scope: a second call scans the queue from its start
   * again and appends the learned literals of the atoms again.
   */
  TrustNode propagate();
  /** The learned literals in order of discovery; the caller may edit them. */
  std::vector<TrustNode>& learnedLiterals() { return d_learnedLiterals; }

 private:
  /** Records the value of n, checking and storing its step proof (may be
   * null), or the conflict when n has the other value already. */
  void assign(TNode n, bool value, std::shared_ptr<ProofNode> proof);
  /** Sets the conflict on n, the node that would take both values. */
  void recordConflict(Node n);
  /** Stores pf as the proof of fact unless one is stored already. */
  void storeProof(Node fact, std::shared_ptr<ProofNode> pf);
  /** Fills the parents map and the visited set below root. */
  void recordParents(TNode root);
  void propagateBackward(TNode parent, bool parentValue);
  void propagateForward(TNode child, bool childValue);

  bool hasValue(TNode n, bool b) const;
  bool isAssigned(TNode n) const;
  /** Asked of assigned nodes only. */
  bool valueOf(TNode n) const;
  /** n for true; for false, n's child when n is a NOT, else (not n). */
  Node assignmentLiteral(TNode n, bool value) const;
  /**
   * The position of the only child of p that does not have the value b, or
   * the number of children when there is none or more than one.
   */
  size_t onlyChildWithout(TNode p, bool b) const;

  /** Every backtrackable member below lives on it, proofs excepted. */
  context::Context d_context;
  /** The nodes in the order in which they received a value; walked by
   * index while it grows. Held alive by the assertions and the parents. */
  std::vector<TNode> d_propagationQueue;
  DataClearer<std::vector<TNode>> d_propagationQueueClearer;
  context::CDO<TrustNode> d_conflict;
  std::vector<TrustNode> d_learnedLiterals;
  DataClearer<std::vector<TrustNode>> d_learnedLiteralClearer;
  /**
   * For each node reached under an asserted formula, the gates that have it
   * as a child, in order of discovery (a gate with the node at two
   * positions is listed twice). Only looked up, never iterated.
   */
  std::unordered_map<Node, std::vector<Node>> d_backEdges;
  DataClearer<std::unordered_map<Node, std::vector<Node>>> d_backEdgesClearer;
  /** The nodes already walked by recordParents in this scope. */
  context::CDHashSet<Node> d_seen;
  /** The assignment. Invariant: every queued node is assigned. */
  context::CDHashMap<TNode, AssignmentStatus> d_state;
  const bool d_forwardPropagation;
  const bool d_backwardPropagation;
  /** Whether a scope is open (the private context is at level 1). */
  bool d_needsFinish = false;
  /** The proof of each derived assignment literal's single step. */
  std::unique_ptr<EagerProofGenerator> d_epg;
  /** Unfolds the step proofs down to the asserted formulas. */
  std::unique_ptr<LazyCDProofChain> d_proofInternal;
  /** The learned literals by the internal chain, the rest by the input
   * generator of setupProofs. */
  std::unique_ptr<LazyCDProofChain> d_proofExternal;
};

}  // namespace theory::booleans
}  // namespace quzo::internal

#endif
