/*
 * The proof generator of the theory engine's explanations. The engine proves
 * an explained literal (or false, for a conflict) from the conjuncts of the
 * explanation in a lazy proof of its own; this generator turns the pair into
 * a trust node that it backs, keeps the lazy proof under the proven fact, and
 * on request closes it with a SCOPE over the explanation's conjuncts.
 */
#ifndef QUZO__THEORY__THEORY_ENGINE_PROOF_GENERATOR_H
#define QUZO__THEORY__THEORY_ENGINE_PROOF_GENERATOR_H

#include <memory>
#include <string>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "proof/lazy_cdproof.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class TheoryEngineProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /** @param c the context of the stored proofs (the user context) */
  TheoryEngineProofGenerator(Env& env, context::Context* c);
  ~TheoryEngineProofGenerator() override;

  /**
   * The trust node of lit explained by exp, backed by this generator: a
   * conflict of exp when lit is false, else exp implies lit. The first lazy
   * proof stored for the proven fact in the current context is kept.
   */
  TrustNode mkTrustExplain(TNode lit, Node exp,
                           std::shared_ptr<LazyCDProof> lpf);
  /**
   * The stored lazy proof of fact closed by a SCOPE over the explanation's
   * conjuncts; an empty pointer when nothing is stored for fact.
   */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  /** The lazy proof of each proven fact; in the given context. */
  context::CDHashMap<Node, std::shared_ptr<LazyCDProof>> d_proofs;
  Node d_false;
};

}  // namespace quzo::internal

#endif
