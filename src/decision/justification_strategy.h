/*
 * The justification strategy: a decision engine that walks each assertion
 * and lemma top-down, choosing at every connective the child whose value
 * matters, until it meets an unassigned atom; that atom, with the phase
 * that helps the formula, is the decision. When the assigned values fix
 * every formula, the search may stop with variables left unassigned. In
 * "stoponly" mode the same walk only ends the search early.
 */
#ifndef QUZO__DECISION__JUSTIFICATION_STRATEGY_H
#define QUZO__DECISION__JUSTIFICATION_STRATEGY_H

#include <vector>

#include "context/cdo.h"
#include "decision/assertion_list.h"
#include "decision/decision_engine.h"
#include "decision/justification_statistics.h"
#include "decision/justify_info_stack.h"
#include "decision/justify_value_cache.h"
#include "options/options.h"

namespace quzo::internal::decision
{

class JustificationStrategy : public DecisionEngine
{
 public:
  JustificationStrategy(Env& env, prop::CDCLTSatSolver* satSolver,
                        prop::CnfStream* cnfStream);

  /** Visits both lists from their beginnings; nothing pending. */
  void presolve() override;
  /** Whether no list has a formula of unknown value left. */
  bool canStopSearch() override;
  void addFormulas(const std::vector<TNode>& formulas) override;
  void addContextFormulas(const std::vector<TNode>& formulas) override;

 protected:
  prop::SatLiteral computeDecision(bool& stopSearch) override;

 private:
  /**
   * Adds the formulas, flattened through AND and NOT OR in pre-order, to
   * one list; formulas that are atoms (through one NOT) are dropped, since
   * their unit clauses decide them.
   */
  void enqueueFormulas(const std::vector<TNode>& formulas, bool toContextList);
  /** Makes the next formula of unknown value of one list current. */
  bool takeNextFormula(bool fromContextList);
  /** Makes sure some formula is current; false when none is left. */
  bool ensureCurrentFormula();
  /** Resumes the walk; the undefined literal with stopSearch at the end. */
  prop::SatLiteral findDecision(bool& stopSearch);
  /**
   * The next child of the frame's formula to visit with its desired value,
   * or a null child when the formula is finished (its value then goes to
   * lastChildValue). lastChildValue carries the value of the child visited
   * last.
   */
  JustifyTarget nextChildToJustify(JustifyInfo* ji,
                                   prop::SatValue& lastChildValue);

  /** Assertions and lemmas: formulas in the user context. */
  AssertionList d_formulas;
  /** Active skolem definitions and local lemmas: SAT context. */
  AssertionList d_contextFormulas;
  JustifyValueCache d_valueCache;
  JustifyInfoStack d_stack;
  /** The formula whose literal was last handed out as a decision. */
  context::CDO<TNode> d_pendingDecision;
  /** The main-list formula whose justification is watched for a status. */
  Node d_statusFormula;
  /** Whether a decision was handed out since d_statusFormula was taken. */
  bool d_statusHadDecision = false;
  bool d_stopOnly;
  options::JutificationSkolemMode d_contextListMode;
  JustificationStatistics d_stats;
};

}  // namespace quzo::internal::decision

#endif
