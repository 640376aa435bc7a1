/*
 * Shared fixtures of the proof core tests: a rule checker for the equality,
 * congruence and structural rules, written from their stated conclusions
 * (the theories register the real checkers), and a proof node manager over
 * fresh options, statistics and checker.
 */
#ifndef QUZO__TEST__UNIT__PROOF__PROOF_TEST_HELPER_H
#define QUZO__TEST__UNIT__PROOF__PROOF_TEST_HELPER_H

#include <memory>

#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "util/statistics_registry.h"

namespace quzo::internal::test
{

/**
 * REFL, SYMM, TRANS, CONG, NARY_CONG, HO_CONG, TRUST (the second argument),
 * SCOPE, THEORY_REWRITE (the second argument), SPLIT, AND_INTRO; TRUST is
 * registered at pedantic level 1.
 */
class TestRuleChecker : public ProofRuleChecker
{
 public:
  explicit TestRuleChecker(NodeManager* nm) : ProofRuleChecker(nm) {}
  void registerTo(ProofChecker* pc) override;

 protected:
  Node checkInternal(ProofRule id, const std::vector<Node>& children,
                     const std::vector<Node>& args) override;
};

/** A node manager of the thread, options, statistics, checker, manager. */
class ProofFixture
{
 public:
  explicit ProofFixture(options::ProofCheckMode mode);
  /** Sets the mode that the manager reads (the checker keeps its own). */
  void setMode(options::ProofCheckMode mode);

  NodeManager* d_nm;
  Options d_opts;
  StatisticsRegistry d_stats;
  std::unique_ptr<ProofChecker> d_checker;
  TestRuleChecker d_rules;
  std::unique_ptr<ProofNodeManager> d_pnm;
  TypeNode d_bool;
  TypeNode d_u;
};

}  // namespace quzo::internal::test

#endif
