/* The proofs of single circuit-propagation steps. */
#include "theory/booleans/circuit_step_prover.h"

#include "expr/node_manager.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "util/rational.h"

namespace quzo::internal::theory::booleans
{

using Proof = CircuitStepProver::Proof;

CircuitStepProver::CircuitStepProver(NodeManager* nm, ProofNodeManager* pnm)
    : d_nm(nm), d_pnm(pnm)
{
}

Proof CircuitStepProver::assumeFact(Node f)
{
  return d_pnm->mkAssume(f);
}

Proof CircuitStepProver::makeStep(ProofRule rule,
                                  const std::vector<Proof>& children,
                                  const std::vector<Node>& args)
{
  for (const Proof& c : children)
  {
    if (c == nullptr) return nullptr;
  }
  return d_pnm->mkNode(rule, children, args);
}

Proof CircuitStepProver::stripDoubleNegation(Proof pf)
{
  if (pf == nullptr) return nullptr;
  Node r = pf->getResult();
  if (r.getKind() == kind::NOT && r[0].getKind() == kind::NOT)
  {
    return makeStep(ProofRule::NOT_NOT_ELIM, {pf}, {});
  }
  return pf;
}

Proof CircuitStepProver::makeContradiction(Proof a, Proof b)
{
  if (a == nullptr || b == nullptr) return nullptr;
  if (b->getResult() == a->getResult().notNode())
  {
    return makeStep(ProofRule::CONTRA, {a, b}, {});
  }
  return makeStep(ProofRule::CONTRA, {b, a}, {});
}

namespace
{

/**
 * The assumption, polarity and pivot that remove lit (positive) or
 * (not lit) (not positive) from a clause by resolution.
 */
void resolutionStep(NodeManager* nm, TNode lit, bool positive, Node& assumption,
                    Node& polarity, Node& pivot)
{
  if (positive && lit.getKind() == kind::NOT)
  {
    assumption = lit[0];
    polarity = nm->mkConst(false);
    pivot = lit[0];
  }
  else if (positive)
  {
    assumption = lit.notNode();
    polarity = nm->mkConst(true);
    pivot = lit;
  }
  else
  {
    assumption = lit;
    polarity = nm->mkConst(false);
    pivot = lit;
  }
}

}  // namespace

Proof CircuitStepProver::resolveOne(Proof pf, Node lit, bool positive)
{
  Node assumption, polarity, pivot;
  resolutionStep(d_nm, lit, positive, assumption, polarity, pivot);
  return makeStep(ProofRule::RESOLUTION, {pf, assumeFact(assumption)},
                  {polarity, pivot});
}

Proof CircuitStepProver::resolveMany(Proof pf, const std::vector<Node>& lits,
                                     const std::vector<bool>& positive)
{
  std::vector<Proof> children{pf};
  std::vector<Node> pols, pivots;
  for (size_t i = 0; i < lits.size(); ++i)
  {
    Node assumption, polarity, pivot;
    resolutionStep(d_nm, lits[i], positive[i], assumption, polarity, pivot);
    children.push_back(assumeFact(assumption));
    pols.push_back(polarity);
    pivots.push_back(pivot);
  }
  return makeStep(
      ProofRule::CHAIN_RESOLUTION, children,
      {d_nm->mkNode(kind::SEXPR, pols), d_nm->mkNode(kind::SEXPR, pivots)});
}

Proof CircuitStepProver::resolveMany(Proof pf, const std::vector<Node>& lits,
                                     bool positive)
{
  return resolveMany(pf, lits, std::vector<bool>(lits.size(), positive));
}

Node CircuitStepProver::mkIndexConstant(NodeManager* nm, size_t position)
{
  return nm->mkConstInt(Rational(static_cast<uint64_t>(position)));
}

Proof CircuitStepProver::proveThroughNot(bool takeChild, TNode p)
{
  if (proofsDisabled()) return nullptr;
  return stripDoubleNegation(assumeFact(takeChild ? Node(p[0]) : Node(p)));
}

Proof CircuitStepProver::impliesPremiseFalse(TNode p)
{
  if (proofsDisabled()) return nullptr;
  Proof clause = makeStep(ProofRule::IMPLIES_ELIM, {assumeFact(p)}, {});
  return stripDoubleNegation(resolveOne(clause, p[1], true));
}

Proof CircuitStepProver::impliesConclusionTrue(TNode p)
{
  if (proofsDisabled()) return nullptr;
  Proof clause = makeStep(ProofRule::IMPLIES_ELIM, {assumeFact(p)}, {});
  return resolveOne(clause, p[0], false);
}

Proof CircuitStepProver::eqLeftFromRight(bool rightValue, TNode p)
{
  if (proofsDisabled()) return nullptr;
  if (rightValue)
  {
    // The equality with the known side on the left.
    Proof symm = makeStep(ProofRule::SYMM, {assumeFact(p)}, {});
    return makeStep(ProofRule::EQ_RESOLVE, {assumeFact(p[1]), symm}, {});
  }
  Proof clause = makeStep(ProofRule::EQUIV_ELIM1, {assumeFact(p)}, {});
  return stripDoubleNegation(resolveOne(clause, p[1], true));
}

Proof CircuitStepProver::eqRightFromLeft(bool leftValue, TNode p)
{
  if (proofsDisabled()) return nullptr;
  if (leftValue)
  {
    return makeStep(ProofRule::EQ_RESOLVE, {assumeFact(p[0]), assumeFact(p)},
                    {});
  }
  Proof clause = makeStep(ProofRule::EQUIV_ELIM2, {assumeFact(p)}, {});
  return stripDoubleNegation(resolveOne(clause, p[0], true));
}

Proof CircuitStepProver::diseqLeftFromRight(bool rightValue, TNode p)
{
  if (proofsDisabled()) return nullptr;
  ProofRule r =
      rightValue ? ProofRule::NOT_EQUIV_ELIM2 : ProofRule::NOT_EQUIV_ELIM1;
  Proof clause = makeStep(r, {assumeFact(p.notNode())}, {});
  return stripDoubleNegation(resolveOne(clause, p[1], !rightValue));
}

Proof CircuitStepProver::diseqRightFromLeft(bool leftValue, TNode p)
{
  if (proofsDisabled()) return nullptr;
  ProofRule r =
      leftValue ? ProofRule::NOT_EQUIV_ELIM2 : ProofRule::NOT_EQUIV_ELIM1;
  Proof clause = makeStep(r, {assumeFact(p.notNode())}, {});
  return stripDoubleNegation(resolveOne(clause, p[0], !leftValue));
}

Proof CircuitStepProver::xorLeftFromRight(bool negated, bool rightValue,
                                          TNode p)
{
  if (proofsDisabled()) return nullptr;
  Proof premise = assumeFact(negated ? p.notNode() : Node(p));
  ProofRule r;
  if (rightValue)
  {
    r = negated ? ProofRule::NOT_XOR_ELIM1 : ProofRule::XOR_ELIM2;
  }
  else
  {
    r = negated ? ProofRule::NOT_XOR_ELIM2 : ProofRule::XOR_ELIM1;
  }
  Proof clause = makeStep(r, {premise}, {});
  return stripDoubleNegation(resolveOne(clause, p[1], !rightValue));
}

Proof CircuitStepProver::xorRightFromLeft(bool negated, bool leftValue, TNode p)
{
  if (proofsDisabled()) return nullptr;
  Proof premise = assumeFact(negated ? p.notNode() : Node(p));
  ProofRule r;
  if (leftValue)
  {
    r = negated ? ProofRule::NOT_XOR_ELIM2 : ProofRule::XOR_ELIM2;
  }
  else
  {
    r = negated ? ProofRule::NOT_XOR_ELIM1 : ProofRule::XOR_ELIM1;
  }
  Proof clause = makeStep(r, {premise}, {});
  return stripDoubleNegation(resolveOne(clause, p[0], !leftValue));
}

Proof CircuitStepProver::andLastChildFalse(TNode p, size_t i)
{
  if (proofsDisabled()) return nullptr;
  Proof clause = makeStep(ProofRule::NOT_AND, {assumeFact(p.notNode())}, {});
  std::vector<Node> others;
  for (size_t j = 0; j < p.getNumChildren(); ++j)
  {
    if (j != i) others.push_back(p[j]);
  }
  return stripDoubleNegation(resolveMany(clause, others, false));
}

Proof CircuitStepProver::orLastChildTrue(TNode p, size_t i)
{
  if (proofsDisabled()) return nullptr;
  std::vector<Node> others;
  for (size_t j = 0; j < p.getNumChildren(); ++j)
  {
    if (j != i) others.push_back(p[j]);
  }
  return resolveMany(assumeFact(p), others, true);
}

CircuitBackwardProver::CircuitBackwardProver(NodeManager* nm,
                                             ProofNodeManager* pnm,
                                             TNode parent, bool parentValue)
    : CircuitStepProver(nm, pnm), d_parent(parent), d_parentValue(parentValue)
{
}

Proof CircuitBackwardProver::assumeParent()
{
  return assumeFact(d_parentValue ? Node(d_parent) : d_parent.notNode());
}

Proof CircuitBackwardProver::notImpliesLeft()
{
  if (proofsDisabled()) return nullptr;
  return stripDoubleNegation(
      makeStep(ProofRule::NOT_IMPLIES_ELIM1, {assumeParent()}, {}));
}

Proof CircuitBackwardProver::notImpliesRight()
{
  if (proofsDisabled()) return nullptr;
  return stripDoubleNegation(
      makeStep(ProofRule::NOT_IMPLIES_ELIM2, {assumeParent()}, {}));
}

Proof CircuitBackwardProver::iteBranchFromCondition(bool conditionValue)
{
  if (proofsDisabled()) return nullptr;
  if (d_parentValue)
  {
    ProofRule r = conditionValue ? ProofRule::ITE_ELIM1 : ProofRule::ITE_ELIM2;
    Proof clause = makeStep(r, {assumeParent()}, {});
    return resolveOne(clause, d_parent[0], !conditionValue);
  }
  ProofRule r =
      conditionValue ? ProofRule::NOT_ITE_ELIM1 : ProofRule::NOT_ITE_ELIM2;
  Proof clause = makeStep(r, {assumeParent()}, {});
  return stripDoubleNegation(resolveOne(clause, d_parent[0], !conditionValue));
}

Proof CircuitBackwardProver::iteConditionFromBranch(unsigned branch)
{
  if (proofsDisabled()) return nullptr;
  Node b = d_parent[branch + 1];
  ProofRule r;
  if (d_parentValue)
  {
    r = branch == 0 ? ProofRule::ITE_ELIM1 : ProofRule::ITE_ELIM2;
  }
  else
  {
    r = branch == 0 ? ProofRule::NOT_ITE_ELIM1 : ProofRule::NOT_ITE_ELIM2;
  }
  Proof clause = makeStep(r, {assumeParent()}, {});
  return resolveOne(clause, b, d_parentValue);
}

Proof CircuitBackwardProver::andChildTrue(size_t i)
{
  if (proofsDisabled()) return nullptr;
  return makeStep(ProofRule::AND_ELIM, {assumeParent()},
                  {mkIndexConstant(d_nm, i)});
}

Proof CircuitBackwardProver::orChildFalse(size_t i)
{
  if (proofsDisabled()) return nullptr;
  return stripDoubleNegation(makeStep(ProofRule::NOT_OR_ELIM, {assumeParent()},
                                      {mkIndexConstant(d_nm, i)}));
}

CircuitForwardProver::CircuitForwardProver(NodeManager* nm,
                                           ProofNodeManager* pnm, Node child,
                                           Node parent)
    : CircuitStepProver(nm, pnm), d_child(child), d_parent(parent)
{
}

Node CircuitForwardProver::childIndex() const
{
  size_t i = 0;
  while (i < d_parent.getNumChildren() && d_parent[i] != d_child) ++i;
  return mkIndexConstant(d_nm, i);
}

Proof CircuitForwardProver::andFalseFromChild()
{
  if (proofsDisabled()) return nullptr;
  Proof clause = makeStep(ProofRule::CNF_AND_POS, {}, {d_parent, childIndex()});
  return resolveOne(clause, d_child, true);
}

Proof CircuitForwardProver::orTrueFromChild()
{
  if (proofsDisabled()) return nullptr;
  Proof clause = makeStep(ProofRule::CNF_OR_NEG, {}, {d_parent, childIndex()});
  return stripDoubleNegation(resolveOne(clause, d_child, false));
}

Proof CircuitForwardProver::andTrueFromChildren()
{
  if (proofsDisabled()) return nullptr;
  std::vector<Proof> children;
  for (const Node& c : d_parent)
  {
    children.push_back(assumeFact(c));
  }
  return makeStep(ProofRule::AND_INTRO, children, {});
}

Proof CircuitForwardProver::orFalseFromChildren()
{
  if (proofsDisabled()) return nullptr;
  Proof clause = makeStep(ProofRule::CNF_OR_POS, {}, {d_parent});
  std::vector<Node> children(d_parent.begin(), d_parent.end());
  return resolveMany(clause, children, true);
}

Proof CircuitForwardProver::iteFromThen(bool thenValue)
{
  if (proofsDisabled()) return nullptr;
  ProofRule r = thenValue ? ProofRule::CNF_ITE_NEG1 : ProofRule::CNF_ITE_POS1;
  Proof clause = makeStep(r, {}, {d_parent});
  return resolveMany(clause, {d_parent[0], d_parent[1]}, {false, !thenValue});
}

Proof CircuitForwardProver::iteFromElse(bool elseValue)
{
  if (proofsDisabled()) return nullptr;
  ProofRule r = elseValue ? ProofRule::CNF_ITE_NEG2 : ProofRule::CNF_ITE_POS2;
  Proof clause = makeStep(r, {}, {d_parent});
  return resolveMany(clause, {d_parent[0], d_parent[2]}, {true, !elseValue});
}

Proof CircuitForwardProver::impliesFromChildren(bool leftValue, bool rightValue)
{
  if (proofsDisabled()) return nullptr;
  if (leftValue && !rightValue)
  {
    Proof clause = makeStep(ProofRule::CNF_IMPLIES_POS, {}, {d_parent});
    return resolveMany(clause, {d_parent[0], d_parent[1]}, {false, true});
  }
  if (leftValue)
  {
    Proof clause = makeStep(ProofRule::CNF_IMPLIES_NEG2, {}, {d_parent});
    return resolveOne(clause, d_parent[1], false);
  }
  Proof clause = makeStep(ProofRule::CNF_IMPLIES_NEG1, {}, {d_parent});
  return resolveOne(clause, d_parent[0], true);
}

Proof CircuitForwardProver::eqFromChildren(bool leftValue, bool rightValue)
{
  if (proofsDisabled()) return nullptr;
  ProofRule r;
  if (leftValue != rightValue)
  {
    r = leftValue ? ProofRule::CNF_EQUIV_POS1 : ProofRule::CNF_EQUIV_POS2;
  }
  else
  {
    r = leftValue ? ProofRule::CNF_EQUIV_NEG2 : ProofRule::CNF_EQUIV_NEG1;
  }
  Proof clause = makeStep(r, {}, {d_parent});
  return resolveMany(clause, {d_parent[0], d_parent[1]},
                     {!leftValue, !rightValue});
}

Proof CircuitForwardProver::xorFromChildren(bool leftValue, bool rightValue)
{
  if (proofsDisabled()) return nullptr;
  ProofRule r;
  if (leftValue && rightValue)
  {
    r = ProofRule::CNF_XOR_POS2;
  }
  else if (leftValue)
  {
    r = ProofRule::CNF_XOR_NEG1;
  }
  else if (rightValue)
  {
    r = ProofRule::CNF_XOR_NEG2;
  }
  else
  {
    r = ProofRule::CNF_XOR_POS1;
  }
  Proof clause = makeStep(r, {}, {d_parent});
  return resolveMany(clause, {d_parent[0], d_parent[1]},
                     {!leftValue, !rightValue});
}

}  // namespace quzo::internal::theory::booleans
