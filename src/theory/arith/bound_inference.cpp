/* Bound inference: literals read as constant bounds on terms. */
#include "theory/arith/bound_inference.h"

#include <ostream>
#include <tuple>

#include "expr/node_manager.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/normal_form.h"

namespace quzo::internal::theory::arith
{

BoundInference::BoundInference(Env& env) : EnvObj(env) {}

bool BoundInference::addLiteral(const Node& lit, bool onlyVariables)
{
  Node r = rewrite(lit);
  if (r.getKind() == kind::CONST_BOOLEAN) return false;
  linear::Comparison cmp(r);
  if (!cmp.isNormalComparison()) return false;
  auto [l, k, c] = cmp.decomposeRelation(true);
  if (l.isConstant()) return false;
  if (onlyVariables)
  {
    if (!l.isSingleton()) return false;
    linear::Monomial m = l.getHead();
    if (m.isConstant() || m.getVarList().size() != 1
        || !m.getCoefficient().isOne())
    {
      return false;
    }
  }
  if (k == kind::DISTINCT) return false;
  Node t = l.getNode();
  TypeNode type = t.getType();
  NodeManager* nm = nodeManager();
  const Rational& cv = c.getValue();
  if (type.isInteger())
  {
    switch (k)
    {
      case kind::GT:
        tightenLower(lit, t, nm->mkConstInt((cv + Rational(1)).floor()), false);
        break;
      case kind::GEQ:
        tightenLower(lit, t, nm->mkConstInt(cv.ceiling()), false);
        break;
      case kind::LT:
        tightenUpper(lit, t, nm->mkConstInt((cv - Rational(1)).ceiling()),
                     false);
        break;
      case kind::LEQ:
        tightenUpper(lit, t, nm->mkConstInt(cv.floor()), false);
        break;
      case kind::EQUAL:
      {
        Node v = nm->mkConstInt(cv);
        tightenLower(lit, t, v, false);
        tightenUpper(lit, t, v, false);
        break;
      }
      default: return false;
    }
    return true;
  }
  Node v = nm->mkConstRealOrInt(type, cv);
  switch (k)
  {
    case kind::GT: tightenLower(lit, t, v, true); break;
    case kind::GEQ: tightenLower(lit, t, v, false); break;
    case kind::LT: tightenUpper(lit, t, v, true); break;
    case kind::LEQ: tightenUpper(lit, t, v, false); break;
    case kind::EQUAL:
      tightenLower(lit, t, v, false);
      tightenUpper(lit, t, v, false);
      break;
    default: return false;
  }
  return true;
}

void BoundInference::tightenLower(const Node& source, const Node& t,
                                  const Node& v, bool strict)
{
  VarBounds& b = entryFor(t);
  const Rational& nv = v.getConst<Rational>();
  if (!b.lowerValue.isNull() && b.lowerValue.getConst<Rational>() >= nv)
  {
    if (strict && v == b.lowerValue)
    {
      b.lowerStrict = true;
      b.lowerLiteral = rewrite(nodeManager()->mkNode(kind::GT, t, v));
      b.lowerSource = source;
    }
    return;
  }
  b.lowerValue = v;
  b.lowerStrict = strict;
  b.lowerSource = source;
  if (!strict && !b.upperStrict && b.upperValue == v)
  {
    b.lowerLiteral = rewrite(mkEquality(t, v));
    b.upperLiteral = b.lowerLiteral;
  }
  else
  {
    b.lowerLiteral = rewrite(
        nodeManager()->mkNode(strict ? kind::GT : kind::GEQ, t, v));
  }
}

void BoundInference::tightenUpper(const Node& source, const Node& t,
                                  const Node& v, bool strict)
{
  VarBounds& b = entryFor(t);
  const Rational& nv = v.getConst<Rational>();
  if (!b.upperValue.isNull() && b.upperValue.getConst<Rational>() <= nv)
  {
    if (strict && v == b.upperValue)
    {
      b.upperStrict = true;
      b.upperLiteral = rewrite(nodeManager()->mkNode(kind::LT, t, v));
      b.upperSource = source;
    }
    return;
  }
  b.upperValue = v;
  b.upperStrict = strict;
  b.upperSource = source;
  if (!strict && !b.lowerStrict && b.lowerValue == v)
  {
    b.upperLiteral = rewrite(mkEquality(t, v));
    b.lowerLiteral = b.upperLiteral;
  }
  else
  {
    b.upperLiteral = rewrite(
        nodeManager()->mkNode(strict ? kind::LT : kind::LEQ, t, v));
  }
}

VarBounds BoundInference::boundsOf(const Node& t) const
{
  auto it = d_bounds.find(t);
  return it == d_bounds.end() ? VarBounds() : it->second;
}

void BoundInference::mapToSources(std::vector<Node>& lits) const
{
  if (d_bounds.empty()) return;
  std::vector<Node> appended;
  for (Node& e : lits)
  {
    for (const auto& [t, b] : d_bounds)
    {
      if (e == b.lowerLiteral && e == b.upperLiteral)
      {
        if (e != b.lowerSource && e != b.upperSource)
        {
          e = b.lowerSource;
          appended.push_back(b.upperSource);
        }
      }
      else if (e == b.lowerLiteral)
      {
        e = b.lowerSource;
      }
      else if (e == b.upperLiteral)
      {
        e = b.upperSource;
      }
    }
  }
  lits.insert(lits.end(), appended.begin(), appended.end());
}

std::ostream& operator<<(std::ostream& out, const VarBounds& vb)
{
  out << (vb.lowerStrict ? "(" : "[") << vb.lowerValue << " .. "
      << vb.upperValue << (vb.upperStrict ? ")" : "]");
  return out;
}

std::ostream& operator<<(std::ostream& out, const BoundInference& bi)
{
  out << "Bounds:" << std::endl;
  for (const auto& [t, b] : bi.allBounds())
  {
    out << "\t" << t << " -> " << b.lowerValue << ".." << b.upperValue
        << std::endl;
  }
  return out;
}

}  // namespace quzo::internal::theory::arith
