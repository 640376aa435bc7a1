/*
 * The one environment builder of the unit tests: a solver environment (Env)
 * with the options, logic, rewriters and proof checking that a test asks
 * for, and small term builders. The test folders' own environments are
 * presets of it.
 */
#ifndef QUZO__TEST__UNIT__COMMON__TEST_ENV_H
#define QUZO__TEST__UNIT__COMMON__TEST_ENV_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/booleans/bool_proof_rule_checker.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/builtin_proof_rule_checker.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/logic_info.h"
#include "theory/rewriter.h"
#include "theory/uf/proof_checker.h"
#include "theory/uf/theory_uf_rewriter.h"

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

/** What a test environment is made with. */
struct TestEnvConfig
{
  /** Warnings off (verbosity -1). */
  bool quiet = false;
  /** Changes the options last, before the environment is made. */
  std::function<void(Options&)> options;
  /** The logic; empty keeps the environment's default. */
  std::string logic;
  /** Registers the built-in, Boolean and UF rewriters. */
  bool rewriters = false;
  /** Proofs on, in this mode, checked eagerly (proof-check is
   * proofCheck); a proof node manager is made. */
  bool proofs = false;
  options::ProofMode proofMode = options::ProofMode::PP_ONLY;
  options::ProofCheckMode proofCheck = options::ProofCheckMode::EAGER;
  /** The rule checkers that the proof checker gets. */
  bool builtinRules = false;
  bool booleanRules = false;
  bool ufRules = false;
  bool symmRule = false;
  /** Makes one more rule checker, of the test's own rules. */
  std::function<std::unique_ptr<ProofRuleChecker>(NodeManager*)> extraRules;
  /** Ends the set-up with Env::finishInit. */
  bool finishInit = true;
};

class TestEnv
{
 public:
  explicit TestEnv(const TestEnvConfig& c = {})
      : d_nm(NodeManager::currentNodeManager())
  {
    Options opts;
    if (c.quiet) opts.write_base().verbosity = -1;
    if (c.proofs)
    {
      opts.write_smt().produceProofs = true;
      opts.write_smt().proofMode = c.proofMode;
      opts.write_proof().proofCheck = c.proofCheck;
    }
    if (c.options) c.options(opts);
    d_env = std::make_unique<Env>(d_nm, &opts);
    if (!c.logic.empty()) d_env->setLogicInfo(LogicInfo(c.logic));
    theory::Rewriter* rr = d_env->getRewriter();
    if (c.rewriters)
    {
      d_builtinRewriter =
          std::make_unique<theory::builtin::TheoryBuiltinRewriter>(d_nm);
      d_boolRewriter =
          std::make_unique<theory::booleans::TheoryBoolRewriter>(d_nm);
      d_ufRewriter = std::make_unique<theory::uf::TheoryUfRewriter>(d_nm);
      rr->registerTheoryRewriter(theory::THEORY_BUILTIN,
                                 d_builtinRewriter.get());
      rr->registerTheoryRewriter(theory::THEORY_BOOL, d_boolRewriter.get());
      rr->registerTheoryRewriter(theory::THEORY_UF, d_ufRewriter.get());
    }
    if (c.proofs)
    {
      d_checker = std::make_unique<ProofChecker>(
          d_env->getStatisticsRegistry(), c.proofCheck, 0);
      if (c.builtinRules)
      {
        d_rules.push_back(
            std::make_unique<theory::builtin::BuiltinProofRuleChecker>(
                d_nm, rr, *d_env));
      }
      if (c.booleanRules)
      {
        d_rules.push_back(
            std::make_unique<theory::booleans::BoolProofRuleChecker>(d_nm));
      }
      if (c.ufRules)
      {
        d_rules.push_back(
            std::make_unique<theory::uf::UfProofRuleChecker>(d_nm));
      }
      if (c.symmRule) d_rules.push_back(std::make_unique<SymmChecker>(d_nm));
      if (c.extraRules) d_rules.push_back(c.extraRules(d_nm));
      for (const auto& r : d_rules) r->registerTo(d_checker.get());
      d_pnm = std::make_unique<ProofNodeManager>(d_env->getOptions(), rr,
                                                 d_checker.get());
    }
    if (c.finishInit) d_env->finishInit(d_pnm.get());
  }

  Env& env() { return *d_env; }
  NodeManager* nm() { return d_nm; }
  theory::Rewriter* rewriter() { return d_env->getRewriter(); }
  ProofNodeManager* pnm() { return d_pnm.get(); }
  ProofChecker* checker() { return d_checker.get(); }
  context::Context* ctx() { return d_env->getContext(); }

  Node boolVar(const std::string& name)
  {
    return d_nm->mkVar(name, d_nm->booleanType(), true);
  }
  Node intVar(const std::string& name)
  {
    return d_nm->mkVar(name, d_nm->integerType(), true);
  }
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm->mkNode(k, children);
  }

 private:
  NodeManager* d_nm;
  std::unique_ptr<theory::builtin::TheoryBuiltinRewriter> d_builtinRewriter;
  std::unique_ptr<theory::booleans::TheoryBoolRewriter> d_boolRewriter;
  std::unique_ptr<theory::uf::TheoryUfRewriter> d_ufRewriter;
  std::vector<std::unique_ptr<ProofRuleChecker>> d_rules;
  std::unique_ptr<ProofChecker> d_checker;
  std::unique_ptr<ProofNodeManager> d_pnm;
  /** Destroyed first: its objects use the checkers and the manager. */
  std::unique_ptr<Env> d_env;
};

}  // namespace quzo::internal::test

#endif
