/* Trusted steps on demand. */
#include "proof/trust_proof_generator.h"

#include "proof/cdproof.h"

namespace quzo::internal
{

TrustProofGenerator::TrustProofGenerator(Env& env, TrustId id,
                                         const std::vector<Node>& args)
    : EnvObj(env), d_id(id), d_args(args)
{
}

TrustProofGenerator::~TrustProofGenerator() {}

std::shared_ptr<ProofNode> TrustProofGenerator::getProofFor(Node fact)
{
  // A proof of its own, with no context, so the node outlives it.
  CDProof cdp(d_env, nullptr, "CDProof", true);
  cdp.addTrustedStep(fact, d_id, {}, d_args);
  return cdp.getProofFor(fact);
}

std::string TrustProofGenerator::identify() const
{
  return "TrustProofGenerator";
}

}  // namespace quzo::internal
