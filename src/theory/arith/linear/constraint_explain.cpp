/*
 * Explanations of constraints: the literals a derivation rests on, the
 * trust nodes of propagations and conflicts built from them, assertion
 * fringes, proof-tree printing and the well-formedness test of Farkas
 * derivations.
 */
#include <algorithm>
#include <ostream>
#include <unordered_set>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/arith/linear/partial_model.h"
#include "theory/arith/proof_refusal.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

/** Calls f on the antecedents of a rule, walking down from its last
 * antecedent (so the last given comes first). */
template <class F>
void forEachAntecedent(const ConstraintDatabase& db, const ConstraintRule& r,
                       F f)
{
  if (r.d_antecedentEnd == AntecedentIdSentinel) return;
  for (AntecedentId p = r.d_antecedentEnd;; --p)
  {
    ConstraintCP a = db.getAntecedent(p);
    if (a == nullptr) return;
    f(a);
  }
}

/** true, the only child, or the AND of the children of nb. */
Node conjunctionOf(NodeBuilder& nb)
{
  NodeManager* nm = nb.getNodeManager();
  uint32_t n = nb.getNumChildren();
  if (n == 0) return nm->mkConst(true);
  if (n == 1) return nb.getChild(0);
  return nb.constructNode();
}

/**
 * Appends to nb the explanation of every root with the order, depth first
 * with the last-given antecedent first, each constraint once.
 */
void explainAll(NodeBuilder& nb, const ConstraintCP* roots, size_t n,
                AssertionOrder order)
{
  std::unordered_set<ConstraintCP> visited;
  std::vector<ConstraintCP> stack(roots, roots + n);
  // The stack is popped from the back: reverse, so roots go in order.
  std::reverse(stack.begin(), stack.end());
  std::vector<ConstraintCP> ants;
  while (!stack.empty())
  {
    ConstraintCP c = stack.back();
    stack.pop_back();
    if (!visited.insert(c).second) continue;
    AlwaysAssert(c->hasProof()) << "explaining the unproved " << *c;
    if (c->assertedBefore(order))
    {
      nb << c->getWitness();
      continue;
    }
    const ConstraintRule& r = c->getConstraintRule();
    switch (r.d_proofType)
    {
      case EqualityEngineAP:
      {
        // Not asserted yet: the literal may still be unassigned (or even
        // false) in the SAT solver, so the engine's reasons stand in for it.
        Node e = c->getDatabase()->explainByEqualityEngine(c->getLiteral());
        if (e.isNull())
        {
          nb << c->getLiteral();
        }
        else if (e.getKind() == kind::AND)
        {
          for (const Node& l : e) nb << l;
        }
        else if (!e.isConst())
        {
          nb << e;
        }
        continue;
      }
      case FarkasAP:
      case TrichotomyAP:
      case IntTightenAP:
      case IntHoleAP: break;
      case AssumeAP: Unreachable() << "These should be handled above";
      case NoAP:
      case InternalAssumeAP:
        Unreachable() << r.d_proofType << " should not be visible in explanation";
    }
    ants.clear();
    forEachAntecedent(*c->getDatabase(), r,
                      [&](ConstraintCP a) { ants.push_back(a); });
    // ants holds the last-given first; push it last so it is popped first.
    for (auto it = ants.rbegin(); it != ants.rend(); ++it) stack.push_back(*it);
  }
}

void refuseIfProofs(const ConstraintDatabase& db)
{
  if (db.isProofEnabled())
  {
    refuseArithProof("the explanation of a constraint");
  }
}

}  // namespace

Node Constraint::getProofLiteral() const
{
  const ArithVariables& vars = d_database->getArithVariables();
  Node x = vars.asNode(d_variable);
  Assert(!x.isNull()) << "the proof literal of " << *this
                      << " without a term for its variable";
  int k = d_value.deltaCoefficient().sgn();
  Kind kind = kind::EQUAL;
  switch (d_type)
  {
    case UpperBound: kind = k == 0 ? kind::LEQ : kind::LT; break;
    case LowerBound: kind = k == 0 ? kind::GEQ : kind::GT; break;
    case Equality:
    case Disequality: kind = kind::EQUAL; break;
  }
  NodeManager* nm = x.getNodeManager();
  Node c = NodeManager::mkConstRealOrInt(x.getType(), d_value.standardPart());
  Node lit = nm->mkNode(kind, x, c);
  return d_type == Disequality ? nm->mkNode(kind::NOT, lit) : lit;
}

