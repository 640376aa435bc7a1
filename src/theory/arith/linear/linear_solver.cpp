/*
 * The linear solver facade.
 */
#include "theory/arith/linear/linear_solver.h"

#include "theory/theory_inference_manager.h"

namespace quzo::internal::theory::arith::linear
{

LinearSolver::LinearSolver(Env& env, TheoryState& ts,
                           TheoryInferenceManager& im, BranchAndBound& bab)
    : EnvObj(env), d_im(im), d_solver(env, *this, ts, bab)
{
}

LinearSolver::~LinearSolver() {}

bool LinearSolver::sendTrustedLemma(TrustNode lem, InferenceId id)
{
  return d_im.trustedLemma(lem, id);
}

void LinearSolver::sendTrustedConflict(TrustNode conf, InferenceId id)
{
  d_im.trustedConflict(conf, id);
}

bool LinearSolver::outputPropagate(TNode lit) { return d_im.propagateLit(lit); }

void LinearSolver::spendResource(Resource r) { d_im.spendResource(r); }

void LinearSolver::setModelUnsound(IncompleteId id) { d_im.setModelUnsound(id); }

}  // namespace quzo::internal::theory::arith::linear
