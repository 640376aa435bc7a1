/* The shared solver. */
#include "theory/shared_solver.h"

#include <vector>

#include "smt/env.h"
#include "support/exception.h"
#include "theory/node_visitor.h"
#include "theory/theory_engine.h"
#include "theory/theory_inference_manager.h"

namespace quzo::internal::theory
{

SharedSolver::SharedSolver(Env& env, TheoryEngine& te)
    : EnvObj(env),
      d_te(te),
      d_sharedTerms(env, te),
      d_preRegistrationVisitor(env, &te),
      d_sharedTermsVisitor(env, &te, d_sharedTerms),
      d_im(te.theoryOf(THEORY_BUILTIN) == nullptr
               ? nullptr
               : te.theoryOf(THEORY_BUILTIN)->getInferenceManager())
{
}

SharedSolver::~SharedSolver() = default;

void SharedSolver::preRegister(TNode atom)
{
  if (d_env.getLogicInfo().isSharingEnabled())
  {
    try
    {
      NodeVisitor::run(d_sharedTermsVisitor, atom);
    }
    catch (...)
    {
      d_sharedTermsVisitor.clear();
      throw;
    }
    preRegisterShared(atom);
  }
  else
  {
    NodeVisitor::run(d_preRegistrationVisitor, atom);
  }
}

void SharedSolver::notifySharedTermsOfFact(TNode atom)
{
  if (!d_sharedTerms.hasSharedTerms(atom)) return;
  // The bounds are taken once: terms registered meanwhile wait for the
  // next fact over the atom.
  std::vector<TNode> terms(d_sharedTerms.sharedTermsBegin(atom),
                           d_sharedTerms.sharedTermsEnd(atom));
  for (TNode term : terms)
  {
    TheoryIdSet theories = d_sharedTerms.getTheoriesToNotify(atom, term);
    for (uint32_t i = 0; i < TheoryEngine::kNumTheories; ++i)
    {
      TheoryId id = static_cast<TheoryId>(i);
      if (theorySetContains(id, theories))
      {
        d_te.theoryOf(id)->registerSharedTerm(term);
      }
    }
    d_sharedTerms.markNotified(term, theories);
  }
}

bool SharedSolver::propagateLit(TNode predicate, bool value)
{
  return builtinInferenceManager().propagateLit(value ? Node(predicate)
                                                      : predicate.notNode());
}

bool SharedSolver::propagateSharedEquality(TheoryId theory, TNode a, TNode b,
                                           bool value)
{
  Node eq = b < a ? b.eqNode(a) : a.eqNode(b);
  Node lit = value ? eq : eq.notNode();
  d_te.assertToTheory(lit, lit, theory, THEORY_BUILTIN);
  return true;
}

bool SharedSolver::sendLemma(TrustNode lem, TheoryId atomsTo, InferenceId id)
{
  TheoryInferenceManager& im = builtinInferenceManager();
  if (atomsTo != THEORY_SAT_SOLVER)
  {
    d_te.requestLemmaAtoms(lem.getNode(), atomsTo);
  }
  return im.trustedLemma(lem, id, LemmaFlag::NONE);
}

void SharedSolver::sendConflict(TrustNode conf, InferenceId id)
{
  builtinInferenceManager().trustedConflict(conf, id);
}

bool SharedSolver::needsEqualityEngine(EqEngineSetup&)
{
  return false;
}

EqualityStatus SharedSolver::getEqualityStatus(TNode, TNode)
{
  return EqualityStatus::EQUALITY_UNKNOWN;
}

bool SharedSolver::isShared(TNode t)
{
  return d_sharedTerms.isShared(t);
}

TheoryInferenceManager& SharedSolver::builtinInferenceManager()
{
  if (d_im == nullptr)
  {
    throw Exception(
        "theory combination needs the built-in theory's inference manager, "
        "which is not available yet");
  }
  return *d_im;
}

SharedSolverDistributed::SharedSolverDistributed(Env& env, TheoryEngine& te)
    : SharedSolver(env, te)
{
}

bool SharedSolverDistributed::needsEqualityEngine(EqEngineSetup& esi)
{
  return d_sharedTerms.needsEqualityEngine(esi);
}

void SharedSolverDistributed::setEqualityEngine(eq::EqualityEngine* ee)
{
  d_sharedTerms.setEqualityEngine(ee);
}

EqualityStatus SharedSolverDistributed::getEqualityStatus(TNode a, TNode b)
{
  if (isShared(a) && isShared(b))
  {
    if (d_sharedTerms.areEqual(a, b))
    {
      return EqualityStatus::EQUALITY_TRUE_AND_PROPAGATED;
    }
    if (d_sharedTerms.areDisequal(a, b))
    {
      return EqualityStatus::EQUALITY_FALSE_AND_PROPAGATED;
    }
  }
  TheoryId tid = d_env.theoryOf(a.getType());
  return d_te.theoryOf(tid)->getEqualityStatus(a, b);
}

TrustNode SharedSolverDistributed::explain(TNode literal, TheoryId id)
{
  if (id == THEORY_BUILTIN) return d_sharedTerms.explain(literal);
  return d_te.theoryOf(id)->explain(literal);
}

void SharedSolverDistributed::assertShared(TNode atom, bool polarity,
                                           TNode reason)
{
  d_sharedTerms.assertShared(atom, polarity, reason);
}

void SharedSolverDistributed::preRegisterShared(TNode atom)
{
  if (atom.getKind() == kind::EQUAL)
  {
    d_sharedTerms.addEqualityToPropagate(atom);
  }
}

}  // namespace quzo::internal::theory
