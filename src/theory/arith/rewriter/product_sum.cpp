/* The sums of the arithmetic rewriter. */
#include "theory/arith/rewriter/product_sum.h"

#include <algorithm>
#include <ostream>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/arith/rewriter/node_utils.h"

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
    else if (cur.isConst())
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
  auto it = sum.find(monomial);
  if (it == sum.end())
  {
    sum.emplace(monomial, coefficient);
    return;
  }
  it->second += coefficient;
  if (it->second.isZero()) sum.erase(it);
}

void addTerm(ProductSum& sum, TNode n, bool negate)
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
    addMonomial(sum, productOf(factors), coefficient);
  }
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
        if (child.isConst())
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
    if (cur.isConst()) continue;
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
    if (!m.isConst()) out << "*" << m;
  }
  return out;
}

}  // namespace quzo::internal::theory::arith::rewriter
