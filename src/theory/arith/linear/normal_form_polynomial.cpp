/* Linear normal form: arithmetic on polynomials. Every result is again a
 * normal-form polynomial. */
#include <map>

#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/linear/normal_form.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

/** From this many summands on, sumOf collects coefficients in a map. */
constexpr size_t kPairwiseSumLimit = 4;

}  // namespace

Polynomial Polynomial::operator+(const Polynomial& q) const
{
  // Merge the two sorted monomial sequences (stable: this one's first on
  // equal lists), then add up equal lists.
  std::vector<Monomial> ms;
  size_t i = 0, j = 0, n = size(), m = q.size();
  ms.reserve(n + m);
  Monomial a = at(0), b = q.at(0);
  while (i < n || j < m)
  {
    if (j == m || (i < n && a.getVarList().cmp(b.getVarList()) <= 0))
    {
      ms.push_back(a);
      if (++i < n) a = at(i);
    }
    else
    {
      ms.push_back(b);
      if (++j < m) b = q.at(j);
    }
  }
  Monomial::mergeEqualVarLists(ms);
  return make(ms);
}

Polynomial Polynomial::operator-(const Polynomial& q) const
{
  return *this + q * Rational(-1);
}

Polynomial Polynomial::operator-() const
{
  return *this * Rational(-1);
}

Polynomial Polynomial::operator*(const Rational& r) const
{
  if (r.isZero()) return zero();
  if (r.isOne()) return *this;
  std::vector<Monomial> ms;
  for (Monomial m : *this) ms.push_back(m * r);
  return make(ms);
}

Polynomial Polynomial::operator*(const Constant& c) const
{
  return *this * c.getValue();
}

Polynomial Polynomial::operator*(const Monomial& m) const
{
  if (m.getCoefficient().isZero()) return Polynomial(m);
  std::vector<Monomial> ms;
  for (Monomial n : *this)
  {
    ms.push_back(Monomial::make(m.getConstant() * n.getConstant(),
                                m.getVarList() * n.getVarList()));
  }
  // Multiplying distinct lists by one list keeps them distinct: no merge.
  Monomial::sortByVarList(ms);
  return make(ms);
}

Polynomial Polynomial::operator*(const Polynomial& q) const
{
  Polynomial res = zero();
  for (Monomial n : *this) res = res + q * n;
  return res;
}

Polynomial Polynomial::exactDivide(const Integer& z) const
{
  Assert(!z.isZero());
  if (z.isOne()) return *this;
  return *this * Monomial(Constant::fromRational(Rational(Integer(1), z)));
}

Polynomial Polynomial::sumOf(const std::vector<Polynomial>& ps)
{
  if (ps.empty()) return zero();
  if (ps.size() <= kPairwiseSumLimit)
  {
    Polynomial res = ps[0];
    for (size_t i = 1; i < ps.size(); ++i) res = res + ps[i];
    return res;
  }
  // Keyed by the variable-list node (null for the constant part), in node
  // id order; the sort below fixes the final order.
  std::map<Node, Rational> coeffs;
  for (const Polynomial& p : ps)
  {
    for (Monomial m : p)
    {
      coeffs[m.getVarList().getNode()] += m.getCoefficient();
    }
  }
  std::vector<Monomial> ms;
  for (const auto& [v, c] : coeffs)
  {
    if (!c.isZero())
      ms.push_back(Monomial::make(Constant::fromRational(c), VarList(v)));
  }
  Monomial::sortByVarList(ms);
  Monomial::mergeEqualVarLists(ms);
  return make(ms);
}

Integer Polynomial::numeratorGcd() const
{
  Integer g = getHead().getCoefficient().getNumerator().abs();
  for (size_t i = 1, n = size(); i < n && !g.isOne(); ++i)
  {
    g = g.gcd(at(i).getCoefficient().getNumerator());
  }
  return g;
}

Integer Polynomial::denominatorLcm() const
{
  Integer l(1);
  for (Monomial m : *this) l = l.lcm(m.getCoefficient().getDenominator());
  return l;
}

Node Polynomial::splitByModulus(const Integer& m) const
{
  Assert(!m.isZero());
  std::vector<Monomial> quot;
  std::vector<Monomial> rem;
  for (Monomial mon : *this)
  {
    Integer q, r;
    Integer::floorQuotientRemainder(q, r, mon.getCoefficient().getNumerator(),
                                    m);
    if (!q.isZero())
    {
      quot.push_back(Monomial::make(Constant::fromRational(Rational(q)),
                                    mon.getVarList()));
    }
    if (!r.isZero())
    {
      rem.push_back(Monomial::make(Constant::fromRational(Rational(r)),
                                   mon.getVarList()));
    }
  }
  return NodeManager::currentNodeManager()->mkNode(
      kind::ADD, {make(quot).getNode(), make(rem).getNode()});
}

}  // namespace quzo::internal::theory::arith::linear
