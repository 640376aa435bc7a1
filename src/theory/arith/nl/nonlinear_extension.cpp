/* Stand-in for the non-linear extension. */
#include "theory/arith/nl/nonlinear_extension.h"

#include "theory/arith/arith_utilities.h"
#include "theory/incomplete_id.h"
#include "theory/theory_inference_manager.h"

namespace quzo::internal::theory::arith::nl
{

NonlinearExtension::NonlinearExtension(Env& env, TheoryInferenceManager& im)
    : EnvObj(env), d_im(im), d_nlTermsSeen(context(), false)
{
}

bool NonlinearExtension::isExtendedFunctionKind(Kind k)
{
  switch (k)
  {
    case kind::NONLINEAR_MULT:
    case kind::EXPONENTIAL:
    case kind::SINE:
    case kind::PI:
    case kind::IAND:
    case kind::POW2:
      return true;
    default:
      return false;
  }
}

void NonlinearExtension::preRegisterTerm(TNode n)
{
  Kind k = n.getKind();
  if (isExtendedFunctionKind(k) || isTranscendentalKind(k))
  {
    d_nlTermsSeen = true;
  }
}

void NonlinearExtension::checkAtFullEffort(std::map<Node, Node>&,
                                           const std::set<Node>&)
{
  if (!d_nlTermsSeen.get()) return;
  d_im.setModelUnsound(IncompleteId::ARITH_NL);
}

}  // namespace quzo::internal::theory::arith::nl
