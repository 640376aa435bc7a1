/*
 * TheoryArith: the theory solver of integer and real arithmetic. It holds
 * no decision procedure of its own; it owns the arithmetic components and
 * routes every engine call to them: the linear solver (preregistration,
 * facts, checks, propagation, explanations, linear model values), the
 * non-linear extension (only when the logic is not linear), operator
 * elimination and the preprocessing front, the rewriter.
 *
 * In a pure difference logic ("arith-dl") the difference-logic procedure
 * decides the facts instead of the linear solver, until an atom of another
 * shape arrives; the linear solver then receives the facts of the current
 * context and decides from then on.
 *
 * It refuses at preregistration the terms the configuration cannot decide,
 * and at full effort turns the linear solver's assignment into model
 * values, checks that integer variables got integral values and runs the
 * non-linear check.
 */
#ifndef QUZO__THEORY__ARITH__THEORY_ARITH_H
#define QUZO__THEORY__ARITH__THEORY_ARITH_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "theory/arith/arith_preprocess.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/arith_subs.h"
#include "theory/arith/branch_and_bound.h"
#include "theory/arith/dl/dl_solver.h"
#include "theory/arith/equality_solver.h"
#include "theory/arith/inference_manager.h"
#include "theory/arith/linear/linear_solver.h"
#include "theory/arith/nl/nonlinear_extension.h"
#include "theory/arith/operator_elim.h"
#include "theory/arith/pp_rewrite_eq.h"
#include "theory/theory.h"
#include "theory/theory_state.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::arith
{

class TheoryArith : public Theory
{
 public:
  TheoryArith(Env& env, OutputChannel& out, Valuation valuation);
  ~TheoryArith() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_arithRewriter; }
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  bool needsEqualityEngine(EqEngineSetup& esi) override;
  void finishInit() override;
  void notifySharedTerm(TNode n) override;
  /** @throws LogicException for terms the configuration cannot decide */
  void preRegisterTerm(TNode n) override;
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  int preferredPhase(TNode atom) override;
  Node getCandidateModelValue(TNode term) override;
  void propagate(Effort e) override;
  TrustNode explain(TNode n) override;
  bool needsCheckLastEffort() override;
  bool preCheck(Effort level) override;
  void postCheck(Effort level) override;
  bool preNotifyFact(TNode atom, bool pol, TNode fact, bool isPrereg,
                     bool isInternal) override;
  bool collectModelInfo(TheoryModel* m, const std::set<Node>& termSet) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;
  TrustNode ppRewrite(TNode atom, std::vector<SkolemLemma>& lems) override;
  TrustNode ppStaticRewrite(TNode atom) override;
  void presolve() override;
  bool ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions) override;
  void ppStaticLearn(TNode n, std::vector<TrustNode>& learned) override;
  std::pair<bool, Node> entailmentCheck(TNode lit) override;
  void notifyRestart() override;
  std::string identify() const override { return "TheoryArith"; }

 private:
  /** Gathers the asserted and shared terms and fetches their values once
   * per full-effort model step. */
  void ensureModelValues(std::set<Node>& termSet);
  void fetchModelValues(const std::set<Node>& termSet);
  void buildModelSubstitution();
  /**
   * Reports integer variables that got non-integral values.
   * @return whether a branch lemma was sent
   */
  bool sanityCheckIntegerModel();
  /** The message of the LogicException with which preregistration refuses
   * n, or the empty string when n is accepted. */
  std::string refusalOf(TNode n) const;
  /** Whether the difference-logic procedure decides the facts. */
  bool dlActive() const
  {
    return d_dlSolver != nullptr && d_dlSolver->isActive();
  }
  /**
   * After difference mode ended, gives the linear solver the facts of the
   * current context that it lacks.
   * @return whether facts were given
   */
  bool syncLinearSolver();
  /** A leaf or a term of another theory: its value goes to the model. */
  bool isRelevantModelEntry(TNode t) const;

  StatisticTimer d_ppRewriteTime;
  TheoryState d_state;
  InferenceManager d_inferMgr;
  PreprocessRewriteEq d_ppEqRewriter;
  BranchAndBound d_branchAndBound;
  std::unique_ptr<EqualitySolver> d_equalitySolver;
  linear::LinearSolver d_linearSolver;
  /** Null unless the logic is a pure difference logic with "arith-dl". */
  std::unique_ptr<dl::DlSolver> d_dlSolver;
  std::unique_ptr<nl::NonlinearExtension> d_nlExtension;
  OperatorElim d_operatorElim;
  ArithPreprocess d_preprocess;
  ArithRewriter d_arithRewriter;
  std::map<Node, Node> d_modelValues;
  std::map<Node, Node> d_nonIntegralValues;
  ArithSubs d_modelSubs;
  bool d_modelValuesFetched = false;
};

}  // namespace quzo::internal::theory::arith

#endif
