/* The arithmetic rewriter: definition expansion, the rule-directed rewrites
 * of proof reconstruction, and inequalities over one bit-vector-to-natural
 * term as bit-vector comparisons. */
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/arith/rewriter/rewrite_atom.h"
#include "util/bitvector.h"

namespace quzo::internal::theory::arith
{

using namespace rewriter;

Node ArithRewriter::expandDefinition(Node n)
{
  AlwaysAssert(d_opElim != nullptr)
      << "definition expansion needs the arithmetic operator eliminator";
  std::vector<SkolemLemma> lemmas;
  TrustNode tn = d_opElim->reduce(n, lemmas, true);
  if (tn.isNull()) return Node::null();
  return tn.getNode();
}

Node ArithRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  switch (id)
  {
    case ProofRewriteRule::MACRO_ARITH_INT_EQ_CONFLICT:
      return rewriteIntEqConflict(n);
    case ProofRewriteRule::MACRO_ARITH_INT_GEQ_TIGHTEN:
      return rewriteIntGeqTighten(n);
    case ProofRewriteRule::ARITH_POW_ELIM:
      if (n.getKind() != kind::POW) return Node::null();
      return eliminatePow(nodeManager(), n);
    // The rules over string lengths need the arithmetic entailment of the
    // strings theory, which is not built: they never apply.
    case ProofRewriteRule::MACRO_ARITH_STRING_PRED_ENTAIL:
    case ProofRewriteRule::ARITH_STRING_PRED_ENTAIL:
    case ProofRewriteRule::ARITH_STRING_PRED_SAFE_APPROX:
    default:
      return Node::null();
  }
}

Node ArithRewriter::rewriteIntEqConflict(TNode n)
{
  if (n.getKind() != kind::EQUAL || n[0] == n[1]) return Node::null();
  ProductSum sum;
  addTerm(sum, stripToReal(n[0]));
  addTerm(sum, stripToReal(n[1]), true);
  if (!hasIntegerLeaves(sum)) return Node::null();
  scaleToCoprimeIntegers(sum, false);
  RealAlgebraicNumber c = takeConstant(sum);
  if (c.toRational().isIntegral()) return Node::null();
  return nodeManager()->mkConst(false);
}

Node ArithRewriter::rewriteIntGeqTighten(TNode n)
{
  if (n.getKind() != kind::GEQ || n[0] == n[1]) return Node::null();
  NodeManager* nm = nodeManager();
  ProductSum sum;
  addTerm(sum, stripToReal(n[0]));
  addTerm(sum, stripToReal(n[1]), true);
  if (!hasIntegerLeaves(sum)) return Node::null();
  bool negated = scaleToCoprimeIntegers(sum, true);
  Rational c = takeConstant(sum).toRational();
  if (c.isIntegral()) return Node::null();
  Node k = nm->mkConstInt(Rational((-c).ceiling()));
  Node geq = nm->mkNode(kind::GEQ, {sumToNode(nm, sum), k});
  return negated ? geq.notNode() : geq;
}

Node ArithRewriter::rewriteIneqToBv(TNode atom)
{
  ProductSum sum;
  addTerm(sum, stripToReal(atom[0]));
  addTerm(sum, stripToReal(atom[1]), true);
  return rewriteIneqToBvWithSum(kind::GEQ, sum, atom);
}

Node ArithRewriter::rewriteIneqToBvWithSum(Kind k, const ProductSum& sum,
                                           TNode atom)
{
  NodeManager* nm = nodeManager();
  Node bv2nat;
  bool positive = false;
  std::vector<Node> constants;
  for (const auto& [m, a] : sum)
  {
    if (!a.isRational()) return atom;
    const Rational& q = a.toRational();
    if (m.getKind() == kind::BITVECTOR_TO_NAT)
    {
      if (!bv2nat.isNull() || !q.abs().isOne()) return atom;
      bv2nat = m;
      positive = q.sgn() > 0;
    }
    else if (m.getKind() == kind::CONST_INTEGER)
    {
      if (!q.isIntegral()) return atom;
      constants.push_back(nm->mkConstInt(q));
    }
    else
    {
      return atom;
    }
  }
  if (bv2nat.isNull()) return atom;
  Node x = bv2nat[0];
  uint32_t w = x.getType().getBitVectorSize();
  Node c;
  if (constants.empty())
  {
    c = nm->mkConstInt(Rational(0));
  }
  else if (constants.size() == 1)
  {
    c = constants[0];
  }
  else
  {
    c = nm->mkNode(kind::ADD, constants);
  }
  // bv2nat(x) is compared with b.
  Node b = c;
  if (positive)
  {
    b = c.getKind() == kind::NEG ? c[0] : nm->mkNode(kind::NEG, {c});
  }
  Node M = nm->mkConstInt(Rational(Integer(1).timesPow2(w)));
  Node v = nm->mkNode(nm->mkConst(IntToBitVector(w)), {b});
  Kind rel;
  if (k == kind::GEQ)
  {
    rel = positive ? kind::BITVECTOR_UGE : kind::BITVECTOR_ULE;
  }
  else
  {
    Assert(k == kind::GT);
    rel = positive ? kind::BITVECTOR_UGT : kind::BITVECTOR_ULT;
  }
  Node hi = nm->mkConst(!positive);
  Node lo = nm->mkConst(positive);
  Node r = nm->mkNode(rel, {x, v});
  Node zero = nm->mkConstInt(Rational(0));
  Node inner = nm->mkNode(kind::ITE, {nm->mkNode(kind::LT, {b, zero}), lo, r});
  return nm->mkNode(kind::ITE, {nm->mkNode(kind::GEQ, {b, M}), hi, inner});
}

}  // namespace quzo::internal::theory::arith
