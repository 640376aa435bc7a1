/*
 * The facade through which the arithmetic theory reaches the private linear
 * solver: it owns the private solver, forwards each theory-level request to
 * it, and gives it its ways out (lemmas, conflicts, propagations, spent
 * resources, an unsound model), all through the theory's inference manager.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__LINEAR_SOLVER_H
#define QUZO__THEORY__ARITH__LINEAR__LINEAR_SOLVER_H

#include <map>
#include <set>
#include <utility>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/theory.h"
#include "util/resource_manager.h"

namespace quzo::internal::theory
{
class TheoryInferenceManager;
class TheoryState;

namespace eq
{
class EqualityEngine;
}

namespace arith
{
class BranchAndBound;
}

namespace arith::linear
{

class LinearSolver : protected EnvObj
{
 public:
  LinearSolver(Env& env, TheoryState& ts, TheoryInferenceManager& im,
               BranchAndBound& bab);
  ~LinearSolver() override;

  void finishInit(eq::EqualityEngine* ee) { d_solver.finishInit(ee); }
  /** The congruence manager; null when arith-eq-solver is on. */
  ArithCongruenceManager* getCongruenceManager()
  {
    return d_solver.getCongruenceManager();
  }
  void preRegisterTerm(TNode n) { d_solver.preRegisterTerm(n); }
  void notifySharedTerm(TNode n) { d_solver.notifySharedTerm(n); }
  void propagate(Theory::Effort e) { d_solver.propagate(e); }
  TrustNode explain(TNode n) { return d_solver.explain(n); }
  bool preCheck(Theory::Effort e, bool newFacts)
  {
    return d_solver.preCheck(e, newFacts);
  }
  /** Asserts a fact; true when a conflict was raised. */
  bool preNotifyFact(TNode fact) { return d_solver.assertFact(fact); }
  bool postCheck(Theory::Effort e) { return d_solver.postCheck(e); }
  bool foundNonlinear() const { return d_solver.foundNonlinear(); }
  void collectModelValues(const std::set<Node>& termSet,
                          std::map<Node, Node>& arithModel,
                          std::map<Node, Node>& illTyped)
  {
    d_solver.collectModelValues(termSet, arithModel, illTyped);
  }
  void presolve() { d_solver.presolve(); }
  bool ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions)
  {
    return d_solver.ppAssert(tin, outSubstitutions);
  }
  void ppStaticLearn(TNode n, std::vector<TrustNode>& learned)
  {
    d_solver.ppStaticLearn(n, learned);
  }
  std::pair<bool, Node> entailmentCheck(TNode lit)
  {
    return d_solver.entailmentCheck(lit);
  }
  void notifyRestart() { d_solver.notifyRestart(); }
  int preferredPhase(TNode atom) { return d_solver.preferredPhase(atom); }
  EqualityStatus getEqualityStatus(TNode a, TNode b)
  {
    return d_solver.getEqualityStatus(a, b);
  }
  Node getCandidateModelValue(TNode t)
  {
    return d_solver.getCandidateModelValue(t);
  }

  /* Services for the private solver. */

  /** @return whether the lemma was sent (not cached already) */
  bool sendTrustedLemma(TrustNode lem, InferenceId id);
  void sendTrustedConflict(TrustNode conf, InferenceId id);
  bool outputPropagate(TNode lit);
  void spendResource(Resource r);
  void setModelUnsound(IncompleteId id);

  TheoryArithPrivate& getPrivate() { return d_solver; }

 private:
  TheoryInferenceManager& d_im;
  TheoryArithPrivate d_solver;
};

}  // namespace arith::linear
}  // namespace quzo::internal::theory

#endif
