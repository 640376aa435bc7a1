/*
 * EqProof: one step of a proof tree of the equality engine. The engine
 * fills a tree while it explains an equality, a disequality or a predicate
 * value; the proof-producing wrapper of the engine turns the tree into
 * steps of a CDProof.
 *
 * Methods by file: eq_proof.cpp (printing, teardown), eq_proof_convert.cpp
 * (conversion into proof steps).
 */
#ifndef QUZO__THEORY__UF__EQ_PROOF_H
#define QUZO__THEORY__UF__EQ_PROOF_H

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "theory/uf/equality_engine_types.h"

namespace quzo::internal
{

class CDProof;

namespace theory::eq
{

class EqProof
{
 public:
  EqProof() = default;
  /** Releases the children without recursing to the depth of the tree. */
  ~EqProof();
  EqProof(const EqProof&) = delete;
  EqProof& operator=(const EqProof&) = delete;

  /** Why the step holds: a MergeReason or a theory's own value. */
  uint32_t d_id = REASON_REFLEXIVITY;
  /** The fact the step proves; null for inner steps of a curried
   * congruence. */
  Node d_node;
  /** The sub-proofs, in the order the reason gives them. */
  std::vector<std::shared_ptr<EqProof>> d_children;

  /**
   * Writes the tree, two blanks of indentation per level: the reason's
   * printed name, "(", the fact and the children each on lines of their
   * own, then ")". A record without fact and children prints on one line
   * with no line end.
   */
  void printTree(std::ostream& out, unsigned depth = 0) const;
  /** The printed tree as a string. */
  std::string toString(unsigned depth = 0) const;

  /**
   * Adds the steps that prove this tree's fact to p and returns the fact,
   * with an equality to a Boolean constant turned into the literal it
   * states.
   */
  Node addStepsTo(CDProof* p) const;

  /** Facts proven by converted steps, keyed by the step's fact. */
  using VisitedMap = std::unordered_map<Node, Node>;
  /** Facts that stand as assumptions. */
  using AssumptionSet = std::unordered_set<Node>;

  /**
   * Converts this step and its sub-proofs into steps of p and returns the
   * fact proven.
   * @throws Exception for transitivity, congruence and theory steps, whose
   * conversion is not built yet
   */
  Node convertStep(CDProof* p, VisitedMap& visited,
                   AssumptionSet& assumptions) const;
};

std::ostream& operator<<(std::ostream& out, const EqProof& pf);

}  // namespace theory::eq
}  // namespace quzo::internal

#endif
