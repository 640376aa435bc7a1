/* Atom rewriting of the arithmetic rewriter. */
#include "theory/arith/rewriter/rewrite_atom.h"

#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/arith/rewriter/ordering.h"

namespace quzo::internal::theory::arith::rewriter
{

namespace
{

template <class T>
bool evaluate(Kind k, const T& l, const T& r)
{
  switch (k)
  {
    case kind::EQUAL:
      return l == r;
    case kind::DISTINCT:
      return l != r;
    case kind::LT:
      return l < r;
    case kind::LEQ:
      return l <= r;
    case kind::GT:
      return l > r;
    case kind::GEQ:
      return l >= r;
    default:
      break;
  }
  Unreachable();
}

bool isRan(TNode n)
{
  return n.getKind() == kind::REAL_ALGEBRAIC_NUMBER;
}

RealAlgebraicNumber numberOf(TNode n)
{
  return isRan(n) ? algebraicValueOf(n)
                  : RealAlgebraicNumber(n.getConst<Rational>());
}

/** The constant part's node, the integer constant 1. */
bool isConstantKey(TNode m)
{
  return isConstant(m);
}

}  // namespace

bool evaluateRelation(Kind k, const Rational& l, const Rational& r)
{
  return evaluate(k, l, r);
}

bool evaluateRelation(Kind k, const RealAlgebraicNumber& l,
                      const RealAlgebraicNumber& r)
{
  return evaluate(k, l, r);
}

std::optional<bool> evaluateIdentical(Kind k, TNode l, TNode r)
{
  if (l != r) return std::nullopt;
  switch (k)
  {
    case kind::EQUAL:
    case kind::LEQ:
    case kind::GEQ:
      return true;
    case kind::DISTINCT:
    case kind::LT:
    case kind::GT:
      return false;
    default:
      return std::nullopt;
  }
}

std::optional<bool> evaluateConstants(Kind k, TNode l, TNode r)
{
  if (isConstant(l) && isConstant(r))
  {
    return evaluateRelation(k, l.getConst<Rational>(), r.getConst<Rational>());
  }
  if ((isConstant(l) || isRan(l)) && (isConstant(r) || isRan(r)))
  {
    return evaluateRelation(k, numberOf(l), numberOf(r));
  }
  return std::nullopt;
}

Node makeRelation(Kind k, TNode l, TNode r, bool negate)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  std::optional<bool> v = evaluateConstants(k, l, r);
  if (v) return nm->mkConst(*v != negate);
  Node n = nm->mkNode(k, {l, r});
  return negate ? n.notNode() : n;
}

bool scaleToCoprimeIntegers(ProductSum& sum, bool followLeadingSign)
{
  if (sum.empty()) return false;
  Integer L(1);
  Integer G(0);
  const RealAlgebraicNumber* lead = nullptr;
  for (const auto& [m, c] : sum)
  {
    if (isConstantKey(m)) continue;
    const Rational& q = c.toRational();
    L = L.lcm(q.getDenominator());
    G = G.isZero() ? q.getNumerator().abs() : G.gcd(q.getNumerator());
    if (lead == nullptr) lead = &c;
  }
  if (G.isZero()) return false;
  Rational factor(L, G);
  bool negated = false;
  if (followLeadingSign && lead->sgn() < 0)
  {
    factor = -factor;
    negated = true;
  }
  for (auto& entry : sum) entry.second *= RealAlgebraicNumber(factor);
  return negated;
}

RealAlgebraicNumber takeConstant(ProductSum& sum)
{
  if (sum.empty() || !isConstantKey(sum.begin()->first))
  {
    return RealAlgebraicNumber();
  }
  RealAlgebraicNumber c = sum.begin()->second;
  sum.erase(sum.begin());
  return c;
}

std::pair<Node, Node> splitConstant(NodeManager* nm, ProductSum&& sum,
                                    bool& negated, bool followLeadingSign)
{
  negated = scaleToCoprimeIntegers(sum, followLeadingSign);
  RealAlgebraicNumber c = takeConstant(sum);
  return {sumToNode(nm, sum), nm->mkConstReal(c.toRational())};
}

