/*
 * UfProofRuleChecker: checks the proof rules of equality reasoning
 * (reflexivity, symmetry, transitivity, congruence, the introduction and
 * elimination of equalities with true and false) and of curried
 * applications (their encoding and their congruence). It looks at kinds and
 * node identity only, never at types.
 */
#ifndef QUZO__THEORY__UF__PROOF_CHECKER_H
#define QUZO__THEORY__UF__PROOF_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_checker.h"

namespace quzo::internal::theory::uf
{

class UfProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit UfProofRuleChecker(NodeManager* nm) : ProofRuleChecker(nm) {}

  /** Registers REFL, SYMM, TRANS, CONG, NARY_CONG, TRUE_INTRO, TRUE_ELIM,
   * FALSE_INTRO, FALSE_ELIM, HO_CONG and HO_APP_ENCODE. */
  void registerTo(ProofChecker* pc) override;

 protected:
  /** The conclusion of the step, or the null node when it is malformed. */
  Node checkInternal(ProofRule id, const std::vector<Node>& children,
                     const std::vector<Node>& args) override;
};

}  // namespace quzo::internal::theory::uf

#endif
