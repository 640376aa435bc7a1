/*
 * TheoryUF: the theory of uninterpreted functions. It decides equality with
 * uninterpreted functions by congruence closure in its equality engine,
 * rejects input outside the declared logic with fixed messages, learns
 * diamond lemmas and symmetry-breaking clauses during preprocessing, and
 * owns the UF rewriter, the UF proof checker and lambda lifting.
 *
 * The extensions for finite model finding (cardinality constraints),
 * higher-order logic and the integer/bit-vector conversion terms are not
 * built yet: the configurations and terms that need them raise a
 * LogicException saying so, instead of being silently ignored.
 */
#ifndef QUZO__THEORY__UF__THEORY_UF_H
#define QUZO__THEORY__UF__THEORY_UF_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/cdlist.h"
#include "expr/node.h"
#include "theory/care_pair_argument_callback.h"
#include "theory/theory.h"
#include "theory/theory_eq_notify.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_state.h"
#include "theory/uf/diamonds_proof_generator.h"
#include "theory/uf/lambda_lift.h"
#include "theory/uf/proof_checker.h"
#include "theory/uf/symmetry_breaker.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace quzo::internal
{

class LogicInfo;

namespace theory::uf
{

class TheoryUF : public Theory
{
 public:
  /**
   * The notification target of the theory's equality engine: propagations
   * and constant conflicts go to the inference manager; new classes, merges
   * and disequalities go to the cardinality extension, which does not
   * exist yet, so they are dropped.
   */
  class NotifyClass : public TheoryEqNotifyClass
  {
   public:
    NotifyClass(TheoryInferenceManager& im, TheoryUF& uf)
        : TheoryEqNotifyClass(im), d_uf(uf)
    {
    }
    void notifyNewClass(TNode t) override { d_uf.eqNotifyNewClass(t); }
    void notifyMerge(TNode t1, TNode t2) override
    {
      d_uf.eqNotifyMerge(t1, t2);
    }
    void notifyDisequal(TNode t1, TNode t2, TNode reason) override
    {
      d_uf.eqNotifyDisequal(t1, t2, reason);
    }

   private:
    TheoryUF& d_uf;
  };

  TheoryUF(Env& env, OutputChannel& out, Valuation valuation,
           std::string instance = "");
  ~TheoryUF() override;

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_checker; }
  /** The engine reports to the notification object under the name
   * instance + "theory::uf::ee". */
  bool needsEqualityEngine(EqEngineSetup& esi) override;
  /**
   * Registers the congruence kinds (APPLY_UF, and the conversions as
   * interpreted kinds).
   * @throws LogicException when the logic asks for cardinality constraints
   *   without "uf-card-exp", for higher-order logic without "uf-ho-exp", and
   *   for finite model finding over uninterpreted sorts or higher-order
   *   logic, which are not available yet
   */
  void finishInit() override;
  /**
   * Registers a term of this theory with the equality engine.
   * @throws LogicException for uninterpreted sort values, partial and
   *   function-typed terms outside higher-order logic (the term is already
   *   registered when the exception leaves), and conversion terms, which
   *   are not available yet
   */
  void preRegisterTerm(TNode node) override;
  /** TRUE when the engine has both in one class, FALSE when it knows them
   * disequal, FALSE_IN_MODEL otherwise. */
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  /** The engine's explanation of a literal it propagated. */
  TrustNode explain(TNode literal) override;
  bool needsCheckLastEffort() override { return false; }
  void postCheck(Effort level) override;
  /**
   * @throws Exception for a cardinality constraint asserted in a logic that
   *   does not allow it
   */
  void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal) override;
  bool collectModelValues(TheoryModel* m,
                          const std::set<Node>& termSet) override;
  /** Diamond lemmas; the formula is also recorded for symmetry breaking. */
  void ppStaticLearn(TNode in, std::vector<TrustNode>& learned) override;
  /**
   * Checks that n stays inside the logic; answers the null TrustNode (no
   * rewrite).
   * @throws LogicException for abstract types, curried applications,
   *   function-typed terms and applications of functions taking functions
   *   outside higher-order logic
   */
  TrustNode ppRewrite(TNode n, std::vector<SkolemLemma>& lems) override;
  /** Sends the symmetry-breaking clauses as lemmas. */
  void presolve() override;
  /** The unsettled argument pairs of applications of one function that may
   * be congruent (theory_uf_care_graph.cpp). */
  void computeCareGraph() override;
  std::string identify() const override { return "THEORY_UF"; }

  LambdaLift* getLambdaLift() { return d_lambdaLift.get(); }

 private:
  void eqNotifyNewClass(TNode) {}
  void eqNotifyMerge(TNode, TNode) {}
  void eqNotifyDisequal(TNode, TNode, TNode) {}
  /** A Boolean application as a predicate term, others as plain terms. */
  void registerFunctionTerm(TNode n);
  /** Whether some argument type of the function type is a function type. */
  bool takesFunctionArgument(const TypeNode& tn);
  const LogicInfo& logic() const;

  std::unique_ptr<LambdaLift> d_lambdaLift;
  DiamondsProofGenerator d_dpg;
  /** Preregistered applications and conversion terms; SAT context. */
  context::CDList<Node> d_functionTerms;
  SymmetryBreaker d_symb;
  TheoryUfRewriter d_rewriter;
  UfProofRuleChecker d_checker;
  TheoryState d_state;
  TheoryInferenceManager d_im;
  NotifyClass d_notify;
  /** Memo of takesFunctionArgument per type. */
  std::map<TypeNode, bool> d_hoTypeCache;
  /** The path test and leaf action of the care-graph pair search. */
  CarePairArgumentCallback d_cpacb{*this};
};

}  // namespace theory::uf
}  // namespace quzo::internal

#endif