std::pair<Node, Node> splitConstant(NodeManager* nm, ProductSum&& sum)
{
  bool negated;
  return splitConstant(nm, std::move(sum), negated, false);
}

std::pair<Node, Node> splitRelation(NodeManager* nm, TNode l, TNode r)
{
  ProductSum sum;
  addTerm(sum, stripToReal(l));
  addTerm(sum, stripToReal(r), true);
  scaleToCoprimeIntegers(sum, false);
  RealAlgebraicNumber c = takeConstant(sum);
  return {sumToNode(nm, sum), nm->mkConstReal(-c.toRational())};
}

Node makeIntegerEquality(NodeManager* nm, ProductSum&& sum)
{
  scaleToCoprimeIntegers(sum, false);
  if (!sum.empty() && isConstantKey(sum.begin()->first) &&
      !sum.begin()->second.toRational().isIntegral())
  {
    return nm->mkConst(false);
  }
  // The smallest non-constant term; the first in sum order on ties. With
  // none (the sides cancelled up to a constant), 0·1 = rest decides.
  auto best = sum.end();
  for (auto it = sum.begin(); it != sum.end(); ++it)
  {
    if (isConstantKey(it->first)) continue;
    if (best == sum.end() ||
        it->second.toRational().absCmp(best->second.toRational()) < 0)
    {
      best = it;
    }
  }
  Node t = nm->mkConstInt(Rational(1));
  RealAlgebraicNumber a;
  if (best != sum.end())
  {
    t = best->first;
    a = best->second;
    sum.erase(best);
  }
  if (a.sgn() < 0)
  {
    a = -a;
  }
  else
  {
    for (auto& entry : sum) entry.second = -entry.second;
  }
  return makeRelation(kind::EQUAL, scaleTerm(a, t), sumToNode(nm, sum), false);
}

Node makeRealEquality(NodeManager* nm, ProductSum&& sum)
{
  auto lead = sum.begin();
  while (lead != sum.end() && isConstantKey(lead->first)) ++lead;
  if (lead == sum.end())
  {
    return makeRelation(kind::EQUAL, nm->mkConstInt(Rational(0)),
                        sumToNode(nm, sum), false);
  }
  Node t = lead->first;
  RealAlgebraicNumber d = -lead->second;
  sum.erase(lead);
  for (auto& entry : sum) entry.second = entry.second / d;
  return makeRelation(kind::EQUAL, makeReal(t), makeReal(sumToNode(nm, sum)),
                      false);
}

Node makeIntegerInequality(NodeManager* nm, ProductSum&& sum, Kind k)
{
  bool negated = scaleToCoprimeIntegers(sum, true);
  Rational b = -takeConstant(sum).toRational();
  Kind eff = k;
  if (negated) eff = k == kind::GEQ ? kind::GT : kind::GEQ;
  if (b.isIntegral() && eff == kind::GT)
  {
    b = b + Rational(1);
  }
  else
  {
    b = Rational(b.ceiling());
  }
  return makeRelation(kind::GEQ, sumToNode(nm, sum), nm->mkConstInt(b),
                      negated);
}

Node makeRealInequality(NodeManager* nm, ProductSum&& sum, Kind k)
{
  if (sum.size() == 1)
  {
    RealAlgebraicNumber& c = sum.begin()->second;
    c = RealAlgebraicNumber(c.sgn() > 0 ? 1 : -1);
  }
  else if (sum.size() >= 2)
  {
    auto lead = sum.begin();
    while (lead != sum.end() && isConstantKey(lead->first)) ++lead;
    if (lead != sum.end())
    {
      RealAlgebraicNumber a =
          lead->second.sgn() < 0 ? -lead->second : lead->second;
      if (!a.isOne())
      {
        for (auto& entry : sum) entry.second = entry.second / a;
      }
    }
  }
  RealAlgebraicNumber c = takeConstant(sum);
  return makeRelation(k, sumToNode(nm, sum), mkNumber(nm, -c), false);
}

}  // namespace quzo::internal::theory::arith::rewriter
