/* The arithmetic rewriter: dispatch, atoms, sums and products. */
#include "theory/arith/arith_rewriter.h"

#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/arith/rewriter/ordering.h"
#include "theory/arith/rewriter/rewrite_atom.h"
#include "util/divisible.h"

namespace quzo::internal::theory::arith
{

using namespace rewriter;

namespace
{

RewriteResponse done(Node n)
{
  return RewriteResponse(RewriteStatus::DONE, n);
}

/** From this many summands on, sums are gathered by hashing and sorted once
 * (addTerms) instead of inserted one by one in order. */
constexpr size_t kBulkSumThreshold = 32;

/** Collects the leaves of n below the kinds k1 and k2 and TO_REAL, with an
 * explicit stack. */
void collectLeaves(TNode n, Kind k1, Kind k2, std::vector<Node>& leaves)
{
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    Kind k = cur.getKind();
    if (k == k1 || k == k2 || k == kind::TO_REAL)
    {
      for (size_t i = cur.getNumChildren(); i-- > 0;) stack.push_back(cur[i]);
    }
    else
    {
      leaves.push_back(cur);
    }
  }
}

}  // namespace

ArithRewriter::ArithRewriter(NodeManager* nm, OperatorElim* oe, bool expert)
    : TheoryRewriter(nm), d_opElim(oe), d_expertEnabled(expert)
{
  registerProofRewriteRule(ProofRewriteRule::ARITH_POW_ELIM,
                           TheoryRewriteCtx::PRE_DSL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_ARITH_STRING_PRED_ENTAIL,
                           TheoryRewriteCtx::DSL_SUBCALL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT,
                           TheoryRewriteCtx::DSL_SUBCALL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_ARITH_INT_GEQ_TIGHTEN,
                           TheoryRewriteCtx::DSL_SUBCALL);
}

RewriteResponse ArithRewriter::preRewrite(TNode n)
{
  return isAtom(n) ? preRewriteAtom(n) : preRewriteTerm(n);
}

RewriteResponse ArithRewriter::postRewrite(TNode n)
{
  return isAtom(n) ? postRewriteAtom(n) : postRewriteTerm(n);
}

RewriteResponse ArithRewriter::preRewriteTerm(TNode n)
{
  // Transcendental functions and pi are rewritten after their arguments.
  if (isConstant(n) || n.isVar() || isTranscendentalKind(n.getKind()))
  {
    return done(n);
  }
  switch (n.getKind())
  {
    case kind::ADD:
      return preRewriteAdd(n);
    case kind::SUB:
      return rewriteSub(n);
    case kind::NEG:
      return rewriteNeg(n, true);
    case kind::MULT:
    case kind::NONLINEAR_MULT:
      return preRewriteMult(n);
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
      return rewriteDivision(n, true);
    case kind::INTS_DIVISION:
    case kind::INTS_MODULUS:
      return rewriteIntDivMod(n);
    case kind::ABS:
      return rewriteAbs(n);
    case kind::REAL_ALGEBRAIC_NUMBER:
      return rewriteRealAlgebraicNumber(n);
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS_TOTAL:
    case kind::TO_REAL:
    case kind::TO_INTEGER:
    case kind::POW:
    case kind::POW2:
    case kind::IAND:
    case kind::INTS_ISPOW2:
    case kind::INTS_LOG2:
    // The root predicates of the coverings solver are left alone.
    case kind::INDEXED_ROOT_PREDICATE:
      return done(n);
    default:
      break;
  }
  Unhandled() << n.getKind();
}

