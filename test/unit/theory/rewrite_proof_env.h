/*
 * A solver environment with the built-in, Boolean and UF rewriters
 * registered; with proofs on, a proof node manager checks the built-in,
 * Boolean and UF rules eagerly. Warnings are silenced.
 */
#ifndef QUZO__TEST__UNIT__THEORY__REWRITE_PROOF_ENV_H
#define QUZO__TEST__UNIT__THEORY__REWRITE_PROOF_ENV_H

#include "common/test_env.h"

namespace quzo::internal::test
{

class RewriteProofEnv : public TestEnv
{
 public:
  explicit RewriteProofEnv(
      bool proofs, options::ProofMode mode = options::ProofMode::PP_ONLY)
      : TestEnv(config(proofs, mode))
  {
  }

 private:
  static TestEnvConfig config(bool proofs, options::ProofMode mode)
  {
    TestEnvConfig c;
    c.quiet = true;
    c.rewriters = true;
    c.proofs = proofs;
    c.proofMode = mode;
    c.builtinRules = c.booleanRules = c.ufRules = true;
    return c;
  }
};

}  // namespace quzo::internal::test

#endif
