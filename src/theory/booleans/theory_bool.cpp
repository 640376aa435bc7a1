/* The theory of the Booleans: its preprocessing solver for literals. */
#include "theory/booleans/theory_bool.h"

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::theory::booleans
{

TheoryBool::TheoryBool(Env& env, OutputChannel& out, Valuation valuation)
    : Theory(THEORY_BOOL, env, out, valuation, ""),
      d_rewriter(env.getNodeManager()),
      d_checker(env.getNodeManager())
{
}

bool TheoryBool::ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions)
{
  NodeManager* nm = nodeManager();
  TNode in = tin.getNode();
  if (in.getKind() == kind::CONST_BOOLEAN && in.getConst<bool>())
  {
    return true;
  }
  if (in.getKind() == kind::NOT)
  {
    TNode a = in[0];
    if (a.isVar())
    {
      // A Boolean variable asserted false: its only value is false, so it
      // is replaced without asking the valuation.
      outSubstitutions.addSubstitutionSolved(a, nm->mkConst(false), tin);
      return true;
    }
    if (a.getKind() == kind::EQUAL && a[0].getType().isBoolean())
    {
      if (a[0].isVar() && d_valuation.isLegalElimination(a[0], a[1]))
      {
        outSubstitutions.addSubstitutionSolved(a[0], a[1].notNode(), tin);
        return true;
      }
      if (a[1].isVar() && d_valuation.isLegalElimination(a[1], a[0]))
      {
        outSubstitutions.addSubstitutionSolved(a[1], a[0].notNode(), tin);
        return true;
      }
    }
  }
  else if (in.isVar())
  {
    outSubstitutions.addSubstitutionSolved(in, nm->mkConst(true), tin);
    return true;
  }
  return Theory::ppAssert(tin, outSubstitutions);
}

}  // namespace quzo::internal::theory::booleans
