/*
 * The proof checker and the interface of per-rule checkers.
 *
 * Each theory owns one ProofRuleChecker that registers itself for the rules
 * it knows; the ProofChecker maps every rule to its checker and checks single
 * steps: it computes the conclusion from the premises' conclusions and the
 * arguments, compares it with the conclusion the caller expects, and in
 * "eager" mode refuses trusted rules whose level is at or below the pedantic
 * level. One checker exists per solver.
 *
 * A rule with no registered checker fails every check: the theories that own
 * rules register their checkers when the solver is set up.
 */
#ifndef QUZO__PROOF__PROOF_CHECKER_H
#define QUZO__PROOF__PROOF_CHECKER_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "options/modes.h"
#include "proof/proof_rule.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class NodeManager;
class ProofChecker;
class ProofNode;
class StatisticsRegistry;

namespace rewriter
{
class RewriteDb;
}

namespace proof
{
/**
 * True, storing the value, when n is a CONST_INTEGER constant between 0 and
 * 4294967295; false with i untouched otherwise.
 */
bool getUInt32(TNode n, uint32_t& i);
}  // namespace proof

/** The checker of the rules of one theory. */
class ProofRuleChecker
{
 public:
  explicit ProofRuleChecker(NodeManager* nm) : d_nm(nm) {}
  virtual ~ProofRuleChecker();
  ProofRuleChecker(const ProofRuleChecker&) = delete;
  ProofRuleChecker& operator=(const ProofRuleChecker&) = delete;

  /**
   * The conclusion of a step of rule id with the given premise conclusions
   * and arguments, or the null node when the step is malformed.
   */
  Node check(ProofRule id, const std::vector<Node>& children,
             const std::vector<Node>& args);

  /** Registers this checker for each rule it handles. */
  virtual void registerTo(ProofChecker* pc) = 0;

  /** See proof::getUInt32. */
  static bool getUInt32(TNode n, uint32_t& i);
  /** True, storing the value, when n is a Boolean constant. */
  static bool getBoolean(TNode n, bool& b);
  /**
   * The integer constant of the kind's number read as an unsigned 32-bit
   * value, for placing a kind among the arguments of a step; the null node
   * for UNDEFINED_KIND.
   */
  static Node mkKindConstant(NodeManager* nm, Kind k);

  NodeManager* nodeManager() const { return d_nm; }

 protected:
  virtual Node checkInternal(ProofRule id, const std::vector<Node>& children,
                             const std::vector<Node>& args) = 0;

 private:
  NodeManager* d_nm;
};

/** The statistics of one proof checker. */
class ProofCheckerStatistics
{
 public:
  explicit ProofCheckerStatistics(StatisticsRegistry& sr);
  /** Checks counted per rule ("ProofCheckerStatistics::ruleChecks"). */
  StatisticHistogram<ProofRule> d_ruleChecks;
  /** All checks ("ProofCheckerStatistics::totalRuleChecks"). */
  StatisticInt d_totalRuleChecks;
};

class ProofChecker
{
 public:
  /**
   * @param sr the registry that receives the two statistics
   * @param pcMode the value of the option "proof-check"
   * @param pedanticLevel the value of "proof-pedantic"; 0 switches the
   *   pedantic test off
   * @param rdb the rewrite database handed to checkers that need it
   */
  ProofChecker(StatisticsRegistry& sr, options::ProofCheckMode pcMode,
               uint32_t pedanticLevel, rewriter::RewriteDb* rdb = nullptr);
  ProofChecker(const ProofChecker&) = delete;
  ProofChecker& operator=(const ProofChecker&) = delete;

  /** Forgets every registered checker and pedantic level. */
  void clearCheckers();
  /** Registers psc for id, replacing an earlier checker; a level stays. */
  void registerChecker(ProofRule id, ProofRuleChecker* psc);
  /**
   * Registers psc for id with a pedantic level of at most 10 (a higher one
   * is a fatal internal failure: levels are fixed by the rule checkers).
   */
  void registerTrustedChecker(ProofRule id, ProofRuleChecker* psc,
                              uint32_t plevel);
  /** The checker registered for id, or null. */
  ProofRuleChecker* checkerFor(ProofRule id) const;
  /** The pedantic level of id, 0 when it has none. */
  uint32_t pedanticLevelOf(ProofRule id) const;
  /**
   * Whether id's level is at or below the pedantic level (a level of 0
   * allows everything); the reason is written to out when given.
   */
  bool violatesPedanticLevel(ProofRule id, std::ostream* out = nullptr) const;

  rewriter::RewriteDb* rewriteDatabase() const { return d_rdb; }
  void setCheckMode(options::ProofCheckMode pcMode) { d_pcMode = pcMode; }
  options::ProofCheckMode getCheckMode() const { return d_pcMode; }

  /**
   * Checked form: the conclusion of the step with the given premises, or
   * expected on trust where the mode allows it. ASSUME returns expected
   * unchanged. A step that does not check is a fatal internal failure with
   * the reason; use tryCheck where the caller can report a refusal.
   */
  Node check(ProofRule id,
             const std::vector<std::shared_ptr<ProofNode>>& children,
             const std::vector<Node>& args, Node expected = Node::null());
  /**
   * The checked form that reports a step that does not check by the null
   * node instead of ending the process. Counts the step like check.
   */
  Node tryCheck(ProofRule id,
                const std::vector<std::shared_ptr<ProofNode>>& children,
                const std::vector<Node>& args, Node expected = Node::null());
  /**
   * Soft form on premise conclusions: the null node when the step does not
   * check, including rules registered without a checker; nothing counted.
   */
  Node check(ProofRule id, const std::vector<Node>& cchildren,
             const std::vector<Node>& args, Node expected = Node::null());
  /** The checked form on pn's own rule, children and arguments. */
  Node checkProofNode(const std::shared_ptr<ProofNode>& pn,
                      Node expected = Node::null());

  /**
   * The core of every form. Writes its reasons to out when given; with
   * trustUnchecked, a rule registered without a checker object yields
   * expected.
   */
  Node runCheck(ProofRule id, const std::vector<Node>& cchildren,
                const std::vector<Node>& args, Node expected, std::ostream* out,
                bool trustUnchecked);

 private:
  ProofCheckerStatistics d_stats;
  /** The checker of each rule; not owned (each theory owns its checker). */
  std::map<ProofRule, ProofRuleChecker*> d_checker;
  /** The pedantic level of the rules registered as trusted. */
  std::map<ProofRule, uint32_t> d_plevel;
  options::ProofCheckMode d_pcMode;
  uint32_t d_pclevel;
  rewriter::RewriteDb* d_rdb;
};

}  // namespace quzo::internal

#endif
