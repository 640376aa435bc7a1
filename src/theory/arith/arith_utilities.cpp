/* Arithmetic term utilities. */
#include "theory/arith/arith_utilities.h"

#include <array>

#include "expr/node_manager.h"
#include "support/check.h"
#include "support/exception.h"
#include "util/bitvector.h"

namespace quzo::internal::theory::arith
{

namespace
{

NodeManager* nm()
{
  return NodeManager::currentNodeManager();
}

/** Position of a relation kind in the tables below, or -1. */
int relationIndex(Kind k)
{
  switch (k)
  {
    case kind::EQUAL:
      return 0;
    case kind::LT:
      return 1;
    case kind::LEQ:
      return 2;
    case kind::GT:
      return 3;
    case kind::GEQ:
      return 4;
    default:
      return -1;
  }
}

using RelationTable = std::array<std::array<Kind, 5>, 5>;

constexpr Kind U = kind::UNDEFINED_KIND;
constexpr Kind E = kind::EQUAL;
constexpr Kind L = kind::LT;
constexpr Kind LE = kind::LEQ;
constexpr Kind G = kind::GT;
constexpr Kind GE = kind::GEQ;

/** Rows and columns in the order EQUAL, LT, LEQ, GT, GEQ. */
constexpr RelationTable kConjoin = {{
    {E, U, E, U, E},
    {U, L, L, U, U},
    {E, L, LE, U, E},
    {U, U, U, G, G},
    {E, U, E, G, GE},
}};
constexpr RelationTable kChain = {{
    {E, L, LE, G, GE},
    {L, L, L, U, U},
    {LE, L, LE, U, U},
    {G, U, U, G, G},
    {GE, U, U, G, GE},
}};

Kind lookupRelation(const RelationTable& t, Kind k1, Kind k2)
{
  if (k1 == k2) return k1;
  int i = relationIndex(k1);
  int j = relationIndex(k2);
  if (i < 0 || j < 0) return kind::UNDEFINED_KIND;
  return t[i][j];
}

}  // namespace

Node mkZero(const TypeNode& tn)
{
  return NodeManager::mkConstRealOrInt(tn, Rational(0));
}

Node mkOne(const TypeNode& tn, bool neg)
{
  return NodeManager::mkConstRealOrInt(tn, Rational(neg ? -1 : 1));
}

bool isZero(TNode n)
{
  Kind k = n.getKind();
  return (k == kind::CONST_RATIONAL || k == kind::CONST_INTEGER) &&
         n.getConst<Rational>().isZero();
}

bool isTranscendentalKind(Kind k)
{
  switch (k)
  {
    case kind::EXPONENTIAL:
    case kind::SINE:
    case kind::COSINE:
    case kind::TANGENT:
    case kind::COSECANT:
    case kind::SECANT:
    case kind::COTANGENT:
    case kind::ARCSINE:
    case kind::ARCCOSINE:
    case kind::ARCTANGENT:
    case kind::ARCCOSECANT:
    case kind::ARCSECANT:
    case kind::ARCCOTANGENT:
    case kind::SQRT:
    case kind::PI:
      return true;
    default:
      return false;
  }
}

Kind conjoinRelationKinds(Kind k1, Kind k2)
{
  return lookupRelation(kConjoin, k1, k2);
}

Kind chainRelationKinds(Kind k1, Kind k2)
{
  return lookupRelation(kChain, k1, k2);
}

Kind reverseRelationKind(Kind k)
{
  switch (k)
  {
    case kind::LT:
      return kind::GT;
    case kind::LEQ:
      return kind::GEQ;
    case kind::GT:
      return kind::LT;
    case kind::GEQ:
      return kind::LEQ;
    case kind::EQUAL:
    case kind::DISTINCT:
      return k;
    default:
      break;
  }
  Unreachable();
}

bool evaluateConstantPredicate(Kind k, const Rational& a, const Rational& b)
{
  switch (k)
  {
    case kind::EQUAL:
      return a == b;
    case kind::LT:
      return a < b;
    case kind::LEQ:
      return a <= b;
    case kind::GT:
      return a > b;
    case kind::GEQ:
      return a >= b;
    default:
      break;
  }
  Unreachable();
}

Node mkInRange(Node l, Node t, Node u)
{
  NodeManager* m = nm();
  return m->mkNode(
      kind::AND, {m->mkNode(kind::GEQ, {t, l}), m->mkNode(kind::LEQ, {t, u})});
}

Rational smallestIntAbove(const Rational& x)
{
  return Rational(x.floor() + Integer(1));
}

Rational largestIntBelow(const Rational& x)
{
  return Rational(x.ceiling() - Integer(1));
}

Node negateProofLiteral(TNode n)
{
  NodeManager* m = nm();
  switch (n.getKind())
  {
    case kind::LT:
      return m->mkNode(kind::GEQ, {n[0], n[1]});
    case kind::LEQ:
      return m->mkNode(kind::GT, {n[0], n[1]});
    case kind::GT:
      return m->mkNode(kind::LEQ, {n[0], n[1]});
    case kind::GEQ:
      return m->mkNode(kind::LT, {n[0], n[1]});
    case kind::NOT:
      return n[0];
    case kind::EQUAL:
      return n.notNode();
    default:
      break;
  }
  Unhandled() << n;
}

Node castToReal(NodeManager* m, TNode n)
{
  if (n.isConst()) return m->mkConstReal(n.getConst<Rational>());
  return m->mkNode(kind::TO_REAL, {n});
}

Node multiplyConstants(TNode a, TNode b)
{
  Rational v = a.getConst<Rational>() * b.getConst<Rational>();
  TypeNode t = a.getType().isInteger() ? b.getType() : a.getType();
  return NodeManager::mkConstRealOrInt(t, v);
}

Node mkEquality(Node a, Node b)
{
  NodeManager* m = nm();
  if (a.getType() == b.getType()) return m->mkNode(kind::EQUAL, {a, b});
  Node diff = m->mkNode(kind::SUB, {a, b});
  return m->mkNode(kind::EQUAL, {diff, mkZero(diff.getType())});
}

std::pair<Node, Node> mkSameType(Node a, Node b)
{
  TypeNode ta = a.getType();
  TypeNode tb = b.getType();
  if (ta == tb) return {a, b};
  NodeManager* m = nm();
  if (ta.isInteger() && tb.isReal())
  {
    return {m->mkNode(kind::TO_REAL, {a}), b};
  }
  return {a, m->mkNode(kind::TO_REAL, {b})};
}

Node approximateConstant(Node c, bool towardsZero, uint32_t p)
{
  if (c.getKind() != kind::CONST_RATIONAL && c.getKind() != kind::CONST_INTEGER)
  {
    return Node::null();
  }
  if (p > 9)
  {
    throw Exception(
        "approximateConstant: the precision must be at most 9 decimal "
        "digits");
  }
  uint32_t P = 1;
  for (uint32_t i = 0; i < p; ++i) P *= 10;
  const Rational& v = c.getConst<Rational>();
  if (v.getDenominator() < Integer(P)) return c;
  // |v| = s * scale with s in [0, 1).
  Rational s = v.abs();
  Rational scale(1);
  while (s >= Rational(1))
  {
    s /= Rational(10);
    scale *= Rational(10);
  }
  Rational eps = Rational(Integer(1), Integer(P));
  uint32_t lo = 0;
  uint32_t hi = P;
  while (true)
  {
    // lo + hi <= 2 * 10^9 fits in 32 bits.
    uint32_t mid = (lo + hi) / 2;
    Rational q = Rational(Integer(mid), Integer(P));
    Rational d = s - q;
    if (eps < d.abs())
    {
      if (d.sgn() < 0)
      {
        hi = mid;
      }
      else
      {
        lo = mid;
      }
      continue;
    }
    if (!towardsZero && d.sgn() > 0)
    {
      q = Rational(Integer(mid + 1), Integer(P));
    }
    else if (towardsZero && d.sgn() < 0)
    {
      q = Rational(Integer(mid - 1), Integer(P));
    }
    Rational r = q * scale;
    if (v.sgn() <= 0) r = -r;
    return nm()->mkConstReal(r);
  }
}

Node reduceIntToBitVector(NodeManager* m, TNode n)
{
  uint32_t k = n.getOperator().getConst<IntToBitVector>().d_size;
  AlwaysAssert(k > 0) << "int2bv of width 0";
  Node x = n[0];
  Node one = m->mkConst(BitVector(1, 1u));
  Node zero = m->mkConst(BitVector(1, 0u));
  std::vector<Node> bits;
  Integer mod(2);
  while (bits.size() < k)
  {
    Node modTerm =
        m->mkNode(kind::INTS_MODULUS_TOTAL, {x, m->mkConstInt(Rational(mod))});
    Node half = m->mkConstInt(Rational(mod.divByPow2(1)));
    bits.push_back(m->mkNode(
        kind::ITE, {m->mkNode(kind::GEQ, {modTerm, half}), one, zero}));
    mod *= Integer(2);
  }
  if (bits.size() == 1) return bits[0];
  std::vector<Node> rev(bits.rbegin(), bits.rend());
  return m->mkNode(kind::BITVECTOR_CONCAT, rev);
}

Node reduceBitVectorToNat(NodeManager* m, TNode n)
{
  Node x = n[0];
  uint32_t k = x.getType().getBitVectorSize();
  Node one = m->mkConst(BitVector(1, 1u));
  Node zero = m->mkConstInt(Rational(0));
  std::vector<Node> terms;
  for (uint32_t i = 0; i < k; ++i)
  {
    Node ext = m->mkNode(m->mkConst(BitVectorExtract(i, i)), {x});
    Node val = m->mkConstInt(Rational(Integer(1).timesPow2(i)));
    terms.push_back(
        m->mkNode(kind::ITE, {m->mkNode(kind::EQUAL, {ext, one}), val, zero}));
  }
  if (terms.size() == 1) return terms[0];
  return m->mkNode(kind::ADD, terms);
}

}  // namespace quzo::internal::theory::arith
