/* Linear normal form: variables, variable lists, constants, monomials and
 * the queries of polynomials. */
#include "theory/arith/linear/normal_form.h"

#include <algorithm>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/rewriter/ordering.h"
#include "theory/theory.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

NodeManager* nm()
{
  return NodeManager::currentNodeManager();
}

}  // namespace

/* ---- Variable ---- */

bool Variable::isNormalVariable(TNode n)
{
  if (isTranscendentalKind(n.getKind())) return true;
  switch (n.getKind())
  {
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
    case kind::INTS_DIVISION:
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS:
    case kind::INTS_MODULUS_TOTAL:
      return isNormalDivision(n);
    case kind::ABS:
    case kind::POW:
    case kind::POW2:
    case kind::TO_INTEGER:
    case kind::IAND:
      return true;
    case kind::CONST_RATIONAL:
    case kind::CONST_INTEGER:
      return false;
    default:
      return isArithLeaf(n);
  }
}

bool Variable::isArithLeaf(TNode n)
{
  switch (n.getKind())
  {
    case kind::EQUAL:
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ:
      return false;
    default:
      break;
  }
  if (n.getNumChildren() == 0) return true;
  return Theory::theoryOf(n, options::TheoryOfMode::TYPE, THEORY_UF) !=
         THEORY_ARITH;
}

bool Variable::isNormalDivision(TNode n)
{
  return Polynomial::isNormalPolynomial(n[0]) &&
         Polynomial::isNormalPolynomial(n[1]);
}

int Variable::compareVariables(TNode a, TNode b)
{
  if (a == b) return 0;
  return rewriter::LeafOrder()(a, b) ? -1 : 1;
}

/* ---- VarList ---- */

bool VarList::isNormalVarList(TNode n)
{
  if (Variable::isNormalVariable(n)) return true;
  if (n.getKind() != kind::NONLINEAR_MULT) return false;
  TNode prev;
  for (TNode c : n)
  {
    if (!Variable::isNormalVariable(c)) return false;
    if (!prev.isNull() && Variable::compareVariables(prev, c) > 0)
    {
      return false;
    }
    prev = c;
  }
  return true;
}

size_t VarList::size() const
{
  if (d_node.isNull()) return 0;
  if (d_node.getKind() == kind::NONLINEAR_MULT) return d_node.getNumChildren();
  return 1;
}

Node VarList::at(size_t i) const
{
  if (d_node.getKind() == kind::NONLINEAR_MULT) return d_node[i];
  return d_node;
}

int VarList::cmp(const VarList& o) const
{
  size_t n = size();
  size_t m = o.size();
  if (n != m) return n < m ? -1 : 1;
  if (d_node == o.d_node) return 0;
  if (n == 1) return Variable::compareVariables(d_node, o.d_node);
  for (size_t i = 0; i < n; ++i)
  {
    int c = Variable::compareVariables(at(i), o.at(i));
    if (c != 0) return c;
  }
  Unreachable();
}

bool VarList::isIntegral() const
{
  for (size_t i = 0, n = size(); i < n; ++i)
  {
    if (!at(i).getType().isInteger()) return false;
  }
  return true;
}

VarList VarList::operator*(const VarList& o) const
{
  if (empty()) return o;
  if (o.empty()) return *this;
  NodeBuilder nb(nm(), kind::NONLINEAR_MULT);
  size_t i = 0, j = 0, n = size(), m = o.size();
  while (i < n || j < m)
  {
    // Stable merge: on equal variables the left operand's comes first.
    if (j == m || (i < n && Variable::compareVariables(at(i), o.at(j)) <= 0))
    {
      nb << at(i++);
    }
    else
    {
      nb << o.at(j++);
    }
  }
  return VarList(nb.constructNode());
}

bool VarList::isSorted(const std::vector<Node>& vars)
{
  for (size_t i = 1; i < vars.size(); ++i)
  {
    if (Variable::compareVariables(vars[i - 1], vars[i]) > 0) return false;
  }
  return true;
}

