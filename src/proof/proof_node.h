/*
 * ProofNode: one step of a proof, a rule applied to premises (child proof
 * nodes) and argument terms, with the formula that the step proves.
 *
 * Proofs are acyclic graphs of nodes held through shared pointers: a node
 * shares ownership of its children, and one node may be the premise of many
 * steps. Nodes are made only by the ProofNodeManager, which sets the
 * conclusion after the checker has computed or confirmed it, and by clone();
 * afterwards only the manager changes a node (it replaces a step in place, so
 * every holder of the node sees the improved proof). Everybody else reads.
 */
#ifndef QUZO__PROOF__PROOF_NODE_H
#define QUZO__PROOF__PROOF_NODE_H

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"

namespace quzo::internal
{

class ProofNodeManager;

class ProofNode
{
  friend class ProofNodeManager;

 public:
  /** A step with a null conclusion and a false checked flag. */
  ProofNode(ProofRule rule,
            const std::vector<std::shared_ptr<ProofNode>>& children,
            const std::vector<Node>& args);
  /**
   * Releases the premises without recursion: a premise whose last owner is
   * this node hands its own premises to a work list before it dies, so that
   * long chains of steps are freed in constant stack space.
   */
  ~ProofNode();
  ProofNode(const ProofNode&) = delete;
  ProofNode& operator=(const ProofNode&) = delete;

  ProofRule getRule() const { return d_rule; }
  const std::vector<std::shared_ptr<ProofNode>>& getChildren() const
  {
    return d_children;
  }
  const std::vector<Node>& getArguments() const { return d_args; }
  /** The proven formula; the null node until the manager sets it. */
  Node getResult() const { return d_proven; }
  /**
   * True when the conclusion was established by the proof checker, false
   * when the manager took it on trust (lazy checking modes).
   */
  bool isChecked() const { return d_checked; }

  /** Whether the proof has no free assumption (ASSUME not under a SCOPE). */
  bool hasNoFreeAssumptions() const;

  /**
   * A deep copy of the proof below this node, of exactly the same shape: each
   * distinct node is copied once, so sharing is preserved, and the copies
   * keep conclusions and checked flags. Iterative; a cyclic proof is a fatal
   * internal failure.
   */
  std::shared_ptr<ProofNode> clone() const;

  /**
   * Writes the proof as an s-expression, each step as
   *   ( rule [ :conclusion F ] child ... [ :args ( arg ... ) ] )
   * with the conclusions only when printConclusion is true.
   */
  void printAsSExpr(std::ostream& out, bool printConclusion) const;

 private:
  /**
   * Replaces rule, children and arguments; the conclusion and the checked
   * flag stay. The manager has made sure that the new step proves the same
   * formula.
   */
  void replaceStep(ProofRule rule,
                   const std::vector<std::shared_ptr<ProofNode>>& children,
                   const std::vector<Node>& args);

  ProofRule d_rule;
  std::vector<std::shared_ptr<ProofNode>> d_children;
  std::vector<Node> d_args;
  Node d_proven;
  bool d_checked;
};

/** Prints the proof as an s-expression without conclusions. */
std::ostream& operator<<(std::ostream& out, const ProofNode* pn);

/**
 * Hash of a proof node, one level deep: its conclusion, its rule, the
 * conclusions of its children and its arguments, folded with FNV-1a over
 * 64-bit words. Steps that differ only below their children hash alike.
 */
struct ProofNodeHashFunction
{
  size_t operator()(const ProofNode* pn) const { return hashOf(pn); }
  static size_t hashOf(const ProofNode* pn);
};

}  // namespace quzo::internal

#endif
