/*
 * ProofNodeManager: the factory of proof nodes. It builds a node only after
 * the proof checker has computed or confirmed its conclusion, as far as the
 * option "proof-check" asks: "eager" and "eager-simple" check every step,
 * "lazy" and "none" check a step only when the caller gives no expected
 * conclusion (otherwise the expectation is taken on trust and the node is
 * marked unchecked). It replaces steps of existing nodes in place, and in
 * "eager" mode refuses updates that would make a proof cyclic.
 *
 * A step that does not check gives an empty pointer (mkNode) or false
 * (updateNode), so that the caller can report the refusal; the check of a
 * node whose caller cannot report one (checkOnce) fails fatally.
 */
#ifndef QUZO__PROOF__PROOF_NODE_MANAGER_H
#define QUZO__PROOF__PROOF_NODE_MANAGER_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"

namespace quzo::internal
{

class Options;
class ProofChecker;
class ProofNode;
enum class TrustId : uint32_t;

namespace theory
{
class Rewriter;
}

class ProofNodeManager
{
 public:
  /**
   * @param opts the solver's options; "proof-check" is read at every use
   * @param rr the rewriter, used by scopes (may be null until they exist)
   * @param pc the checker; not owned
   */
  ProofNodeManager(const Options& opts, theory::Rewriter* rr, ProofChecker* pc);
  ProofNodeManager(const ProofNodeManager&) = delete;
  ProofNodeManager& operator=(const ProofNodeManager&) = delete;

  ProofChecker* getChecker() const { return d_checker; }

  /**
   * A new node of the step, with the conclusion the checker computes (or
   * expected, on trust, where the mode allows it). An empty pointer when
   * the step does not check, and for ASSUME with no expected conclusion.
   */
  std::shared_ptr<ProofNode> mkNode(
      ProofRule id, const std::vector<std::shared_ptr<ProofNode>>& children,
      const std::vector<Node>& args, Node expected = Node::null());
  /** The ASSUME node of fact. */
  std::shared_ptr<ProofNode> mkAssume(Node fact);
  /**
   * A TRUST node with the arguments [id term, conc, args...]; its
   * conclusion is what the TRUST checker computes, in every mode.
   */
  std::shared_ptr<ProofNode> mkTrustedNode(
      TrustId id, const std::vector<std::shared_ptr<ProofNode>>& children,
      const std::vector<Node>& args, const Node& conc);
  /**
   * A TRANS node over children; with one child, that child unchanged (and
   * expected not compared).
   */
  std::shared_ptr<ProofNode> mkTransitive(
      const std::vector<std::shared_ptr<ProofNode>>& children,
      Node expected = Node::null());
  /**
   * A SYMM node over child; for a SYMM child, its premise unchanged (and
   * expected not compared).
   */
  std::shared_ptr<ProofNode> mkSymm(std::shared_ptr<ProofNode> child,
                                    Node expected = Node::null());

  /**
   * Replaces pn's step, checking (as far as the mode asks) that it proves
   * pn's conclusion. False, with pn unchanged, when it does not.
   */
  bool updateNode(ProofNode* pn, ProofRule id,
                  const std::vector<std::shared_ptr<ProofNode>>& children,
                  const std::vector<Node>& args);
  /**
   * Gives pn the step (and checked flag) of pnr, which must prove the same
   * formula; false when it does not. Not checked again.
   */
  bool updateNode(ProofNode* pn, ProofNode* pnr);

  /**
   * Checks an unchecked node against its own conclusion and marks it
   * checked. A node that does not check is a fatal internal failure.
   */
  void checkOnce(std::shared_ptr<ProofNode> pn);

  /** Skips pairs of nested SYMM steps from pn downwards. */
  static ProofNode* cancelDoubleSymm(ProofNode* pn);

 private:
  /** Whether the option "proof-check" is "eager". */
  bool isEagerChecking() const;
  /**
   * The conclusion of a new or updated step: checked when there is no
   * expectation or the mode checks every step (didCheck is then set), else
   * expected on trust. Null when the step does not check.
   */
  Node computeConclusion(
      ProofRule id, const std::vector<std::shared_ptr<ProofNode>>& children,
      const std::vector<Node>& args, Node expected, bool& didCheck);
  /** The common core of both updateNode forms. */
  bool updateNodeInternal(
      ProofNode* pn, ProofRule id,
      const std::vector<std::shared_ptr<ProofNode>>& children,
      const std::vector<Node>& args, bool needsCheck);

  const Options& d_opts;
  /** Not owned; used by scopes. */
  theory::Rewriter* d_rewriter;
  /** Not owned. */
  ProofChecker* d_checker;
  Node d_true;
};

}  // namespace quzo::internal

#endif
