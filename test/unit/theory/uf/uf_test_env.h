/*
 * A solver environment for the tests of the UF components that rewrite or
 * prove: the built-in, Boolean and UF rewriters are registered, and with
 * proofs on, a proof node manager checks the built-in, Boolean and UF
 * rules.
 */
#ifndef QUZO__TEST__THEORY__UF__UF_TEST_ENV_H
#define QUZO__TEST__THEORY__UF__UF_TEST_ENV_H

#include <memory>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/booleans/bool_proof_rule_checker.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/builtin_proof_rule_checker.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/rewriter.h"
#include "theory/uf/proof_checker.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace quzo::internal::test
{

class UfTestEnv
{
 public:
  explicit UfTestEnv(bool proofs)
      : d_nm(NodeManager::currentNodeManager()),
        d_builtinRewriter(d_nm),
        d_boolRewriter(d_nm),
        d_ufRewriter(d_nm),
        d_boolChecker(d_nm),
        d_ufChecker(d_nm)
  {
    Options opts;
    if (proofs)
    {
      opts.write_smt().produceProofs = true;
      opts.write_smt().proofMode = options::ProofMode::FULL_PROOF;
    }
    d_env = std::make_unique<Env>(d_nm, &opts);
    theory::Rewriter* rr = d_env->getRewriter();
    rr->registerTheoryRewriter(theory::THEORY_BUILTIN, &d_builtinRewriter);
    rr->registerTheoryRewriter(theory::THEORY_BOOL, &d_boolRewriter);
    rr->registerTheoryRewriter(theory::THEORY_UF, &d_ufRewriter);
    if (proofs)
    {
      d_checker = std::make_unique<ProofChecker>(
          d_env->getStatisticsRegistry(), options::ProofCheckMode::EAGER, 0);
      d_builtinChecker =
          std::make_unique<theory::builtin::BuiltinProofRuleChecker>(d_nm, rr,
                                                                     *d_env);
      d_builtinChecker->registerTo(d_checker.get());
      d_boolChecker.registerTo(d_checker.get());
      d_ufChecker.registerTo(d_checker.get());
      d_pnm = std::make_unique<ProofNodeManager>(d_env->getOptions(), rr,
                                                 d_checker.get());
      d_env->finishInit(d_pnm.get());
    }
  }

  Env& env() { return *d_env; }
  ProofNodeManager* pnm() { return d_pnm.get(); }
  ProofChecker* checker() { return d_checker.get(); }

  NodeManager* d_nm;

 private:
  theory::builtin::TheoryBuiltinRewriter d_builtinRewriter;
  theory::booleans::TheoryBoolRewriter d_boolRewriter;
  theory::uf::TheoryUfRewriter d_ufRewriter;
  theory::booleans::BoolProofRuleChecker d_boolChecker;
  theory::uf::UfProofRuleChecker d_ufChecker;
  std::unique_ptr<ProofChecker> d_checker;
  std::unique_ptr<theory::builtin::BuiltinProofRuleChecker> d_builtinChecker;
  std::unique_ptr<ProofNodeManager> d_pnm;
  /** Destroyed first: its objects use the checkers and the manager. */
  std::unique_ptr<Env> d_env;
};

}  // namespace quzo::internal::test

#endif
