/* Linear normal form: comparisons, their construction, tests and bound
 * views, and sum pairs. */
#include <algorithm>

#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/theory_of_type.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

NodeManager* curNm()
{
  return NodeManager::currentNodeManager();
}

Constant constantOf(const Rational& q)
{
  return Constant::fromRational(q);
}

/** p without its constant term (p itself when it has none). */
Polynomial withoutConstant(const Polynomial& p)
{
  return p.hasConstantTerm() ? p.getTail() : p;
}

}  // namespace

/* ---- SumPair ---- */

SumPair::SumPair(const Polynomial& p, const Constant& c)
    : d_node(curNm()->mkNode(kind::ADD, {p.getNode(), c.getNode()}))
{
}

SumPair SumPair::fromPolynomial(const Polynomial& p)
{
  if (p.isConstant())
    return SumPair(Polynomial::zero(), p.getHead().getConstant());
  if (p.hasConstantTerm())
  {
    return SumPair(p.getTail(), p.getHead().getConstant());
  }
  return SumPair(p, constantOf(Rational(0)));
}

Node SumPair::splitByModulus(const Integer& m) const
{
  NodeManager* nm = curNm();
  Node pp = getPolynomial().splitByModulus(m);
  Integer cq, cr;
  Integer::floorQuotientRemainder(cq, cr,
                                  getConstant().getValue().getNumerator(), m);
  Node q = nm->mkNode(kind::ADD, {pp[0], constantOf(Rational(cq)).getNode()});
  Node r = nm->mkNode(kind::ADD, {pp[1], constantOf(Rational(cr)).getNode()});
  return nm->mkNode(kind::ADD, {q, r});
}

SumPair SumPair::zero()
{
  return SumPair(Polynomial::zero(), constantOf(Rational(0)));
}

SumPair SumPair::operator+(const SumPair& o) const
{
  return SumPair(getPolynomial() + o.getPolynomial(),
                 constantOf(getConstant().getValue() + o.getConstant().getValue()));
}

SumPair SumPair::operator*(const Constant& c) const
{
  return SumPair(getPolynomial() * c,
                 constantOf(getConstant().getValue() * c.getValue()));
}

bool SumPair::isNonZeroConstant() const
{
  return getPolynomial().isZero() && !getConstant().isZero();
}

bool SumPair::isZero() const
{
  return getPolynomial().isZero() && getConstant().isZero();
}

uint32_t SumPair::largestBitLength() const
{
  size_t len = getConstant().getValue().getNumerator().length();
  for (Monomial m : getPolynomial())
  {
    len = std::max(len, m.getCoefficient().getNumerator().length());
  }
  return static_cast<uint32_t>(len);
}

/* ---- Comparison: shapes ---- */

TNode Comparison::relationNode() const
{
  if (d_node.getKind() == kind::NOT) return d_node[0];
  return d_node;
}

Kind Comparison::relationKind() const
{
  switch (d_node.getKind())
  {
    case kind::CONST_BOOLEAN:
      return kind::CONST_BOOLEAN;
    case kind::EQUAL:
      return kind::EQUAL;
    case kind::GT:
      return kind::GT;
    case kind::GEQ:
      return kind::GEQ;
    case kind::NOT:
      switch (d_node[0].getKind())
      {
        case kind::EQUAL:
          return kind::DISTINCT;
        case kind::GT:
          return kind::LEQ;
        case kind::GEQ:
          return kind::LT;
        default:
          return kind::UNDEFINED_KIND;
      }
    default:
      return kind::UNDEFINED_KIND;
  }
}

Polynomial Comparison::getLeft() const
{
  Kind k = relationKind();
  if (k == kind::CONST_BOOLEAN || k == kind::UNDEFINED_KIND)
  {
    Unhandled() << k;
  }
  return Polynomial(relationNode()[0]);
}

Polynomial Comparison::getRight() const
{
  Kind k = relationKind();
  if (k == kind::CONST_BOOLEAN || k == kind::UNDEFINED_KIND)
  {
    Unhandled() << k;
  }
  return Polynomial(relationNode()[1]);
}

bool Comparison::hasConstantRight() const
{
  Kind k = relationKind();
  if (k == kind::CONST_BOOLEAN || k == kind::UNDEFINED_KIND) return false;
  Kind rk = relationNode()[1].getKind();
  return rk == kind::CONST_RATIONAL || rk == kind::CONST_INTEGER;
}

