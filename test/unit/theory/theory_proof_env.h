/*
 * A solver environment for theory tests, with or without proofs. With
 * proofs, the proof checker knows the Boolean and built-in rules and SYMM,
 * and proof steps are checked eagerly. Warnings are silenced.
 */
#ifndef QUZO__TEST__THEORY__THEORY_PROOF_ENV_H
#define QUZO__TEST__THEORY__THEORY_PROOF_ENV_H

#include <memory>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/booleans/bool_proof_rule_checker.h"
#include "theory/builtin/builtin_proof_rule_checker.h"

namespace quzo::internal::test
{

/** SYMM, the one equality rule that the Boolean proofs use. */
class SymmChecker : public ProofRuleChecker
{
 public:
  explicit SymmChecker(NodeManager* nm) : ProofRuleChecker(nm) {}
  void registerTo(ProofChecker* pc) override
  {
    pc->registerChecker(ProofRule::SYMM, this);
  }

 protected:
  Node checkInternal(ProofRule, const std::vector<Node>& children,
                     const std::vector<Node>&) override
  {
    if (children.size() != 1 || children[0].getKind() != kind::EQUAL)
    {
      return Node::null();
    }
    return children[0][1].eqNode(children[0][0]);
  }
};

class TheoryProofEnv
{
 public:
  explicit TheoryProofEnv(bool proofs) : d_nm(NodeManager::currentNodeManager())
  {
    Options opts;
    opts.write_base().verbosity = -1;
    if (proofs)
    {
      opts.write_smt().produceProofs = true;
      opts.write_proof().proofCheck = options::ProofCheckMode::EAGER;
    }
    d_env = std::make_unique<Env>(d_nm, &opts);
    if (proofs)
    {
      d_checker = std::make_unique<ProofChecker>(
          d_env->getStatisticsRegistry(), options::ProofCheckMode::EAGER, 0);
      d_bool = std::make_unique<theory::booleans::BoolProofRuleChecker>(d_nm);
      d_builtin = std::make_unique<theory::builtin::BuiltinProofRuleChecker>(
          d_nm, d_env->getRewriter(), *d_env);
      d_symm = std::make_unique<SymmChecker>(d_nm);
      d_bool->registerTo(d_checker.get());
      d_builtin->registerTo(d_checker.get());
      d_symm->registerTo(d_checker.get());
      d_pnm = std::make_unique<ProofNodeManager>(
          d_env->getOptions(), d_env->getRewriter(), d_checker.get());
    }
    d_env->finishInit(d_pnm.get());
  }
  NodeManager* d_nm;
  std::unique_ptr<ProofChecker> d_checker;
  std::unique_ptr<theory::booleans::BoolProofRuleChecker> d_bool;
  std::unique_ptr<theory::builtin::BuiltinProofRuleChecker> d_builtin;
  std::unique_ptr<SymmChecker> d_symm;
  std::unique_ptr<ProofNodeManager> d_pnm;
  /** Destroyed first: its objects use the managers above. */
  std::unique_ptr<Env> d_env;
};

}  // namespace quzo::internal::test

#endif
