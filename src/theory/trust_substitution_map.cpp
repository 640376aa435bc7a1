/* Trusted substitution maps (proofs-off side). */
#include "theory/trust_substitution_map.h"

#include "smt/env.h"
#include "support/exception.h"

namespace quzo::internal::theory
{

TrustSubstitutionMap::TrustSubstitutionMap(Env& env, context::Context* context,
                                           std::string name)
    : EnvObj(env), d_subs(context, true), d_name(std::move(name))
{
  if (env.getProofNodeManager() != nullptr)
  {
    throw Exception("proofs of substitutions are not available yet");
  }
}

TrustSubstitutionMap::~TrustSubstitutionMap() = default;

void TrustSubstitutionMap::addSubstitution(TNode x, TNode t, ProofGenerator*)
{
  d_subs.addSubstitution(x, t, true);
}

void TrustSubstitutionMap::addSubstitution(TNode x, TNode t, ProofRule,
                                           const std::vector<Node>&,
                                           const std::vector<Node>&)
{
  addSubstitution(x, t, nullptr);
}

ProofGenerator* TrustSubstitutionMap::addSubstitutionSolved(TNode x, TNode t,
                                                            TrustNode)
{
  addSubstitution(x, t, nullptr);
  return nullptr;
}

void TrustSubstitutionMap::addSubstitutions(TrustSubstitutionMap& t)
{
  d_subs.addSubstitutions(t.get(), true);
}

TrustNode TrustSubstitutionMap::applyTrusted(Node n, Rewriter* r)
{
  Node ns = d_subs.apply(n, r);
  if (ns == n) return TrustNode::null();
  return TrustNode::mkTrustRewrite(n, ns, nullptr);
}

Node TrustSubstitutionMap::apply(Node n, Rewriter* r)
{
  return d_subs.apply(n, r);
}

std::shared_ptr<ProofNode> TrustSubstitutionMap::getProofFor(Node)
{
  throw Exception("proofs of substitutions are not available yet");
}

}  // namespace quzo::internal::theory
