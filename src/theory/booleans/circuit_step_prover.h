/*
 * The proofs of single circuit-propagation steps. When the circuit
 * propagator derives the value of a Boolean node from the values of its
 * neighbours in the circuit, one of these builders makes the proof of the
 * literal that states the value: backward steps go from a connective's value
 * to one of its children, forward steps from children (and possibly the
 * parent) to the parent or another child.
 *
 * Every premise enters a proof as an ASSUME leaf on its assignment literal:
 * for a node n with value true, n itself; with value false, n's child when n
 * is a NOT, else (not n). Each step concludes the assignment literal of the
 * node it propagates (up to the double negations noted per step). The
 * builders only choose the rule, the pivots and the polarities; the
 * conclusions are computed by the proof checker. Without a proof node
 * manager every step answers a null proof and builds nothing.
 */
#ifndef QUZO__THEORY__BOOLEANS__CIRCUIT_STEP_PROVER_H
#define QUZO__THEORY__BOOLEANS__CIRCUIT_STEP_PROVER_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"

namespace quzo::internal
{

class NodeManager;
class ProofNode;
class ProofNodeManager;

namespace theory::booleans
{

class CircuitStepProver
{
 public:
  using Proof = std::shared_ptr<ProofNode>;

  /** pnm is null when proofs are off. */
  CircuitStepProver(NodeManager* nm, ProofNodeManager* pnm);

  bool proofsDisabled() const { return d_pnm == nullptr; }
  /** The ASSUME proof of f. */
  Proof assumeFact(Node f);
  /**
   * One step whose conclusion the checker computes; null when a premise is
   * null or the checker refuses the step.
   */
  Proof makeStep(ProofRule rule, const std::vector<Proof>& children,
                 const std::vector<Node>& args);
  /** pf with one leading double negation of its conclusion removed. */
  Proof stripDoubleNegation(Proof pf);
  /** false from a proof of L and one of (not L), in either order. */
  Proof makeContradiction(Proof a, Proof b);
  /**
   * Removes lit (positive) or (not lit) (not positive) from the clause that
   * pf proves, by resolution with the assumption that makes it false.
   */
  Proof resolveOne(Proof pf, Node lit, bool positive);
  /** resolveOne for several literals in one chain resolution step. */
  Proof resolveMany(Proof pf, const std::vector<Node>& lits,
                    const std::vector<bool>& positive);
  Proof resolveMany(Proof pf, const std::vector<Node>& lits, bool positive);
  /** The integer constant of a child position. */
  static Node mkIndexConstant(NodeManager* nm, size_t position);

  /* Steps that take their node as an argument. */
  /** p a NOT: the literal p[0] (takeChild) or p, less one double negation. */
  Proof proveThroughNot(bool takeChild, TNode p);
  /** p = (=> x y) true, y false: x false. */
  Proof impliesPremiseFalse(TNode p);
  /** p = (=> x y) true, x true: y true. */
  Proof impliesConclusionTrue(TNode p);
  /** p = (= x y) true, y has rightValue: x has it too. */
  Proof eqLeftFromRight(bool rightValue, TNode p);
  /** p = (= x y) true, x has leftValue: y has it too. */
  Proof eqRightFromLeft(bool leftValue, TNode p);
  /** p = (= x y) false, y has rightValue: x has the other value. */
  Proof diseqLeftFromRight(bool rightValue, TNode p);
  /** p = (= x y) false, x has leftValue: y has the other value. */
  Proof diseqRightFromLeft(bool leftValue, TNode p);
  /** p = (xor x y) with value (not negated), y has rightValue: x. */
  Proof xorLeftFromRight(bool negated, bool rightValue, TNode p);
  /** p = (xor x y) with value (not negated), x has leftValue: y. */
  Proof xorRightFromLeft(bool negated, bool leftValue, TNode p);
  /** p an AND, false, every child but the one at i true: that one false. */
  Proof andLastChildFalse(TNode p, size_t i);
  /** p an OR, true, every child but the one at i false: that one true. */
  Proof orLastChildTrue(TNode p, size_t i);

 protected:
  NodeManager* d_nm;
  ProofNodeManager* d_pnm;
};

/** The steps from the value of a parent to its children. */
class CircuitBackwardProver : public CircuitStepProver
{
 public:
  CircuitBackwardProver(NodeManager* nm, ProofNodeManager* pnm, TNode parent,
                        bool parentValue);

  /** (=> x y) false: x true. */
  Proof notImpliesLeft();
  /** (=> x y) false: y false. */
  Proof notImpliesRight();
  /** (ite G T E) with its value and G with conditionValue: the branch. */
  Proof iteBranchFromCondition(bool conditionValue);
  /** The branch (0 then, 1 else) has the opposite value of the ITE: G. */
  Proof iteConditionFromBranch(unsigned branch);
  /** An AND true: its child at i true. */
  Proof andChildTrue(size_t i);
  /** An OR false: its child at i false. */
  Proof orChildFalse(size_t i);

 private:
  /** The ASSUME proof of the parent's value. */
  Proof assumeParent();

  /** Not owned: the caller keeps the parent alive. */
  TNode d_parent;
  bool d_parentValue;
};

/** The steps from the value of a child to its parent or a sibling. */
class CircuitForwardProver : public CircuitStepProver
{
 public:
  CircuitForwardProver(NodeManager* nm, ProofNodeManager* pnm, Node child,
                       Node parent);

  /** A child of an AND false: the AND false. */
  Proof andFalseFromChild();
  /** A child of an OR true: the OR true. */
  Proof orTrueFromChild();
  /** Every child of an AND true: the AND true. */
  Proof andTrueFromChildren();
  /** Every child of an OR false: the OR false. */
  Proof orFalseFromChildren();
  /** G true and T with thenValue: the ITE has it. */
  Proof iteFromThen(bool thenValue);
  /** G false and E with elseValue: the ITE has it. */
  Proof iteFromElse(bool elseValue);
  /** Both sides of an implication known: its value. */
  Proof impliesFromChildren(bool leftValue, bool rightValue);
  /** Both sides of an equality known: its value. */
  Proof eqFromChildren(bool leftValue, bool rightValue);
  /** Both sides of an XOR known: its value. */
  Proof xorFromChildren(bool leftValue, bool rightValue);

 private:
  /** The index constant of the first position of the child in the parent. */
  Node childIndex() const;

  Node d_child;
  Node d_parent;
};

}  // namespace theory::booleans
}  // namespace quzo::internal

#endif
