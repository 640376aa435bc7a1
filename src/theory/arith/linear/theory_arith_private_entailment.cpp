/*
 * The linear arithmetic decision procedure: the entailment check. Whether
 * the current bounds entail an arithmetic literal, and by which
 * explanation, answered without search: both sides and their difference are
 * read as scaled polynomials, their bounds are looked up (asserted bounds of
 * their variables, or sums of the bounds of a sum's variables), combined,
 * and compared with the literal's constant.
 */
#include <unordered_set>
#include <vector>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/linear/infer_bounds.h"
#include "theory/arith/linear/theory_arith_private.h"

namespace quzo::internal::theory::arith::linear
{

int TheoryArithPrivate::preferredPhase(TNode atom) const
{
  ConstraintP c = d_constraintDatabase.lookup(atom);
  if (c == nullptr) return -1;
  return c->satisfiedBy(d_partialModel.getAssignment(c->getVariable())) ? 1
                                                                         : 0;
}

namespace
{

/** Whether t contains an if-then-else term of non-Boolean type. */
bool containsTermIte(TNode t)
{
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{t};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second) continue;
    if (cur.getKind() == kind::ITE && !cur.getType().isBoolean()) return true;
    for (TNode c : cur) stack.push_back(c);
  }
  return false;
}

}  // namespace

bool TheoryArithPrivate::decomposeSum(TNode t, Rational& m, Node& p,
                                      Rational& c)
{
  if (!Polynomial::isNormalPolynomial(t) || containsTermIte(t)) return false;
  NodeManager* nm = nodeManager();
  Polynomial poly(t);
  if (poly.isConstant())
  {
    c = poly.getHead().getCoefficient();
    p = nm->mkConstReal(Rational(0));
    m = Rational(1);
    return true;
  }
  c = Rational(0);
  if (poly.hasConstantTerm())
  {
    c = poly.getHead().getCoefficient();
    poly = poly.getTail();
  }
  if (poly.hasOnlyIntegerVariables())
  {
    m = Rational(1);
    if (!poly.denominatorLcmIsOne())
    {
      Rational l(poly.denominatorLcm());
      m = m / l;
      poly = poly * l;
    }
    Rational g(poly.numeratorGcd());
    m = m * g;
    poly = poly * g.inverse();
  }
  else
  {
    m = poly.getHead().getCoefficient();
    poly = poly * m.inverse();
  }
  p = poly.getNode();
  return true;
}

bool TheoryArithPrivate::decomposeLiteral(TNode lit, EntailmentLiteral& out)
{
  bool negated = lit.getKind() == kind::NOT;
  TNode atom = negated ? lit[0] : lit;
  if (atom.getNumChildren() != 2) return false;
  Rational lc, rc, dc;
  NodeManager* nm = nodeManager();
  Node left = rewrite(atom[0]);
  Node right = rewrite(atom[1]);
  Node diff = rewrite(nm->mkNode(kind::SUB, atom[0], atom[1]));
  if (!decomposeSum(left, out.d_lm, out.d_lp, lc)
      || !decomposeSum(right, out.d_rm, out.d_rp, rc)
      || !decomposeSum(diff, out.d_dm, out.d_dp, dc))
  {
    return false;
  }
  Kind k = kind::UNDEFINED_KIND;
  int d = 1;
  switch (atom.getKind())
  {
    case kind::EQUAL: k = negated ? kind::DISTINCT : kind::EQUAL; break;
    case kind::DISTINCT: k = negated ? kind::EQUAL : kind::DISTINCT; break;
    case kind::LT:
      k = negated ? kind::LEQ : kind::LT;
      d = negated ? -1 : 1;
      break;
    case kind::LEQ:
      k = negated ? kind::LT : kind::LEQ;
      d = negated ? -1 : 1;
      break;
    case kind::GT:
      k = negated ? kind::LEQ : kind::LT;
      d = negated ? 1 : -1;
      break;
    case kind::GEQ:
      k = negated ? kind::LT : kind::LEQ;
      d = negated ? 1 : -1;
      break;
    default: break;
  }
  Rational r = rc - lc;
  if (k == kind::LT)
  {
    out.d_separation = DeltaRational(r, Rational(-d));
    k = kind::LEQ;
  }
  else
  {
    out.d_separation = DeltaRational(r);
  }
  out.d_kind = k;
  out.d_direction = d;
  return true;
}

void TheoryArithPrivate::entailmentBoundLookup(BoundSlot& slot, int dir,
                                               TNode term) const
{
  slot.d_explanation = Node::null();
  if (dir == 0) return;
  if (term.isConst())
  {
    slot.d_explanation = nodeManager()->mkConst(true);
    slot.d_value = DeltaRational(term.getConst<Rational>());
    return;
  }
  if (!d_partialModel.hasArithVar(term)) return;
  ArithVar x = d_partialModel.asArithVar(term);
  ConstraintP c = dir < 0 ? d_partialModel.getLowerBoundConstraint(x)
                          : d_partialModel.getUpperBoundConstraint(x);
  if (c == nullptr) return;
  slot.d_explanation =
      Constraint::externalExplainByAssertions(nodeManager(), {c});
  slot.d_value = c->getValue();
}

