/*
 * A solver environment for the tests of the UF components that rewrite or
 * prove: the built-in, Boolean and UF rewriters are registered, and with
 * proofs on, a proof node manager checks the built-in, Boolean and UF rules
 * of full proofs.
 */
#ifndef QUZO__TEST__THEORY__UF__UF_TEST_ENV_H
#define QUZO__TEST__THEORY__UF__UF_TEST_ENV_H

#include "theory/rewrite_proof_env.h"

namespace quzo::internal::test
{

class UfTestEnv : public RewriteProofEnv
{
 public:
  explicit UfTestEnv(bool proofs)
      : RewriteProofEnv(proofs, options::ProofMode::FULL_PROOF), d_nm(nm())
  {
  }

  NodeManager* d_nm;
};

}  // namespace quzo::internal::test

#endif