RewriteResponse ArithRewriter::postRewriteTerm(TNode n)
{
  if (isConstant(n) || n.isVar()) return done(n);
  Kind k = n.getKind();
  if (isTranscendentalKind(k))
  {
    return k == kind::PI ? done(n) : postRewriteExpert(n);
  }
  switch (k)
  {
    case kind::ADD:
      return postRewriteAdd(n);
    case kind::SUB:
      return rewriteSub(n);
    case kind::NEG:
      return rewriteNeg(n, false);
    case kind::MULT:
    case kind::NONLINEAR_MULT:
      return postRewriteMult(n);
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
      return rewriteDivision(n, false);
    case kind::INTS_DIVISION:
    case kind::INTS_MODULUS:
      return rewriteIntDivMod(n);
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS_TOTAL:
      return rewriteIntDivModTotal(n);
    case kind::ABS:
      return rewriteAbs(n);
    case kind::TO_REAL:
      return rewriteToReal(n);
    case kind::TO_INTEGER:
      return rewriteIntegerOp(n);
    case kind::POW:
    {
      Node r = eliminatePow(nodeManager(), n);
      if (r.isNull()) return done(n);
      return RewriteResponse(RewriteStatus::AGAIN_FULL, r);
    }
    case kind::POW2:
    case kind::IAND:
      return postRewriteExpert(n);
    case kind::INTS_ISPOW2:
      return rewriteIsPow2(n);
    case kind::INTS_LOG2:
      return rewriteLog2(n);
    case kind::INDEXED_ROOT_PREDICATE:
      return done(n);
    case kind::REAL_ALGEBRAIC_NUMBER:
      return rewriteRealAlgebraicNumber(n);
    default:
      break;
  }
  Unreachable() << k;
}

RewriteResponse ArithRewriter::postRewriteExpert(TNode n)
{
  if (!d_expertEnabled) return done(n);
  Kind k = n.getKind();
  if (k == kind::POW2) return rewritePow2(n);
  if (k == kind::IAND) return rewriteIntAnd(n);
  AlwaysAssert(isTranscendentalKind(k) && k != kind::PI) << k;
  return rewriteTranscendental(n);
}

RewriteResponse ArithRewriter::rewriteRealAlgebraicNumber(TNode n)
{
  const RealAlgebraicNumber& r = algebraicValueOf(n);
  if (r.isRational()) return done(nodeManager()->mkRealAlgebraicNumber(r));
  return done(n);
}

/* ---- Atoms ---- */

RewriteResponse ArithRewriter::preRewriteAtom(TNode n)
{
  NodeManager* nm = nodeManager();
  Kind k = n.getKind();
  if (n.getNumChildren() == 2 && n[0] == n[1])
  {
    return done(nm->mkConst(*evaluateIdentical(k, n[0], n[1])));
  }
  switch (k)
  {
    case kind::DIVISIBLE:
      if (n.getOperator().getConst<Divisible>().d_divisor.isOne())
      {
        return done(nm->mkConst(true));
      }
      break;
    case kind::LT:
      return done(makeRelation(kind::GEQ, n[0], n[1], true));
    case kind::GT:
      return done(makeRelation(kind::LEQ, n[0], n[1], true));
    case kind::IS_INTEGER:
      if (n[0].getType().isInteger()) return done(nm->mkConst(true));
      break;
    default:
      break;
  }
  return done(n);
}

RewriteResponse ArithRewriter::postRewriteAtom(TNode n)
{
  NodeManager* nm = nodeManager();
  Kind k = n.getKind();
  if (k == kind::IS_INTEGER) return rewriteIntegerOp(n);
  if (k == kind::DIVISIBLE)
  {
    const Integer& d = n.getOperator().getConst<Divisible>().d_divisor;
    TNode t = n[0];
    // The term manager refuses a zero divisor; an internal one is left.
    if (d.isZero()) return done(n);
    if (isConstant(t))
    {
      Rational quot = t.getConst<Rational>() / Rational(d);
      return done(nm->mkConst(quot.isIntegral()));
    }
    if (d.isOne()) return done(nm->mkConst(true));
    Node mod =
        nm->mkNode(kind::INTS_MODULUS_TOTAL, {t, nm->mkConstInt(Rational(d))});
    // Fully again: the modulus is a new term whose own rewrite (of a
    // modulus as its dividend, say) must not be skipped.
    return RewriteResponse(
        RewriteStatus::AGAIN_FULL,
        nm->mkNode(kind::EQUAL, {mod, nm->mkConstInt(Rational(0))}));
  }
  TNode l = stripToReal(n[0]);
  TNode r = stripToReal(n[1]);
  if (std::optional<bool> v = evaluateIdentical(k, l, r))
  {
    return done(nm->mkConst(*v));
  }
  if (std::optional<bool> v = evaluateConstants(k, l, r))
  {
    return done(nm->mkConst(*v));
  }
  ProductSum sum;
  bool swap = k == kind::LT || k == kind::LEQ;
  if (swap) k = k == kind::LT ? kind::GT : kind::GEQ;
  if (l.getNumChildren() + r.getNumChildren() > kBulkSumThreshold)
  {
    addTerms(sum, {l}, swap);
    addTerms(sum, {r}, !swap);
  }
  else
  {
    addTerm(sum, l, swap);
    addTerm(sum, r, !swap);
  }
  if (hasIntegerLeaves(sum))
  {
    if (k == kind::EQUAL) return done(makeIntegerEquality(nm, std::move(sum)));
    return done(makeIntegerInequality(nm, std::move(sum), k));
  }
  if (k == kind::EQUAL) return done(makeRealEquality(nm, std::move(sum)));
  return done(makeRealInequality(nm, std::move(sum), k));
}

