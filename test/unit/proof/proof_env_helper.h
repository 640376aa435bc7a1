/*
 * A solver environment with proofs on, for the tests of the proof objects
 * that live in an environment (context-dependent, lazy, eager and
 * term-conversion proofs). The checker knows the rules of the test rule
 * checker; the mode is fixed per environment, because the environment keeps
 * its own copy of the options.
 */
#ifndef QUZO__TEST__UNIT__PROOF__PROOF_ENV_HELPER_H
#define QUZO__TEST__UNIT__PROOF__PROOF_ENV_HELPER_H

#include "common/test_env.h"
#include "proof/proof_test_helper.h"

namespace quzo::internal::test
{

class ProofEnv : public TestEnv
{
 public:
  explicit ProofEnv(options::ProofCheckMode mode) : TestEnv(config(mode)) {}

 private:
  static TestEnvConfig config(options::ProofCheckMode mode)
  {
    TestEnvConfig c;
    c.proofs = true;
    c.proofMode = Options().smt.proofMode;
    c.proofCheck = mode;
    c.extraRules = [](NodeManager* nm) -> std::unique_ptr<ProofRuleChecker>
    { return std::make_unique<TestRuleChecker>(nm); };
    return c;
  }
};

}  // namespace quzo::internal::test

#endif
