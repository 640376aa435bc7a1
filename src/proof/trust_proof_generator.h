/*
 * TrustProofGenerator: proves whatever fact it is asked about by one
 * trusted step that names a fixed trust identifier. Components that
 * introduce facts they do not prove in detail attach one to their trust
 * nodes. Nothing is stored per fact: every request builds a new proof.
 */
#ifndef QUZO__PROOF__TRUST_PROOF_GENERATOR_H
#define QUZO__PROOF__TRUST_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/trust_id.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class TrustProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /** @param args extra arguments appended to every step */
  TrustProofGenerator(Env& env, TrustId id, const std::vector<Node>& args);
  ~TrustProofGenerator() override;

  /** A TRUST step with arguments [id, fact, args...]; the fact is not
   * examined. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  TrustId d_id;
  std::vector<Node> d_args;
};

}  // namespace quzo::internal

#endif