void TheoryArithPrivate::entailmentRowSumBound(BoundSlot& slot, int dir,
                                               TNode term) const
{
  slot.d_explanation = Node::null();
  if (dir == 0 || term.getKind() != kind::ADD) return;
  DeltaRational value;
  std::vector<Node> explanations;
  for (const Monomial& m : Polynomial(term))
  {
    Node v = m.getVarList().getNode();
    if (m.isConstant() || !d_partialModel.hasArithVar(v)) return;
    ArithVar x = d_partialModel.asArithVar(v);
    const Rational& c = m.getCoefficient();
    ConstraintP b = dir * c.sgn() <= 0
                        ? d_partialModel.getLowerBoundConstraint(x)
                        : d_partialModel.getUpperBoundConstraint(x);
    if (b == nullptr) return;
    value = value + b->getValue() * c;
    explanations.push_back(
        Constraint::externalExplainByAssertions(nodeManager(), {b}));
  }
  slot.d_explanation = nodeManager()->mkAnd(explanations);
  slot.d_value = value;
}

void TheoryArithPrivate::keepBetterBound(int dir, BoundSlot& kept,
                                         const BoundSlot& candidate)
{
  if (dir == 0 || candidate.d_explanation.isNull()) return;
  if (kept.d_explanation.isNull()
      || (dir > 0 ? candidate.d_value < kept.d_value
                  : candidate.d_value > kept.d_value))
  {
    kept = candidate;
  }
}

std::pair<bool, Node> TheoryArithPrivate::entailmentCheck(TNode lit)
{
  static const inferbounds::Algorithms algorithms[] = {inferbounds::Lookup,
                                                       inferbounds::RowSum};
  EntailmentLiteral e;
  if (!decomposeLiteral(lit, e)) return {false, Node::null()};
  if (e.d_kind == kind::UNDEFINED_KIND) return {false, Node::null()};
  if (Polynomial(e.d_dp).isConstant())
  {
    Node r = rewrite(lit);
    return {r.isConst() && r.getConst<bool>(), r};
  }
  NodeManager* nm = nodeManager();
  int d = e.d_direction;
  int sl = e.d_lm.sgn(), sr = e.d_rm.sgn(), sd = e.d_dm.sgn();
  int t = (e.d_kind == kind::EQUAL || e.d_kind == kind::DISTINCT) ? -d : 0;
  BoundSlot lp1, rp1, dp1, lp2, rp2, dp2;
  for (inferbounds::Algorithms alg : algorithms)
  {
    auto search = [&](BoundSlot& kept, int dir, TNode term) {
      BoundSlot cand;
      if (alg == inferbounds::Lookup)
        entailmentBoundLookup(cand, dir, term);
      else
        entailmentRowSumBound(cand, dir, term);
      keepBetterBound(dir, kept, cand);
    };
    search(lp1, sl * d, e.d_lp);
    search(rp1, -sr * d, e.d_rp);
    search(lp2, sl * t, e.d_lp);
    search(rp2, -sr * t, e.d_rp);
    search(dp1, sd * d, e.d_dp);
    search(dp2, sd * t, e.d_dp);
    auto combine = [&](const BoundSlot& l, const BoundSlot& r, int dir,
                       BoundSlot& kept) {
      if (l.d_explanation.isNull() || r.d_explanation.isNull()) return;
      BoundSlot cand;
      cand.d_value = (l.d_value * e.d_lm - r.d_value * e.d_rm) / e.d_dm;
      cand.d_explanation =
          nm->mkNode(kind::AND, l.d_explanation, r.d_explanation);
      keepBetterBound(dir, kept, cand);
    };
    combine(lp1, rp1, d, dp1);
    if (t != 0) combine(lp2, rp2, t, dp2);

    bool has1 = !dp1.d_explanation.isNull();
    bool has2 = !dp2.d_explanation.isNull();
    DeltaRational w1 = dp1.d_value * e.d_dm;
    DeltaRational w2 = dp2.d_value * e.d_dm;
    const DeltaRational& s = e.d_separation;
    switch (e.d_kind)
    {
      case kind::LEQ:
        if (has1 && ((d > 0 && w1 <= s) || (d < 0 && s <= w1)))
        {
          return {true, dp1.d_explanation};
        }
        continue;
      case kind::EQUAL:
        if (has1 && has2 && w1 == w2 && w1 == s)
        {
          return {true, nm->mkNode(kind::AND, dp1.d_explanation,
                                   dp2.d_explanation)};
        }
        [[fallthrough]];
      case kind::DISTINCT:
        if (has1 && ((d > 0 && w1 < s) || (d < 0 && w1 > s)))
        {
          if (e.d_kind == kind::DISTINCT) return {true, dp1.d_explanation};
          return {false, Node::null()};
        }
        if (has2 && ((t > 0 && w2 < s) || (t < 0 && w2 > s)))
        {
          if (e.d_kind == kind::DISTINCT) return {true, dp2.d_explanation};
          return {false, Node::null()};
        }
        continue;
      default:
        Unreachable() << "TheoryArithPrivate::entailmentCheck: " << e.d_kind;
    }
  }
  return {false, Node::null()};
}

}  // namespace quzo::internal::theory::arith::linear
