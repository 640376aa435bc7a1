/* Node utilities of the arithmetic rewriter. */
#include "theory/arith/rewriter/node_utils.h"

#include <algorithm>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/rewriter/ordering.h"

namespace quzo::internal::theory::arith::rewriter
{

bool isAtom(TNode n)
{
  if (n.getKind() == kind::DISTINCT)
  {
    Unreachable() << "the arithmetic rewriter never receives a DISTINCT";
  }
  switch (n.getKind())
  {
    case kind::EQUAL:
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ:
    case kind::DIVISIBLE:
    case kind::IS_INTEGER:
      return true;
    default:
      return false;
  }
}

Node productOf(const std::vector<Node>& factors)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  if (factors.empty()) return nm->mkConstInt(Rational(1));
  if (factors.size() == 1) return factors[0];
  return nm->mkNode(kind::NONLINEAR_MULT, factors);
}

Node mkNumber(NodeManager* nm, const RealAlgebraicNumber& v)
{
  return nm->mkRealAlgebraicNumber(v);
}

Node scaleTerm(const Rational& c, TNode m)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  if (isConstant(m))
  {
    return nm->mkConstRealOrInt(c * m.getConst<Rational>());
  }
  if (!c.isOne())
  {
    return nm->mkNode(kind::MULT, {nm->mkConstRealOrInt(c), m});
  }
  return m;
}

Node scaleTerm(const RealAlgebraicNumber& c, TNode m)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node k = mkNumber(nm, c);
  if (isConstant(k)) return scaleTerm(k.getConst<Rational>(), m);
  if (isConstant(m))
  {
    return mkNumber(nm, c * RealAlgebraicNumber(m.getConst<Rational>()));
  }
  NodeBuilder nb(nm, kind::NONLINEAR_MULT);
  nb << k;
  if (m.getKind() == kind::MULT || m.getKind() == kind::NONLINEAR_MULT)
  {
    for (TNode f : m) nb << f;
  }
  else
  {
    nb << m;
  }
  return nb.constructNode();
}

Node scaleFactors(NodeManager* nm, const RealAlgebraicNumber& c,
                  std::vector<Node>&& factors)
{
  Node k = mkNumber(nm, c);
  if (factors.empty()) return k;
  if (isConstant(k))
  {
    std::sort(factors.begin(), factors.end(), LeafOrder());
    return scaleTerm(k.getConst<Rational>(), productOf(factors));
  }
  factors.push_back(k);
  std::sort(factors.begin(), factors.end(), LeafOrder());
  return nm->mkNode(kind::NONLINEAR_MULT, factors);
}

TNode stripToReal(TNode t)
{
  return t.getKind() == kind::TO_REAL ? t[0] : t;
}

Node makeReal(TNode t)
{
  if (!t.getType().isInteger()) return t;
  NodeManager* nm = NodeManager::currentNodeManager();
  if (isConstant(t)) return nm->mkConstReal(t.getConst<Rational>());
  return nm->mkNode(kind::TO_REAL, {t});
}

Node makeRealFor(const TypeNode& tn, TNode t)
{
  return tn.isReal() ? makeReal(t) : Node(t);
}

const RealAlgebraicNumber& algebraicValueOf(TNode n)
{
  Assert(n.getKind() == kind::REAL_ALGEBRAIC_NUMBER);
  return n.getOperator().getConst<RealAlgebraicNumber>();
}

}  // namespace quzo::internal::theory::arith::rewriter