std::shared_ptr<ProofNode> Constraint::externalExplain(
    NodeBuilder& nb, AssertionOrder order) const
{
  refuseIfProofs(*d_database);
  ConstraintCP self = this;
  explainAll(nb, &self, 1, order);
  return nullptr;
}

TrustNode Constraint::externalExplainByAssertions() const
{
  refuseIfProofs(*d_database);
  NodeBuilder nb(d_literal.getNodeManager(), kind::AND);
  externalExplain(nb, AssertionOrderSentinel);
  return TrustNode::mkTrustPropExp(d_literal, conjunctionOf(nb), nullptr);
}

TrustNode Constraint::externalExplainForPropagation(TNode lit) const
{
  refuseIfProofs(*d_database);
  NodeBuilder nb(lit.getNodeManager(), kind::AND);
  externalExplain(nb, d_assertionOrder);
  return TrustNode::mkTrustPropExp(lit, conjunctionOf(nb), nullptr);
}

TrustNode Constraint::externalExplainConflict() const
{
  refuseIfProofs(*d_database);
  Assert(inConflict()) << "the conflict of " << *this
                       << " whose negation is not proved";
  NodeBuilder nb(NodeManager::currentNodeManager(), kind::AND);
  ConstraintCP roots[2] = {this, d_negation};
  explainAll(nb, roots, 2, AssertionOrderSentinel);
  return TrustNode::mkTrustConflict(conjunctionOf(nb), nullptr);
}

Node Constraint::externalImplication(const ConstraintCPVec& b) const
{
  Assert(hasLiteral()) << "the implication of " << *this << " without literal";
  NodeManager* nm = d_literal.getNodeManager();
  Node antecedent = externalExplainByAssertions(nm, b);
  return nm->mkNode(kind::IMPLIES, antecedent, d_literal);
}

Node Constraint::externalExplainByAssertions(NodeManager* nm, ConstraintCP a,
                                             ConstraintCP b)
{
  return externalExplain(nm, ConstraintCPVec{a, b}, AssertionOrderSentinel);
}

Node Constraint::externalExplainByAssertions(NodeManager* nm, ConstraintCP a,
                                             ConstraintCP b, ConstraintCP c)
{
  return externalExplain(nm, ConstraintCPVec{a, b, c},
                         AssertionOrderSentinel);
}

Node Constraint::externalExplain(NodeManager* nm, const ConstraintCPVec& v,
                                 AssertionOrder order)
{
  NodeBuilder nb(nm, kind::AND);
  if (!v.empty())
  {
    refuseIfProofs(*v.front()->getDatabase());
    explainAll(nb, v.data(), v.size(), order);
  }
  return conjunctionOf(nb);
}

Node Constraint::externalExplainByAssertions(NodeManager* nm,
                                             const ConstraintCPVec& v)
{
  return externalExplain(nm, v, AssertionOrderSentinel);
}

void Constraint::assertionFringe(ConstraintCPVec& v)
{
  if (v.empty()) return;
  const ConstraintDatabase& db = *v.back()->getDatabase();
  std::unordered_set<ConstraintCP> visited;
  size_t writePos = 0;
  for (size_t i = 0; i < v.size(); ++i)
  {
    ConstraintCP c = v[i];
    if (!visited.insert(c).second) continue;
    AlwaysAssert(c->hasProof()) << "the fringe of the unproved " << *c;
    ArithProofType t = c->getProofType();
    if (c->assertedToTheTheory() || t == InternalAssumeAP ||
        t == EqualityEngineAP)
    {
      v[writePos++] = c;
      continue;
    }
    forEachAntecedent(db, c->getConstraintRule(),
                      [&](ConstraintCP a) { v.push_back(a); });
  }
  v.resize(writePos);
}