bool Comparison::bothSidesIntegral() const
{
  return getLeft().isIntegral() && getRight().isIntegral();
}

/* ---- Comparison: construction ---- */

Node Comparison::toNode(Kind k, const Polynomial& l, const Constant& c)
{
  if (k != kind::GT && k != kind::GEQ) Unhandled() << k;
  return curNm()->mkNode(k, {l.getNode(), c.getNode()});
}

Node Comparison::toNode(Kind k, const Polynomial& l, const Polynomial& r)
{
  NodeManager* nm = curNm();
  switch (k)
  {
    case kind::EQUAL:
    case kind::GT:
    case kind::GEQ:
      return nm->mkNode(k, {l.getNode(), r.getNode()});
    case kind::DISTINCT:
      return nm->mkNode(kind::EQUAL, {r.getNode(), l.getNode()}).notNode();
    case kind::LEQ:
      return nm->mkNode(kind::GT, {l.getNode(), r.getNode()}).notNode();
    case kind::LT:
      return nm->mkNode(kind::GEQ, {l.getNode(), r.getNode()}).notNode();
    default:
      break;
  }
  Unreachable();
}

Node Comparison::buildRealInequality(NodeManager*, Kind k, const Polynomial& d)
{
  SumPair sp = SumPair::fromPolynomial(d);
  Polynomial p = sp.getPolynomial();
  Rational s = p.getHead().getCoefficient().abs().inverse();
  return toNode(k, p * s, constantOf(-sp.getConstant().getValue() * s));
}

Node Comparison::buildIntegerInequality(NodeManager*, Kind k,
                                        const Polynomial& d)
{
  SumPair sp = SumPair::fromPolynomial(d);
  Polynomial p = sp.getPolynomial();
  Rational e = -sp.getConstant().getValue();
  Rational t(p.denominatorLcm(), p.numeratorGcd());
  p = p * t;
  e = e * t;
  bool negate = false;
  if (!p.headCoefficientPositive())
  {
    // -p > -e is not (p >= e); -p >= -e is not (p > e).
    p = -p;
    e = -e;
    k = k == kind::GT ? kind::GEQ : kind::GT;
    negate = true;
  }
  Rational bound;
  if (!e.isIntegral())
  {
    bound = Rational(e.ceiling());
  }
  else if (k == kind::GT)
  {
    bound = e + Rational(1);
  }
  else
  {
    bound = e;
  }
  Node n = toNode(kind::GEQ, p, constantOf(bound));
  return negate ? n.notNode() : n;
}

Node Comparison::buildRealEquality(NodeManager*, const Polynomial& d)
{
  Monomial m = d.firstNonConstantMonomial();
  Rational a = m.getCoefficient();
  Polynomial left = Polynomial(Monomial(m.getVarList()));
  Polynomial right = (d - Polynomial(m)) * (-a.inverse());
  return toNode(kind::EQUAL, left, right);
}

Node Comparison::buildIntegerEquality(NodeManager* nm, const Polynomial& d)
{
  SumPair sp = SumPair::fromPolynomial(d);
  Polynomial p = sp.getPolynomial();
  Rational t(p.denominatorLcm(), p.numeratorGcd());
  Rational K = sp.getConstant().getValue() * t;
  // The scaled left side takes only integer values: it never equals a
  // non-integer.
  if (!K.isIntegral()) return nm->mkConst(false);
  p = p * t;
  Monomial n = p.minAbsMonomial();
  Polynomial w = (p - Polynomial(n)) + Polynomial(Monomial(constantOf(K)));
  if (n.getCoefficient().sgn() > 0)
  {
    return toNode(kind::EQUAL, Polynomial(n), -w);
  }
  return toNode(kind::EQUAL, Polynomial(n * Rational(-1)), w);
}

