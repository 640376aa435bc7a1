/*
 * Split and unate lemmas: facts between the constraints of one variable
 * handed to the engine as lemmas, so that the SAT solver learns them once.
 */
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/proof_refusal.h"

namespace quzo::internal::theory::arith::linear
{

TrustNode Constraint::split()
{
  ConstraintP eq = isEquality() ? this : d_negation;
  ConstraintP diseq = eq->getNegation();
  Node e = eq->getLiteral();
  AlwaysAssert(e.getKind() == kind::EQUAL)
      << "the split of " << *eq << " without an equality literal";
  if (d_database->isProofEnabled())
  {
    refuseArithProof("the split of an equality");
  }
  NodeManager* nm = e.getNodeManager();
  Node leq = nm->mkNode(kind::LEQ, e[0], e[1]);
  Node geq = nm->mkNode(kind::GEQ, e[0], e[1]);
  Node lemma = nm->mkNode(kind::OR, leq, geq);
  d_database->pushSplitWatch(eq);
  d_database->pushSplitWatch(diseq);
  return TrustNode::mkTrustLemma(lemma, nullptr);
}

void ConstraintDatabase::proveOr(std::vector<TrustNode>& out, ConstraintP a,
                                 ConstraintP b, bool /* negateSecond */) const
{
  AlwaysAssert(a->hasLiteral() && b->hasLiteral())
      << "a disjunction of " << *a << " and " << *b
      << " needs their literals";
  if (isProofEnabled())
  {
    refuseArithProof("a unate lemma");
  }
  Node la = a->getLiteral();
  Node lb = b->getLiteral();
  if (lb.getId() < la.getId()) std::swap(la, lb);
  Node lemma = nodeManager()->mkNode(kind::OR, la, lb);
  out.push_back(TrustNode::mkTrustLemma(lemma, nullptr));
}

void ConstraintDatabase::implies(std::vector<TrustNode>& out, ConstraintP a,
                                 ConstraintP b) const
{
  ConstraintP negA = a->getNegation();
  proveOr(out, negA, b, b->getNegation()->isLowerBound());
}

void ConstraintDatabase::mutuallyExclusive(std::vector<TrustNode>& out,
                                           ConstraintP a, ConstraintP b) const
{
  proveOr(out, a->getNegation(), b->getNegation(), true);
}

void ConstraintDatabase::outputUnateInequalityLemmas(
    std::vector<TrustNode>& out, ArithVar v) const
{
  ConstraintP prev = nullptr;
  for (const auto& [value, vc] : getVariableMap(v))
  {
    ConstraintP ub = vc.getUpperBound();
    if (ub == nullptr || !ub->hasLiteral()) continue;
    if (prev != nullptr) implies(out, prev, ub);
    prev = ub;
  }
}

void ConstraintDatabase::outputUnateInequalityLemmas(
    std::vector<TrustNode>& out) const
{
  for (ArithVar v = 0; v < d_variableDatabases.size(); ++v)
  {
    outputUnateInequalityLemmas(out, v);
  }
}

void ConstraintDatabase::outputUnateEqualityLemmas(std::vector<TrustNode>& out,
                                                   ArithVar v) const
{
  ConstraintPVec equalities;
  for (const auto& [value, vc] : getVariableMap(v))
  {
    ConstraintP eq = vc.getEquality();
    if (eq != nullptr && eq->hasLiteral()) equalities.push_back(eq);
  }
  for (size_t i = 0; i < equalities.size(); ++i)
  {
    for (size_t j = i + 1; j < equalities.size(); ++j)
    {
      mutuallyExclusive(out, equalities[i], equalities[j]);
    }
  }
  for (ConstraintP eq : equalities)
  {
    const ValueCollection& vc = eq->getValueCollection();
    bool hasLB = vc.hasLowerBound() && vc.getLowerBound()->hasLiteral();
    bool hasUB = vc.hasUpperBound() && vc.getUpperBound()->hasLiteral();
    ConstraintP lb = hasLB ? vc.getLowerBound()
                           : eq->getStrictlyWeakerLowerBound(true, false);
    ConstraintP ub = hasUB ? vc.getUpperBound()
                           : eq->getStrictlyWeakerUpperBound(true, false);
    if (hasLB && hasUB && !eq->isSplit())
    {
      out.push_back(eq->split());
    }
    if (lb != nullptr) implies(out, eq, lb);
    if (ub != nullptr) implies(out, eq, ub);
  }
}

void ConstraintDatabase::outputUnateEqualityLemmas(
    std::vector<TrustNode>& out) const
{
  for (ArithVar v = 0; v < d_variableDatabases.size(); ++v)
  {
    outputUnateEqualityLemmas(out, v);
  }
}

}  // namespace quzo::internal::theory::arith::linear