/* ---- Constant ---- */

Constant Constant::fromRational(const Rational& q)
{
  return Constant(nm()->mkConstRealOrInt(q));
}

Constant Constant::inverse() const
{
  Assert(!isZero());
  return fromRational(getValue().inverse());
}

Constant Constant::operator*(const Constant& o) const
{
  return fromRational(getValue() * o.getValue());
}

Constant Constant::operator-() const
{
  return fromRational(-getValue());
}

/* ---- Monomial ---- */

Monomial::Monomial(const Constant& c)
    : d_node(c.getNode()), d_constant(c.getNode())
{
}

Monomial::Monomial(const VarList& v)
    : d_node(v.getNode()),
      d_constant(Constant::fromRational(Rational(1)).getNode()),
      d_varList(v.getNode())
{
  Assert(!v.empty());
}

Monomial Monomial::make(const Constant& c, const VarList& v)
{
  if (c.isZero() || v.empty()) return Monomial(c);
  if (c.isOne()) return Monomial(v);
  Node n = nm()->mkNode(kind::MULT, {c.getNode(), v.getNode()});
  return Monomial(n, c.getNode(), v.getNode());
}

Monomial Monomial::make(const VarList& v)
{
  if (v.empty()) return Monomial(Constant::fromRational(Rational(1)));
  return Monomial(v);
}

Monomial Monomial::fromNode(TNode n)
{
  Kind k = n.getKind();
  if (k == kind::CONST_RATIONAL || k == kind::CONST_INTEGER)
  {
    return Monomial(Constant(n));
  }
  if (k == kind::MULT && n.getNumChildren() == 2 && n[0].isConst())
  {
    return make(Constant(n[0]), VarList(n[1]));
  }
  return Monomial(VarList(n));
}

bool Monomial::isNormalMonomial(TNode n)
{
  Kind k = n.getKind();
  if (k == kind::CONST_RATIONAL || k == kind::CONST_INTEGER) return true;
  if (k == kind::MULT && n.getNumChildren() == 2 && n[0].isConst())
  {
    return VarList::isNormalVarList(n[1]);
  }
  return VarList::isNormalVarList(n);
}

Monomial Monomial::operator*(const Rational& q) const
{
  if (q.isZero()) return Monomial(Constant::fromRational(q));
  return make(Constant::fromRational(getCoefficient() * q), getVarList());
}

Monomial Monomial::operator*(const Constant& c) const
{
  return *this * c.getValue();
}

Monomial Monomial::operator*(const Monomial& m) const
{
  return make(getConstant() * m.getConstant(), getVarList() * m.getVarList());
}

int Monomial::absCmp(const Monomial& o) const
{
  return getCoefficient().absCmp(o.getCoefficient());
}

void Monomial::sortByVarList(std::vector<Monomial>& ms)
{
  auto less = [](const Monomial& a, const Monomial& b)
  { return a.getVarList().cmp(b.getVarList()) < 0; };
  if (std::is_sorted(ms.begin(), ms.end(), less)) return;
  std::sort(ms.begin(), ms.end(), less);
}

void Monomial::mergeEqualVarLists(std::vector<Monomial>& ms)
{
  size_t out = 0;
  size_t i = 0;
  while (i < ms.size())
  {
    VarList v = ms[i].getVarList();
    size_t j = i + 1;
    while (j < ms.size() && ms[j].getVarList().cmp(v) == 0) ++j;
    if (j == i + 1)
    {
      if (!ms[i].getCoefficient().isZero()) ms[out++] = ms[i];
    }
    else
    {
      Rational sum;
      for (size_t l = i; l < j; ++l) sum += ms[l].getCoefficient();
      if (!sum.isZero()) ms[out++] = make(Constant::fromRational(sum), v);
    }
    i = j;
  }
  ms.erase(ms.begin() + static_cast<std::ptrdiff_t>(out), ms.end());
}

