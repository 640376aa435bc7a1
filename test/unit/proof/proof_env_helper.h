/*
 * A solver environment with proofs on, for the tests of the proof objects
 * that live in an environment (context-dependent, lazy, eager and
 * term-conversion proofs). The checker knows the rules of the test rule
 * checker; the mode is fixed per environment, because the environment keeps
 * its own copy of the options.
 */
#ifndef QUZO__TEST__PROOF__PROOF_ENV_HELPER_H
#define QUZO__TEST__PROOF__PROOF_ENV_HELPER_H

#include <memory>

#include "proof/proof_test_helper.h"
#include "smt/env.h"

namespace quzo::internal::test
{

class ProofEnv
{
 public:
  explicit ProofEnv(options::ProofCheckMode mode) : d_rules(nm())
  {
    Options opts;
    opts.write_proof().proofCheck = mode;
    opts.write_smt().produceProofs = true;
    d_env = std::make_unique<Env>(nm(), &opts);
    d_checker =
        std::make_unique<ProofChecker>(d_env->getStatisticsRegistry(), mode, 0);
    d_rules.registerTo(d_checker.get());
    d_pnm = std::make_unique<ProofNodeManager>(
        d_env->getOptions(), d_env->getRewriter(), d_checker.get());
    d_env->finishInit(d_pnm.get());
  }
  static NodeManager* nm() { return NodeManager::currentNodeManager(); }
  Env& env() { return *d_env; }
  ProofNodeManager* pnm() { return d_pnm.get(); }
  ProofChecker* checker() { return d_checker.get(); }
  context::Context* ctx() { return d_env->getContext(); }

 private:
  TestRuleChecker d_rules;
  std::unique_ptr<ProofChecker> d_checker;
  std::unique_ptr<ProofNodeManager> d_pnm;
  /** Destroyed first: it holds objects that use the manager. */
  std::unique_ptr<Env> d_env;
};

}  // namespace quzo::internal::test

#endif