/* ---- Sums and products ---- */

RewriteResponse ArithRewriter::preRewriteAdd(TNode n)
{
  return done(expr::flattenNary(nodeManager(), n));
}

RewriteResponse ArithRewriter::postRewriteAdd(TNode n)
{
  std::vector<Node> leaves;
  collectLeaves(n, kind::ADD, kind::ADD, leaves);
  ProductSum sum;
  if (leaves.size() > kBulkSumThreshold)
  {
    addTerms(sum, leaves);
  }
  else
  {
    for (const Node& l : leaves) addTerm(sum, l);
  }
  return done(makeRealFor(n.getType(), sumToNode(nodeManager(), sum)));
}

RewriteResponse ArithRewriter::rewriteSub(TNode n)
{
  NodeManager* nm = nodeManager();
  if (n[0] == n[1])
  {
    return done(NodeManager::mkConstRealOrInt(n.getType(), Rational(0)));
  }
  Node m = NodeManager::mkConstRealOrInt(n[1].getType(), Rational(-1));
  Node sum = nm->mkNode(kind::ADD, {n[0], nm->mkNode(kind::MULT, {m, n[1]})});
  return RewriteResponse(RewriteStatus::AGAIN_FULL, sum);
}

RewriteResponse ArithRewriter::rewriteNeg(TNode n, bool pre)
{
  NodeManager* nm = nodeManager();
  TNode x = n[0];
  if (isConstant(x))
  {
    return done(
        NodeManager::mkConstRealOrInt(n.getType(), -x.getConst<Rational>()));
  }
  if (x.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
  {
    return done(nm->mkRealAlgebraicNumber(-algebraicValueOf(x)));
  }
  Node m = nm->mkNode(kind::MULT, {nm->mkConstInt(Rational(-1)), x});
  return RewriteResponse(pre ? RewriteStatus::DONE : RewriteStatus::AGAIN, m);
}

RewriteResponse ArithRewriter::preRewriteMult(TNode n)
{
  for (TNode c : n)
  {
    if (isConstant(c) && c.getConst<Rational>().isZero())
    {
      return done(makeRealFor(n.getType(), c));
    }
  }
  return done(n);
}

RewriteResponse ArithRewriter::postRewriteMult(TNode n)
{
  NodeManager* nm = nodeManager();
  TypeNode tn = n.getType();
  std::vector<Node> leaves;
  collectLeaves(n, kind::MULT, kind::NONLINEAR_MULT, leaves);
  for (const Node& l : leaves)
  {
    if (isConstant(l) && l.getConst<Rational>().isZero())
    {
      return done(makeRealFor(tn, l));
    }
  }
  for (const Node& l : leaves)
  {
    if (l.getKind() == kind::ADD)
    {
      return done(makeRealFor(tn, expandProduct(nm, leaves)));
    }
  }
  RealAlgebraicNumber coefficient(1);
  std::vector<Node> factors;
  for (const Node& l : leaves)
  {
    if (isConstant(l))
    {
      coefficient *= RealAlgebraicNumber(l.getConst<Rational>());
    }
    else if (l.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
    {
      coefficient *= algebraicValueOf(l);
    }
    else
    {
      factors.push_back(l);
    }
  }
  return done(
      makeRealFor(tn, scaleFactors(nm, coefficient, std::move(factors))));
}

}  // namespace quzo::internal::theory::arith