void Constraint::assertionFringe(ConstraintCPVec& out,
                                 const ConstraintCPVec& in)
{
  out.insert(out.end(), in.begin(), in.end());
  assertionFringe(out);
}

void Constraint::printProofTree(std::ostream& out, size_t depth) const
{
  std::vector<std::pair<ConstraintCP, size_t>> stack{{this, depth}};
  std::vector<ConstraintCP> ants;
  while (!stack.empty())
  {
    auto [c, d] = stack.back();
    stack.pop_back();
    if (!c->d_produceProofs)
    {
      out << "Cannot print proof. This is not a proof build." << std::endl;
      continue;
    }
    AlwaysAssert(c->hasProof()) << "the proof tree of the unproved " << *c;
    const ConstraintRule& r = c->getConstraintRule();
    out << std::string(2 * d, ' ') << "* " << c->getVariable() << " ["
        << c->getProofLiteral();
    if (c->assertedToTheTheory()) out << " | wit: " << c->getWitness();
    out << "] " << c->getType() << " " << c->getValue() << " ("
        << r.d_proofType << ")";
    if (r.d_proofType == FarkasAP && r.d_farkasCoefficients != nullptr)
    {
      out << " [";
      bool first = true;
      for (const Rational& q : *r.d_farkasCoefficients)
      {
        if (!first) out << ", ";
        first = false;
        out << q;
      }
      out << "]";
    }
    out << std::endl;
    ants.clear();
    forEachAntecedent(*c->getDatabase(), r,
                      [&](ConstraintCP a) { ants.push_back(a); });
    for (auto it = ants.rbegin(); it != ants.rend(); ++it)
    {
      stack.emplace_back(*it, d + 1);
    }
  }
}

bool Constraint::wellFormedFarkasProof(NodeManager* /* nm */) const
{
  const ConstraintRule& r = getConstraintRule();
  if (r.d_constraint != this || r.d_proofType != FarkasAP) return false;
  if (r.d_antecedentEnd == AntecedentIdSentinel) return false;
  const RationalVector* coeffs = r.d_farkasCoefficients;
  if (!d_produceProofs) return coeffs == nullptr;
  if (coeffs == nullptr || coeffs->size() < 2) return false;

  const ArithVariables& vars = d_database->getArithVariables();
  DeltaRational rhs;
  bool sumKnown = true;
  Polynomial sum = Polynomial::zero();
  // The sign a coefficient must have on a constraint of its type.
  auto signFits = [](ConstraintType t, int sgn) {
    switch (t)
    {
      case LowerBound: return sgn < 0;
      case UpperBound: return sgn > 0;
      case Equality: return sgn != 0;
      case Disequality: return false;
    }
    Unreachable();
  };
  auto addTerm = [&](ConstraintCP a, const Rational& q) {
    rhs = rhs + a->getValue() * q;
    if (!sumKnown) return;
    Node term = vars.hasNode(a->getVariable()) ? vars.asNode(a->getVariable())
                                               : Node::null();
    if (term.isNull() || !Polynomial::isNormalPolynomial(term))
    {
      sumKnown = false;
      return;
    }
    sum = sum + Polynomial(term) * q;
  };

  size_t coeffIndex = coeffs->size() - 1;
  for (AntecedentId p = r.d_antecedentEnd;; --p)
  {
    ConstraintCP a = d_database->getAntecedent(p);
    if (a == nullptr) break;
    // An antecedent would meet the coefficient of the negation.
    if (coeffIndex == 0) return false;
    const Rational& q = (*coeffs)[coeffIndex];
    if (!signFits(a->getType(), q.sgn())) return false;
    addTerm(a, q);
    --coeffIndex;
  }
  // Every coefficient after the first must have been used.
  if (coeffIndex != 0) return false;
  const Rational& q0 = (*coeffs)[0];
  if (!signFits(d_negation->getType(), q0.sgn())) return false;
  addTerm(d_negation, q0);
  return (!sumKnown || sum.isZero()) && rhs < DeltaRational();
}

}  // namespace quzo::internal::theory::arith::linear