Comparison Comparison::mkComparison(NodeManager* nm, Kind k,
                                    const Polynomial& l, const Polynomial& r)
{
  if ((k == kind::EQUAL || k == kind::DISTINCT) && l.isSingleton() &&
      r.isSingleton() && VarList::isNormalVarList(l.getNode()) &&
      VarList::isNormalVarList(r.getNode()))
  {
    // An equation between two products of variables.
    VarList a(l.getNode());
    VarList b(r.getNode());
    int c = a.cmp(b);
    if (c == 0) return Comparison(nm->mkConst(k == kind::EQUAL));
    Node eq = c < 0 ? nm->mkNode(kind::EQUAL, {a.getNode(), b.getNode()})
                    : nm->mkNode(kind::EQUAL, {b.getNode(), a.getNode()});
    return Comparison(k == kind::EQUAL ? eq : eq.notNode());
  }
  Polynomial d = l - r;
  if (d.isConstant())
  {
    const Rational& v = d.getHead().getCoefficient();
    bool val = k == kind::DISTINCT
                   ? !v.isZero()
                   : evaluateConstantPredicate(k, v, Rational(0));
    return Comparison(nm->mkConst(val));
  }
  bool real = !d.hasOnlyIntegerVariables();
  auto inequality = [&](Kind kk, const Polynomial& p)
  {
    return real ? buildRealInequality(nm, kk, p)
                : buildIntegerInequality(nm, kk, p);
  };
  auto equality = [&]()
  { return real ? buildRealEquality(nm, d) : buildIntegerEquality(nm, d); };
  Node res;
  switch (k)
  {
    case kind::GT:
    case kind::GEQ:
      res = inequality(k, d);
      break;
    case kind::LEQ:
      res = inequality(kind::GEQ, -d);
      break;
    case kind::LT:
      res = inequality(kind::GT, -d);
      break;
    case kind::EQUAL:
      res = equality();
      break;
    case kind::DISTINCT:
      res = equality().notNode();
      break;
    default:
      Unhandled() << k;
  }
  if (res.getKind() == kind::NOT && res[0].getKind() == kind::CONST_BOOLEAN)
  {
    res = nm->mkConst(!res[0].getConst<bool>());
  }
  return Comparison(res);
}

Node Comparison::mkAbsDefinition(NodeManager* nm, TNode v, const Polynomial& p)
{
  Polynomial vp = Polynomial(Monomial(VarList(v)));
  Node c1 = mkComparison(nm, kind::LEQ, p, Polynomial::zero()).getNode();
  Node c2 = mkComparison(nm, kind::EQUAL, vp, -p).getNode();
  Node c3 = mkComparison(nm, kind::EQUAL, vp, p).getNode();
  return nm->mkNode(kind::ITE, {c1, c2, c3});
}

/* ---- Comparison: normal-form test and views ---- */

bool Comparison::isNormalEquality(const Polynomial& l, const Polynomial& r)
{
  if (l.getNode().getKind() == kind::ADD) return false;
  Monomial m = l.getHead();
  if (m.getCoefficient().isZero()) return false;
  if (m.isConstant()) return false;
  const Rational& a = m.getCoefficient();
  if (l.hasOnlyIntegerVariables() && r.hasOnlyIntegerVariables())
  {
    if (r.isConstant())
    {
      return r.getHead().getCoefficient().isIntegral() && a.isOne();
    }
    Polynomial w = withoutConstant(r);
    if (a.sgn() <= 0) return false;
    if (!a.getDenominator().lcm(w.denominatorLcm()).isOne()) return false;
    if (!a.getNumerator().gcd(w.numeratorGcd()).isOne()) return false;
    Monomial n = w.minAbsMonomial();
    int c = m.absCmp(n);
    if (c < 0) return true;
    if (c > 0) return false;
    return m.getVarList().cmp(n.getVarList()) < 0;
  }
  return a.isOne() && r.allVariablesAfter(m);
}

bool Comparison::isNormalComparison() const
{
  switch (relationKind())
  {
    case kind::CONST_BOOLEAN:
      return true;
    case kind::GT:
    case kind::LEQ:
    {
      if (!hasConstantRight()) return false;
      Polynomial left = getLeft();
      return !left.hasConstantTerm() && left.headCoefficientIsUnit() &&
             !left.isIntegral();
    }
    case kind::GEQ:
    case kind::LT:
    {
      if (!hasConstantRight()) return false;
      Polynomial left = getLeft();
      if (left.hasConstantTerm()) return false;
      if (left.isIntegral())
      {
        return left.headCoefficientPositive() && left.denominatorLcmIsOne() &&
               left.numeratorGcdIsOne();
      }
      return left.headCoefficientIsUnit();
    }
    case kind::EQUAL:
    case kind::DISTINCT:
      return theoryOfType(relationNode()[0].getType()) == THEORY_ARITH &&
             isNormalEquality(getLeft(), getRight());
    default:
      return false;
  }
}

