/* The arithmetic equality solver. */
#include "theory/arith/equality_solver.h"

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/arith/inference_manager.h"
#include "theory/arith/linear/congruence_manager.h"
#include "theory/theory_state.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory::arith
{

EqualitySolver::EqualitySolver(Env& env, TheoryState& state,
                               InferenceManager& im)
    : EnvObj(env),
      d_state(state),
      d_inferenceManager(im),
      d_notify(*this),
      d_propagatedLiterals(env.getContext())
{
}

EqualitySolver::~EqualitySolver() = default;

bool EqualitySolver::needsEqualityEngine(EqEngineSetup& setup)
{
  setup.d_notify = &d_notify;
  setup.d_name = "arith::ee";
  return true;
}

void EqualitySolver::finishInit()
{
  d_equalityEngine = d_state.getEqualityEngine();
  for (Kind k : {kind::NONLINEAR_MULT, kind::EXPONENTIAL, kind::SINE,
                 kind::IAND, kind::POW2})
  {
    d_equalityEngine->addFunctionKind(k, false, false);
  }
}

bool EqualitySolver::preNotifyFact(TNode atom, bool, TNode, bool, bool)
{
  return atom.getKind() != kind::EQUAL;
}

void EqualitySolver::attachCongruenceManager(
    linear::ArithCongruenceManager* acm)
{
  d_congruenceManager = acm;
}

bool EqualitySolver::propagateLiteral(TNode lit)
{
  if (d_congruenceManager != nullptr)
  {
    return d_congruenceManager->propagateLiteral(lit);
  }
  if (d_inferenceManager.hasPropagated(lit)) return true;
  d_propagatedLiterals.insert(lit);
  return d_inferenceManager.propagateLit(lit);
}

void EqualitySolver::conflictEqConstantMerge(TNode t1, TNode t2)
{
  if (d_congruenceManager != nullptr)
  {
    // The equality of two distinct constants rewrites to false: the
    // manager raises the conflict itself.
    d_congruenceManager->propagateLiteral(
        nodeManager()->mkNode(kind::EQUAL, t1, t2));
    return;
  }
  d_inferenceManager.conflictEqConstantMerge(t1, t2);
}

TrustNode EqualitySolver::explain(TNode lit)
{
  if (d_congruenceManager != nullptr)
  {
    if (d_congruenceManager->canExplain(lit))
    {
      return d_congruenceManager->explain(lit);
    }
    return TrustNode::null();
  }
  if (d_propagatedLiterals.contains(lit))
  {
    return d_inferenceManager.explainLit(lit);
  }
  return TrustNode::null();
}

bool EqualitySolver::EqualitySolverNotify::notifyTriggerPredicate(
    TNode predicate, bool value)
{
  if (value) return d_solver.propagateLiteral(predicate);
  return d_solver.propagateLiteral(
      NodeManager::currentNodeManager()->mkNode(kind::NOT, predicate));
}

bool EqualitySolver::EqualitySolverNotify::notifyTriggerTermEquality(
    TheoryId, TNode t1, TNode t2, bool value)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node eq = nm->mkNode(kind::EQUAL, t1, t2);
  if (value) return d_solver.propagateLiteral(eq);
  return d_solver.propagateLiteral(nm->mkNode(kind::NOT, eq));
}

void EqualitySolver::EqualitySolverNotify::notifyMerge(TNode t1, TNode t2)
{
  if (d_solver.d_congruenceManager != nullptr)
  {
    d_solver.d_congruenceManager->notifyMerge(t1, t2);
  }
}

void EqualitySolver::EqualitySolverNotify::notifyConstantTermMerge(TNode t1,
                                                                   TNode t2)
{
  d_solver.conflictEqConstantMerge(t1, t2);
}

}  // namespace quzo::internal::theory::arith