/* ---- Polynomial queries ---- */

Polynomial::Polynomial(TNode n)
    : d_node(n.getKind() == kind::TO_REAL ? n[0] : n),
      d_singleton(Monomial::isNormalMonomial(d_node))
{
}

Polynomial::Polynomial(const Monomial& m)
    : d_node(m.getNode()), d_singleton(true)
{
}

Polynomial Polynomial::make(const std::vector<Monomial>& ms)
{
  if (ms.empty()) return zero();
  if (ms.size() == 1) return Polynomial(ms[0]);
  NodeBuilder nb(nm(), kind::ADD);
  for (const Monomial& m : ms) nb << m.getNode();
  return Polynomial(nb.constructNode(), false);
}

Polynomial Polynomial::zero()
{
  return Polynomial(Monomial(Constant::fromRational(Rational(0))));
}

bool Polynomial::isNormalPolynomial(TNode n)
{
  if (Monomial::isNormalMonomial(n)) return true;
  if (n.getKind() != kind::ADD) return false;
  VarList prev;
  bool first = true;
  for (TNode c : n)
  {
    if (!Monomial::isNormalMonomial(c)) return false;
    VarList v = Monomial::fromNode(c).getVarList();
    if (!first && prev.cmp(v) >= 0) return false;
    prev = v;
    first = false;
  }
  return true;
}

bool Polynomial::allChildrenNormal(TNode n)
{
  for (TNode c : n)
  {
    if (!isNormalPolynomial(c)) return false;
  }
  return true;
}

Monomial Polynomial::at(size_t i) const
{
  return Monomial::fromNode(d_singleton ? d_node : d_node[i]);
}

Polynomial Polynomial::getTail() const
{
  std::vector<Monomial> rest;
  for (size_t i = 1, n = size(); i < n; ++i) rest.push_back(at(i));
  return make(rest);
}

bool Polynomial::isZero() const
{
  return d_singleton && getHead().getCoefficient().isZero();
}

bool Polynomial::isIntegral() const
{
  for (Monomial m : *this)
  {
    if (!m.getCoefficient().isIntegral() || !m.getVarList().isIntegral())
    {
      return false;
    }
  }
  return true;
}

bool Polynomial::hasOnlyIntegerVariables() const
{
  for (Monomial m : *this)
  {
    if (!m.getVarList().isIntegral()) return false;
  }
  return true;
}

bool Polynomial::isNonlinear() const
{
  for (Monomial m : *this)
  {
    if (m.getVarList().size() > 1) return true;
  }
  return false;
}

bool Polynomial::headCoefficientIsUnit() const
{
  const Rational& c = getHead().getCoefficient();
  return c.isOne() || c.isNegativeOne();
}

bool Polynomial::headCoefficientPositive() const
{
  return getHead().getCoefficient().sgn() > 0;
}

Monomial Polynomial::firstNonConstantMonomial() const
{
  if (d_singleton) return getHead();
  Monomial h = getHead();
  return h.isConstant() ? at(1) : h;
}

bool Polynomial::allVariablesAfter(const Monomial& m) const
{
  if (isConstant()) return true;
  return m.getVarList().cmp(firstNonConstantMonomial().getVarList()) < 0;
}

Constant Polynomial::coefficientOf(const VarList& v) const
{
  for (Monomial m : *this)
  {
    if (m.getVarList().cmp(v) == 0) return m.getConstant();
  }
  return Constant::fromRational(Rational(0));
}

Monomial Polynomial::minAbsMonomial() const
{
  Monomial best = getHead();
  for (size_t i = 1, n = size(); i < n; ++i)
  {
    Monomial m = at(i);
    if (m.absCmp(best) < 0) best = m;
  }
  return best;
}

}  // namespace quzo::internal::theory::arith::linear
