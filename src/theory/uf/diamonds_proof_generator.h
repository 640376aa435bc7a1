/*
 * DiamondsProofGenerator: learns, from input formulas, the lemmas of
 * diamonds (or (and (= x m1) (= m1 y)) (and (= x m2) (= m2 y))), each
 * implying (= x y), and proves those lemmas on demand. Equalities may be
 * written with their sides in either order, and the two disjuncts may name
 * the ends in either order.
 */
#ifndef QUZO__THEORY__UF__DIAMONDS_PROOF_GENERATOR_H
#define QUZO__THEORY__UF__DIAMONDS_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal::theory::uf
{

class DiamondsProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  explicit DiamondsProofGenerator(Env& env);

  /**
   * Walks n (not below binders) and appends, for each diamond, the lemma
   * (=> diamond (= end1 end2)) with this generator as its proof generator,
   * in the order in which the walk finishes the diamonds.
   */
  void ppStaticLearn(TNode n, std::vector<TrustNode>& learned);
  /** The proof of a lemma that ppStaticLearn made. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override { return "DiamondsProofGenerator"; }
};

}  // namespace quzo::internal::theory::uf

#endif