Polynomial Comparison::normalizedVariablePart() const
{
  switch (relationKind())
  {
    case kind::GT:
    case kind::GEQ:
    case kind::LEQ:
    case kind::LT:
    {
      Polynomial left = getLeft();
      return left.headCoefficientPositive() ? left : -left;
    }
    case kind::EQUAL:
    case kind::DISTINCT:
    {
      Polynomial right = getRight();
      if (right.isConstant()) return getLeft();
      Polynomial diff = getLeft() - withoutConstant(right);
      return diff.headCoefficientPositive() ? diff : -diff;
    }
    default:
      break;
  }
  Unhandled() << relationKind();
}

DeltaRational Comparison::normalizedDeltaRational() const
{
  Kind k = relationKind();
  switch (k)
  {
    case kind::GT:
    case kind::GEQ:
    case kind::LEQ:
    case kind::LT:
    {
      Rational c = getRight().getHead().getCoefficient();
      bool pos = getLeft().headCoefficientPositive();
      int delta = 0;
      if (k == kind::GT) delta = 1;
      if (k == kind::LT) delta = -1;
      if (!pos)
      {
        c = -c;
        delta = -delta;
      }
      return DeltaRational(c, Rational(delta));
    }
    case kind::EQUAL:
    case kind::DISTINCT:
    {
      Polynomial right = getRight();
      if (!right.hasConstantTerm()) return DeltaRational();
      Rational c = right.getHead().getCoefficient();
      Polynomial left = getLeft();
      if (!left.hasOnlyIntegerVariables()) return DeltaRational(c);
      Polynomial diff =
          right.isConstant() ? left : left - withoutConstant(right);
      return DeltaRational(diff.headCoefficientPositive() ? c : -c);
    }
    default:
      break;
  }
  Unhandled() << k;
}

SumPair Comparison::toSumPair() const
{
  switch (relationKind())
  {
    case kind::GT:
    case kind::GEQ:
    case kind::LEQ:
    case kind::LT:
    {
      Polynomial p = getLeft();
      Constant c = getRight().getHead().getConstant();
      if (p.headCoefficientPositive()) return SumPair(p, -c);
      return SumPair(-p, c);
    }
    case kind::EQUAL:
    case kind::DISTINCT:
    {
      Polynomial l = getLeft();
      Polynomial r = getRight();
      if (r.isConstant()) return SumPair(l, -r.getHead().getConstant());
      if (r.hasConstantTerm())
      {
        return SumPair(l - r.getTail(), -r.getHead().getConstant());
      }
      return SumPair(l - r, constantOf(Rational(0)));
    }
    default:
      break;
  }
  Unhandled() << relationKind();
}

std::tuple<Polynomial, Kind, Constant> Comparison::decomposeRelation(
    bool split) const
{
  Kind k = d_node.getKind();
  if (k == kind::NOT)
  {
    switch (d_node[0].getKind())
    {
      case kind::LEQ:
        k = kind::GT;
        break;
      case kind::GT:
        k = kind::LEQ;
        break;
      case kind::GEQ:
        k = kind::LT;
        break;
      case kind::LT:
        k = kind::GEQ;
        break;
      case kind::EQUAL:
        k = kind::DISTINCT;
        break;
      case kind::DISTINCT:
        k = kind::EQUAL;
        break;
      default:
        break;
    }
  }
  TNode rel = relationNode();
  Polynomial s = Polynomial(rel[0]) - Polynomial(rel[1]);
  if (!split) return {s, k, constantOf(Rational(0))};
  Rational c(0);
  if (s.hasConstantTerm())
  {
    c = -s.getHead().getCoefficient();
    s = s.getTail();
  }
  Rational h = s.getHead().getCoefficient();
  if (!h.isOne())
  {
    Rational inv = h.inverse();
    s = s * inv;
    c = c * inv;
    if (h.sgn() < 0) k = reverseRelationKind(k);
  }
  return {s, k, constantOf(c)};
}

}  // namespace quzo::internal::theory::arith::linear
