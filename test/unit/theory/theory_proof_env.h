/*
 * A solver environment for theory tests, with or without proofs. With
 * proofs, the proof checker knows the Boolean and built-in rules and SYMM,
 * and proof steps are checked eagerly. Warnings are silenced.
 */
#ifndef QUZO__TEST__UNIT__THEORY__THEORY_PROOF_ENV_H
#define QUZO__TEST__UNIT__THEORY__THEORY_PROOF_ENV_H

#include "common/test_env.h"

namespace quzo::internal::test
{

class TheoryProofEnv : public TestEnv
{
 public:
  explicit TheoryProofEnv(bool proofs) : TestEnv(config(proofs)) {}

 private:
  static TestEnvConfig config(bool proofs)
  {
    TestEnvConfig c;
    c.quiet = true;
    c.proofs = proofs;
    c.builtinRules = c.booleanRules = c.symmRule = true;
    return c;
  }
};

}  // namespace quzo::internal::test

#endif
