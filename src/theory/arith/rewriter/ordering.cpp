/* The term order of the arithmetic rewriter. */
#include "theory/arith/rewriter/ordering.h"

#include "expr/type_node.h"
#include "support/check.h"

namespace quzo::internal::theory::arith::rewriter
{

namespace
{

bool isProduct(TNode n)
{
  Kind k = n.getKind();
  return k == kind::MULT || k == kind::NONLINEAR_MULT;
}

}  // namespace

bool LeafOrder::operator()(TNode a, TNode b) const
{
  if (a == b) return false;
  bool ca = isConstant(a);
  if (ca != isConstant(b)) return ca;
  bool ra = a.getKind() == kind::REAL_ALGEBRAIC_NUMBER;
  if (ra != (b.getKind() == kind::REAL_ALGEBRAIC_NUMBER)) return ra;
  bool ia = a.getType().isInteger();
  if (ia != b.getType().isInteger()) return !ia;
  bool va = a.isVar();
  if (va != b.isVar()) return va;
  return a.getId() < b.getId();
}

bool TermComparator::operator()(TNode a, TNode b) const
{
  if (a == b) return false;
  bool pa = isProduct(a);
  if (pa != isProduct(b)) return !pa;
  if (!pa) return LeafOrder()(a, b);
  if (a.getNumChildren() != b.getNumChildren())
  {
    return a.getNumChildren() < b.getNumChildren();
  }
  for (uint32_t i = 0, n = a.getNumChildren(); i < n; ++i)
  {
    if (a[i] != b[i]) return LeafOrder()(a[i], b[i]);
  }
  // A MULT and a NONLINEAR_MULT over the same children; hash-consing rules
  // out two distinct products of one kind with the same children.
  if (a.getKind() != b.getKind()) return a.getKind() < b.getKind();
  Unreachable() << "Nodes are different, but have the same content";
}

}  // namespace quzo::internal::theory::arith::rewriter
