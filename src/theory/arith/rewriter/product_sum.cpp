/* The sums of the arithmetic rewriter. */
#include "theory/arith/rewriter/product_sum.h"

#include <algorithm>
#include <ostream>
#include <unordered_map>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/arith/rewriter/ordering.h"

namespace quzo::internal::theory::arith::rewriter
{

void splitFactors(std::vector<Node>& factors, RealAlgebraicNumber& coefficient,
                  TNode n)
{
  // Children are pushed in reverse so that factors keep their order.
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    Kind k = cur.getKind();
    if (k == kind::REAL_ALGEBRAIC_NUMBER)
    {
      coefficient *= algebraicValueOf(cur);
    }
    else if (k == kind::MULT || k == kind::NONLINEAR_MULT)
    {
      for (size_t i = cur.getNumChildren(); i-- > 0;) stack.push_back(cur[i]);
    }
    else if (isConstant(cur))
    {
      coefficient *= RealAlgebraicNumber(cur.getConst<Rational>());
    }
    else
    {
      factors.push_back(cur);
    }
  }
}

void addMonomial(ProductSum& sum, TNode monomial,
                 const RealAlgebraicNumber& coefficient)
{
  if (coefficient.isZero()) return;
  // One search: the first key not before the monomial is it or the place to
  // insert it.
  auto it = sum.lower_bound(monomial);
  if (it == sum.end() || sum.key_comp()(monomial, it->first))
  {
    sum.emplace_hint(it, monomial, coefficient);
    return;
  }
  it->second += coefficient;
  if (it->second.isZero()) sum.erase(it);
}

namespace
{

/** Calls f(monomial, coefficient) for each summand of n, an ADD summand by
 * summand, with the coefficients negated when asked. */
template <class F>
void forEachMonomial(TNode n, bool negate, F&& f)
{
  std::vector<TNode> stack{n};
  std::vector<Node> factors;
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (cur.getKind() == kind::ADD)
    {
      for (TNode c : cur) stack.push_back(c);
      continue;
    }
    RealAlgebraicNumber coefficient(negate ? -1 : 1);
    factors.clear();
    splitFactors(factors, coefficient, cur);
    f(productOf(factors), coefficient);
  }
}

}  // namespace

void addTerm(ProductSum& sum, TNode n, bool negate)
{
  forEachMonomial(n, negate,
                  [&](const Node& m, const RealAlgebraicNumber& c)
                  { addMonomial(sum, m, c); });
}

namespace
{

/**
 * A monomial with the properties that the term order reads, computed once:
 * leaves compare on them alone; products fall back to TermComparator.
 */
struct OrderKey
{
  explicit OrderKey(TNode n)
      : d_node(n),
        d_product(n.getKind() == kind::MULT ||
                  n.getKind() == kind::NONLINEAR_MULT)
  {
    if (!d_product)
    {
      d_const = isConstant(n);
      d_ran = n.getKind() == kind::REAL_ALGEBRAIC_NUMBER;
      d_integer = n.getType().isInteger();
      d_var = n.isVar();
    }
  }
  bool operator<(const OrderKey& o) const
  {
    if (d_product != o.d_product) return !d_product;
    if (d_product) return TermComparator()(d_node, o.d_node);
    if (d_node == o.d_node) return false;
    if (d_const != o.d_const) return d_const;
    if (d_ran != o.d_ran) return d_ran;
    if (d_integer != o.d_integer) return !d_integer;
    if (d_var != o.d_var) return d_var;
    return d_node.getId() < o.d_node.getId();
  }
  TNode d_node;
  bool d_product;
  bool d_const = false;
  bool d_ran = false;
  bool d_integer = false;
  bool d_var = false;
};

}  // namespace

void addTerms(ProductSum& sum, const std::vector<Node>& terms, bool negate)
{
  std::unordered_map<Node, RealAlgebraicNumber> coeffs;
  for (auto& [m, c] : sum) coeffs.emplace(m, c);
  for (const Node& t : terms)
  {
    forEachMonomial(t, negate,
                    [&](const Node& m, const RealAlgebraicNumber& c)
                    {
                      if (!c.isZero()) coeffs[m] += c;
                    });
  }
  std::vector<std::pair<OrderKey, const RealAlgebraicNumber*>> entries;
  entries.reserve(coeffs.size());
  for (const auto& [m, c] : coeffs)
  {
    if (!c.isZero()) entries.emplace_back(OrderKey(m), &c);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  sum.clear();
  for (const auto& [k, c] : entries) sum.emplace_hint(sum.end(), k.d_node, *c);
}

Node expandProduct(NodeManager* nm, const std::vector<Node>& factors)
{
  RealAlgebraicNumber baseCoefficient(1);
  std::vector<Node> baseFactors;
  ProductSum sum;
  sum.emplace(nm->mkConstInt(Rational(1)), RealAlgebraicNumber(1));
  for (const Node& f : factors)
  {
    if (f.getKind() != kind::ADD)
    {
      splitFactors(baseFactors, baseCoefficient, f);
      continue;
    }
    ProductSum next;
    for (const auto& [m, c] : sum)
    {
      for (TNode child : f)
      {
        if (isConstant(child))
        {
          addMonomial(next, m,
                      c * RealAlgebraicNumber(child.getConst<Rational>()));
        }
        else if (child.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
        {
          addMonomial(next, m, c * algebraicValueOf(child));
        }
        else
        {
          std::vector<Node> list;
          RealAlgebraicNumber coefficient = c;
          splitFactors(list, coefficient, m);
          splitFactors(list, coefficient, child);
          std::sort(list.begin(), list.end(), LeafOrder());
          addMonomial(next, productOf(list), coefficient);
        }
      }
    }
    sum = std::move(next);
  }
  if (sum.empty() || baseCoefficient.isZero())
    return nm->mkConstInt(Rational(0));
  std::vector<Node> children;
  for (const auto& [m, c] : sum)
  {
    RealAlgebraicNumber coefficient = c * baseCoefficient;
    std::vector<Node> list = baseFactors;
    splitFactors(list, coefficient, m);
    children.push_back(scaleFactors(nm, coefficient, std::move(list)));
  }
  if (children.size() == 1) return children[0];
  return nm->mkNode(kind::ADD, children);
}

bool hasIntegerLeaves(const ProductSum& sum)
{
  std::vector<TNode> stack;
  for (const auto& entry : sum) stack.push_back(entry.first);
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (isConstant(cur)) continue;
    switch (cur.getKind())
    {
      case kind::ADD:
      case kind::MULT:
      case kind::NONLINEAR_MULT:
      case kind::SUB:
      case kind::NEG:
        for (TNode c : cur) stack.push_back(c);
        break;
      default:
        if (!cur.getType().isInteger()) return false;
        break;
    }
  }
  return true;
}

Node sumToNode(NodeManager* nm, const ProductSum& sum)
{
  if (sum.empty()) return nm->mkConstInt(Rational(0));
  if (sum.size() == 1)
  {
    return scaleTerm(sum.begin()->second, sum.begin()->first);
  }
  NodeBuilder nb(nm, kind::ADD);
  for (const auto& [m, c] : sum) nb << scaleTerm(c, m);
  return nb.constructNode();
}

std::ostream& operator<<(std::ostream& out, const ProductSum& sum)
{
  bool first = true;
  for (const auto& [m, c] : sum)
  {
    if (!first) out << " + ";
    first = false;
    out << c;
    if (!isConstant(m)) out << "*" << m;
  }
  return out;
}

}  // namespace quzo::internal::theory::arith::rewriter
