/* The arithmetic rewriter: division, integer division and modulus,
 * conversions, absolute value, powers, bit operations and transcendental
 * functions. */
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/arith/rewriter/ordering.h"
#include "util/iand.h"

namespace quzo::internal::theory::arith
{

using namespace rewriter;

namespace
{

RewriteResponse done(Node n)
{
  return RewriteResponse(RewriteStatus::DONE, n);
}
RewriteResponse again(Node n)
{
  return RewriteResponse(RewriteStatus::AGAIN, n);
}
RewriteResponse againFull(Node n)
{
  return RewriteResponse(RewriteStatus::AGAIN_FULL, n);
}

/** The largest width k for which (iand_k x y) is simplified with 2^k. */
constexpr uint32_t kMaxIntAndModulusBits = 1 << 16;

/** The total form of a partial integer division or modulus. */
Kind totalKind(Kind k)
{
  return k == kind::INTS_DIVISION ? kind::INTS_DIVISION_TOTAL
                                  : kind::INTS_MODULUS_TOTAL;
}

/**
 * The integer term of a summand of a normal-form sum whose value is always
 * integral (an integer constant, an integer term, an integer multiple of
 * one), or null when it is not.
 */
Node integerPartOf(NodeManager* nm, TNode c)
{
  if (c.isConst())
  {
    const Rational& v = c.getConst<Rational>();
    return v.isIntegral() ? nm->mkConstInt(v) : Node::null();
  }
  if (c.getType().isInteger()) return c;
  if (c.getKind() == kind::TO_REAL) return c[0];
  if (c.getKind() == kind::MULT && c.getNumChildren() == 2 && c[0].isConst())
  {
    Node k = integerPartOf(nm, c[0]);
    Node t = integerPartOf(nm, c[1]);
    if (!k.isNull() && !t.isNull()) return nm->mkNode(kind::MULT, {k, t});
  }
  return Node::null();
}

}  // namespace

/* ---- Division ---- */

RewriteResponse ArithRewriter::rewriteDivision(TNode n, bool pre)
{
  NodeManager* nm = nodeManager();
  TNode l = stripToReal(n[0]);
  TNode r = stripToReal(n[1]);
  auto times = [&](Node w)
  {
    Node prod = makeReal(nm->mkNode(kind::MULT, {l, w}));
    return RewriteResponse(
        pre ? RewriteStatus::DONE : RewriteStatus::AGAIN_FULL, prod);
  };
  if (isConstant(r))
  {
    const Rational& v = r.getConst<Rational>();
    if (!v.isZero())
    {
      if (isConstant(l))
      {
        return done(nm->mkConstReal(l.getConst<Rational>() / v));
      }
      if (l.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
      {
        return done(makeReal(nm->mkRealAlgebraicNumber(
            algebraicValueOf(l) / RealAlgebraicNumber(v))));
      }
      return times(nm->mkConstReal(v.inverse()));
    }
    if (n.getKind() == kind::DIVISION_TOTAL)
    {
      return done(nm->mkConstReal(Rational(0)));
    }
    return done(nm->mkNode(kind::DIVISION, {l, r}));
  }
  if (r.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
  {
    const RealAlgebraicNumber& a = algebraicValueOf(r);
    if (isConstant(l) || l.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
    {
      RealAlgebraicNumber lv = isConstant(l)
                                   ? RealAlgebraicNumber(l.getConst<Rational>())
                                   : algebraicValueOf(l);
      return done(makeReal(nm->mkRealAlgebraicNumber(lv / a)));
    }
    return times(nm->mkRealAlgebraicNumber(a.inverse()));
  }
  if (l == n[0] && r == n[1]) return done(n);
  return againFull(nm->mkNode(n.getKind(), {l, r}));
}

RewriteResponse ArithRewriter::rewriteIntDivMod(TNode n)
{
  if (isConstant(n[1]) && !n[1].getConst<Rational>().isZero())
  {
    return againFull(
        nodeManager()->mkNode(totalKind(n.getKind()), {n[0], n[1]}));
  }
  return done(n);
}

RewriteResponse ArithRewriter::rewriteIntDivModTotal(TNode n)
{
  NodeManager* nm = nodeManager();
  bool isDiv = n.getKind() == kind::INTS_DIVISION_TOTAL;
  TNode x = n[0];
  TNode c = n[1];
  if (isConstant(c))
  {
    const Rational& cv = c.getConst<Rational>();
    if (cv.isZero())
    {
      return againFull(isDiv ? nm->mkConstInt(Rational(0)) : Node(x));
    }
    if (cv.isOne())
    {
      return againFull(isDiv ? Node(x) : nm->mkConstInt(Rational(0)));
    }
    if (cv.sgn() < 0)
    {
      Node k = nm->mkConstInt(-cv);
      if (isDiv)
      {
        return againFull(nm->mkNode(
            kind::NEG, {nm->mkNode(kind::INTS_DIVISION_TOTAL, {x, k})}));
      }
      return againFull(nm->mkNode(kind::INTS_MODULUS_TOTAL, {x, k}));
    }
    if (isConstant(x))
    {
      Integer xi = x.getConst<Rational>().getNumerator();
      Integer ci = cv.getNumerator();
      Integer res = isDiv ? xi.euclidianDivideQuotient(ci)
                          : xi.euclidianDivideRemainder(ci);
      return againFull(nm->mkConstInt(Rational(res)));
    }
  }
  auto isModBySame = [&](TNode t)
  { return t.getKind() == kind::INTS_MODULUS_TOTAL && t[1] == c; };
  if (!isDiv)
  {
    if (isModBySame(x)) return againFull(x);
    Kind xk = x.getKind();
    if (xk == kind::ADD || xk == kind::MULT || xk == kind::NONLINEAR_MULT)
    {
      std::vector<Node> children;
      bool changed = false;
      for (TNode child : x)
      {
        if (isModBySame(child))
        {
          children.push_back(child[0]);
          changed = true;
        }
        else
        {
          children.push_back(child);
        }
      }
      if (changed)
      {
        Node x2 = nm->mkNode(xk, children);
        return againFull(nm->mkNode(kind::INTS_MODULUS_TOTAL, {x2, c}));
      }
    }
  }
  else if (isModBySame(x))
  {
    return againFull(nm->mkConstInt(Rational(0)));
  }
  return done(n);
}

/* ---- Conversions and absolute value ---- */

RewriteResponse ArithRewriter::rewriteToReal(TNode n)
{
  TNode x = n[0];
  if (!x.getType().isInteger()) return done(x);
  if (isConstant(x))
  {
    return done(nodeManager()->mkConstReal(x.getConst<Rational>()));
  }
  return done(n);
}

RewriteResponse ArithRewriter::rewriteIntegerOp(TNode n)
{
  NodeManager* nm = nodeManager();
  bool isPred = n.getKind() == kind::IS_INTEGER;
  TNode x = n[0];
  if (isConstant(x))
  {
    const Rational& v = x.getConst<Rational>();
    if (isPred) return againFull(nm->mkConst(v.isIntegral()));
    return againFull(nm->mkConstInt(Rational(v.floor())));
  }
  if (x.getType().isInteger())
  {
    return againFull(isPred ? nm->mkConst(true) : Node(x));
  }
  if (x.getKind() == kind::TO_REAL)
  {
    return againFull(nm->mkNode(n.getKind(), {x[0]}));
  }
  // The integral part of a sum moves out: to_int(s + i) = to_int(s) + i and
  // is_int(s + i) = is_int(s) for an integer-valued i. Keeping it inside
  // hides the integrality from the reductions, which then give two integer
  // skolems only a strict gap apart that branching never closes.
  if (x.getKind() == kind::ADD)
  {
    std::vector<Node> rest;
    std::vector<Node> integral;
    for (TNode c : x)
    {
      Node i = integerPartOf(nm, c);
      if (i.isNull() && c.isConst())
      {
        // 7/2 is 3 + 1/2: the floor is the integral part.
        const Rational& v = c.getConst<Rational>();
        Rational fl(v.floor());
        if (!fl.isZero())
        {
          integral.push_back(nm->mkConstInt(fl));
          rest.push_back(nm->mkConstReal(v - fl));
          continue;
        }
      }
      if (i.isNull())
      {
        rest.push_back(c);
      }
      else
      {
        integral.push_back(i);
      }
    }
    if (!integral.empty())
    {
      Node s = rest.empty()        ? nm->mkConstReal(Rational(0))
               : rest.size() == 1 ? rest[0]
                                  : nm->mkNode(kind::ADD, rest);
      Node r = nm->mkNode(n.getKind(), {s});
      if (!isPred)
      {
        integral.push_back(r);
        r = nm->mkNode(kind::ADD, integral);
      }
      return againFull(r);
    }
  }
  // Negation and absolute value keep integrality both ways.
  if (isPred && (x.getKind() == kind::ABS || x.getKind() == kind::NEG))
  {
    return againFull(nm->mkNode(kind::IS_INTEGER, {x[0]}));
  }
  if (isPred && x.getKind() == kind::MULT && x.getNumChildren() == 2
      && isConstant(x[0]) && x[0].getConst<Rational>().abs().isOne())
  {
    return againFull(nm->mkNode(kind::IS_INTEGER, {x[1]}));
  }
  if (x.getKind() == kind::PI && d_expertEnabled)
  {
    return againFull(isPred ? nm->mkConst(false) : nm->mkConstInt(Rational(3)));
  }
  return done(n);
}

RewriteResponse ArithRewriter::rewriteAbs(TNode n)
{
  TNode x = n[0];
  if (isConstant(x))
  {
    const Rational& v = x.getConst<Rational>();
    if (v.sgn() < 0)
    {
      return done(NodeManager::mkConstRealOrInt(x.getType(), -v));
    }
    return done(x);
  }
  if (x.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
  {
    const RealAlgebraicNumber& a = algebraicValueOf(x);
    if (a.sgn() >= 0) return done(x);
    return done(nodeManager()->mkRealAlgebraicNumber(-a));
  }
  return done(n);
}

/* ---- Powers and bit operations ---- */

Node ArithRewriter::eliminatePow(NodeManager* nm, TNode n)
{
  TNode b = n[0];
  TNode e = n[1];
  if (!isConstant(e)) return Node::null();
  const Rational& ev = e.getConst<Rational>();
  if (!ev.isIntegral() || ev.sgn() < 0) return Node::null();
  TypeNode tn = n.getType();
  if (ev.isZero()) return NodeManager::mkConstRealOrInt(tn, Rational(1));
  if (isConstant(b))
  {
    // A constant base is folded at once when the power is not too large.
    const Rational& bv = b.getConst<Rational>();
    Integer ei = ev.getNumerator();
    if (bv.isZero() || bv.isOne())
    {
      return NodeManager::mkConstRealOrInt(tn, bv);
    }
    if (bv.isNegativeOne())
    {
      Rational r(ei.modByPow2(1).isZero() ? 1 : -1);
      return NodeManager::mkConstRealOrInt(tn, r);
    }
    uint64_t bits = bv.getNumeratorLength() + bv.getDenominatorLength();
    if (!ei.fitsUnsigned64() || ei.getUnsigned64() > kMaxPowConstantBits / bits)
    {
      return Node::null();
    }
    uint32_t k = static_cast<uint32_t>(ei.getUnsigned64());
    Rational r(bv.getNumerator().pow(k), bv.getDenominator().pow(k));
    return NodeManager::mkConstRealOrInt(tn, r);
  }
  if (ev > Rational(kMaxPowExpansion)) return Node::null();
  uint32_t k = ev.getNumerator().getUnsignedInt();
  if (k == 1) return makeRealFor(tn, b);
  std::vector<Node> factors(k, b);
  return makeRealFor(tn, nm->mkNode(kind::MULT, factors));
}

RewriteResponse ArithRewriter::rewritePow2(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode x = n[0];
  if (!isConstant(x)) return done(n);
  if (x.getConst<Rational>().sgn() < 0)
    return done(nm->mkConstInt(Rational(0)));
  return again(nm->mkNode(kind::POW, {nm->mkConstInt(Rational(2)), x}));
}

RewriteResponse ArithRewriter::rewriteIsPow2(TNode n)
{
  TNode x = n[0];
  if (!isConstant(x) || !x.getConst<Rational>().isIntegral()) return done(n);
  Integer v = x.getConst<Rational>().getNumerator();
  bool pow2 = v.sgn() > 0 && v.bitwiseAnd(v - Integer(1)).isZero();
  return done(nodeManager()->mkConst(pow2));
}

RewriteResponse ArithRewriter::rewriteLog2(TNode n)
{
  TNode x = n[0];
  if (!isConstant(x) || !x.getConst<Rational>().isIntegral()) return done(n);
  Integer v = x.getConst<Rational>().getNumerator();
  if (v.sgn() < 0) return done(nodeManager()->mkConstInt(Rational(0)));
  // The number of bits of v less one; 0 has one bit.
  return done(nodeManager()->mkConstInt(
      Rational(static_cast<int64_t>(v.length()) - 1)));
}

RewriteResponse ArithRewriter::rewriteIntAnd(TNode n)
{
  NodeManager* nm = nodeManager();
  uint32_t k = n.getOperator().getConst<IntAnd>().d_size;
  TNode x = n[0];
  TNode y = n[1];
  if (isConstant(x) && isConstant(y))
  {
    // The value of bv2nat(bvand(int2bv_k x, int2bv_k y)), computed here:
    // the bit-vector rewriter that would fold that term is not built.
    Integer xv = x.getConst<Rational>().getNumerator().modByPow2(k);
    Integer yv = y.getConst<Rational>().getNumerator().modByPow2(k);
    return done(nm->mkConstInt(Rational(xv.bitwiseAnd(yv))));
  }
  if (x.getId() > y.getId())
  {
    return again(nm->mkNode(n.getOperator(), {y, x}));
  }
  // The rules below need the constant 2^k; an input width must not make
  // the rewriter build a number of millions of bits.
  if (k > kMaxIntAndModulusBits) return done(n);
  Integer m = Integer(1).timesPow2(k);
  Node mNode = nm->mkConstInt(Rational(m));
  if (x == y) return again(nm->mkNode(kind::INTS_MODULUS, {x, mNode}));
  for (int i = 0; i < 2; ++i)
  {
    TNode c = n[i];
    if (!isConstant(c)) continue;
    const Rational& v = c.getConst<Rational>();
    if (v.isZero()) return done(c);
    if (v == Rational(m - Integer(1)))
    {
      return again(nm->mkNode(kind::INTS_MODULUS, {n[1 - i], mNode}));
    }
  }
  return done(n);
}

/* ---- Transcendental functions ---- */

RewriteResponse ArithRewriter::rewriteTranscendental(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode x = n[0];
  Node pi = nm->mkNullaryOperator(nm->realType(), kind::PI);
  Node half = nm->mkConstReal(Rational(Integer(1), Integer(2)));
  auto sine = [&](Node t) { return nm->mkNode(kind::SINE, {t}); };
  auto cosine = [&](Node t) { return nm->mkNode(kind::COSINE, {t}); };
  auto negSine = [&](Node t) { return nm->mkNode(kind::NEG, {sine(t)}); };
  switch (n.getKind())
  {
    case kind::EXPONENTIAL:
    {
      if (isConstant(x))
      {
        if (x.getConst<Rational>().isZero())
        {
          return done(nm->mkConstReal(Rational(1)));
        }
        return done(n);
      }
      if (x.getKind() == kind::ADD)
      {
        std::vector<Node> factors;
        for (TNode c : x)
        {
          factors.push_back(nm->mkNode(kind::EXPONENTIAL, {makeReal(c)}));
        }
        return againFull(nm->mkNode(kind::MULT, factors));
      }
      return done(n);
    }
    case kind::SINE:
    {
      if (isConstant(x))
      {
        const Rational& v = x.getConst<Rational>();
        if (v.sgn() < 0) return againFull(negSine(nm->mkConstReal(-v)));
        if (v.isZero()) return done(nm->mkConstReal(Rational(0)));
        return done(n);
      }
      if ((x.getKind() == kind::MULT || x.getKind() == kind::NONLINEAR_MULT) &&
          isConstant(x[0]) && x[0].getConst<Rational>().sgn() < 0)
      {
        std::vector<Node> children(x.begin(), x.end());
        children[0] = nm->mkConstReal(-x[0].getConst<Rational>());
        return againFull(negSine(nm->mkNode(x.getKind(), children)));
      }
      // Multiples of pi in the argument.
      ProductSum sum;
      addTerm(sum, x);
      auto it = sum.find(pi);
      if (it == sum.end()) return done(n);
      Rational c = it->second.toRational();
      sum.erase(it);
      Node rest = sum.empty() ? Node::null() : sumToNode(nm, sum);
      Rational ac = c.abs();
      if (ac > Rational(1))
      {
        Integer k = ((ac + Rational(1)) / Rational(2)).floor();
        Rational twoK(k * Integer(2));
        Rational d = c.sgn() > 0 ? c - twoK : c + twoK;
        Node t = nm->mkNode(kind::MULT, {nm->mkConstReal(d), pi});
        if (!rest.isNull()) t = nm->mkNode(kind::ADD, {t, rest});
        return againFull(sine(makeReal(t)));
      }
      if (ac.isOne())
      {
        if (rest.isNull()) return done(nm->mkConstReal(Rational(0)));
        return againFull(negSine(makeReal(rest)));
      }
      if (rest.isNull())
      {
        Integer den = c.getDenominator();
        Integer num = c.getNumerator().abs();
        if (den == Integer(2))
        {
          return done(nm->mkConstReal(Rational(c.sgn())));
        }
        if (den == Integer(6) && (num.isOne() || num == Integer(5)))
        {
          return done(nm->mkConstReal(Rational(Integer(c.sgn()), Integer(2))));
        }
      }
      return done(n);
    }
    case kind::COSINE:
      return againFull(
          sine(nm->mkNode(kind::SUB, {nm->mkNode(kind::MULT, {half, pi}), x})));
    case kind::TANGENT:
      return againFull(nm->mkNode(kind::DIVISION, {sine(x), cosine(x)}));
    case kind::COSECANT:
      return againFull(
          nm->mkNode(kind::DIVISION, {nm->mkConstReal(Rational(1)), sine(x)}));
    case kind::SECANT:
      return againFull(nm->mkNode(kind::DIVISION,
                                  {nm->mkConstReal(Rational(1)), cosine(x)}));
    case kind::COTANGENT:
      return againFull(nm->mkNode(kind::DIVISION, {cosine(x), sine(x)}));
    default:
      return done(n);
  }
}

}  // namespace quzo::internal::theory::arith
