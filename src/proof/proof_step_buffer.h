/*
 * ProofStep and ProofStepBuffer: proof steps collected in the order in which
 * a client derives them, before they are copied into a proof
 * (CDProof::addSteps) or read one by one. A step states that a fact follows
 * by a rule from the facts its premises prove, with the rule's arguments.
 *
 * The buffer can also try a step: it asks the proof checker for the step's
 * conclusion and keeps the step only when the checker accepts it. With
 * uniqueness on it keeps each fact at most once, and then, with automatic
 * symmetry, treats an equality and its symmetric form as the same fact.
 */
#ifndef QUZO__PROOF__PROOF_STEP_BUFFER_H
#define QUZO__PROOF__PROOF_STEP_BUFFER_H

#include <iosfwd>
#include <unordered_set>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"

namespace quzo::internal
{

class ProofChecker;
enum class TrustId : uint32_t;

/** One step: the rule, the facts its premises prove, its arguments. */
class ProofStep
{
 public:
  ProofStep() = default;
  ProofStep(ProofRule r, const std::vector<Node>& children,
            const std::vector<Node>& args);
  ProofRule d_rule = ProofRule::UNKNOWN;
  std::vector<Node> d_children;
  std::vector<Node> d_args;
};

/** "(step RULE c1 ... cn :args a1 ... am)"; " :args" only with arguments. */
std::ostream& operator<<(std::ostream& out, const ProofStep& step);

class ProofStepBuffer
{
 public:
  /**
   * @param pc the checker of tryStep; may be null (then only the unchecked
   *   add operations record steps)
   * @param ensureUnique keep each fact at most once
   * @param autoSym with ensureUnique, an equality and its symmetric form are
   *   the same fact
   */
  ProofStepBuffer(ProofChecker* pc = nullptr, bool ensureUnique = false,
                  bool autoSym = false);
  virtual ~ProofStepBuffer() = default;
  ProofStepBuffer(const ProofStepBuffer&) = delete;
  ProofStepBuffer& operator=(const ProofStepBuffer&) = delete;

  /**
   * Records the step as the proof of expected, unchecked; false, recording
   * nothing, when uniqueness refuses it.
   */
  bool addStep(ProofRule id, const std::vector<Node>& children,
               const std::vector<Node>& args, Node expected);
  /**
   * Checks the step and records it under the conclusion the checker
   * computes; that conclusion (also when uniqueness refused the step), or
   * the null node when the step does not check or there is no checker.
   */
  Node tryStep(ProofRule id, const std::vector<Node>& children,
               const std::vector<Node>& args, Node expected = Node::null());
  /** The same; added tells whether a step was appended. */
  Node tryStep(bool& added, ProofRule id, const std::vector<Node>& children,
               const std::vector<Node>& args, Node expected = Node::null());
  /** A TRUST step for conclusion with arguments [id term, conclusion,
   * args...]. */
  bool addTrustedStep(TrustId id, const std::vector<Node>& children,
                      const std::vector<Node>& args, Node conclusion);
  /** Appends every step of other, in its order, through addStep. */
  void addSteps(ProofStepBuffer& other);
  /**
   * Removes the last step (nothing on an empty buffer). Its fact leaves the
   * recorded set; a symmetric form recorded with it stays.
   */
  void popStep();
  size_t getNumSteps() const { return d_steps.size(); }
  const std::vector<std::pair<Node, ProofStep>>& getSteps() const
  {
    return d_steps;
  }
  /** Removes every step and every recorded fact. */
  void clear();

 protected:
  bool d_autoSym;
  /** Not owned; may be null. */
  ProofChecker* d_checker;
  /** The buffered (fact, step) pairs in the order added. */
  std::vector<std::pair<Node, ProofStep>> d_steps;
  bool d_ensureUnique;
  /**
   * The facts of the buffered steps (and, with automatic symmetry, their
   * symmetric forms); used only with uniqueness on.
   */
  std::unordered_set<Node> d_allSteps;
};

}  // namespace quzo::internal

#endif
