/* Term utilities of the quantifier modules. */
#include "theory/quantifiers/term_util.h"

#include "expr/type_node.h"

namespace quzo::internal::theory::quantifiers
{

bool TermUtil::isBoolConnectiveKind(Kind k)
{
  return k == kind::EQUAL || k == kind::NOT || k == kind::AND ||
         k == kind::OR || k == kind::ITE || k == kind::SEP_STAR ||
         k == kind::FORALL;
}

bool TermUtil::isBoolConnectiveTerm(TNode n)
{
  Kind k = n.getKind();
  if (k == kind::ITE)
  {
    return n.getType().isBoolean();
  }
  if (k == kind::EQUAL)
  {
    return n[0].getType().isBoolean();
  }
  return isBoolConnectiveKind(k);
}

namespace
{

/** The algebraic properties of the kinds that have one. */
struct AlgebraicKind
{
  Kind d_kind;
  bool d_associative;
  bool d_commutative;
  /** Binary only: the properties do not count when n-ary is required. */
  bool d_binary;
};

constexpr AlgebraicKind kAlgebraicKinds[] = {
    {kind::EQUAL, false, true, false},
    {kind::AND, true, true, false},
    {kind::OR, true, true, false},
    {kind::XOR, true, true, false},
    {kind::ADD, true, true, false},
    {kind::MULT, true, true, false},
    {kind::NONLINEAR_MULT, true, true, false},
    {kind::BITVECTOR_CONCAT, true, false, false},
    {kind::BITVECTOR_AND, true, true, false},
    {kind::BITVECTOR_OR, true, true, false},
    {kind::BITVECTOR_XOR, true, true, false},
    {kind::BITVECTOR_XNOR, true, true, false},
    {kind::BITVECTOR_MULT, true, true, false},
    {kind::BITVECTOR_ADD, true, true, false},
    {kind::SEP_STAR, true, true, false},
    {kind::SET_UNION, true, true, true},
    {kind::SET_INTER, true, true, true},
    {kind::RELATION_JOIN, true, false, false},
    {kind::RELATION_PRODUCT, true, false, false},
    {kind::RELATION_TABLE_JOIN, true, false, false},
    {kind::STRING_CONCAT, true, false, false},
};

const AlgebraicKind* findAlgebraicKind(Kind k, bool naryRequired)
{
  for (const AlgebraicKind& a : kAlgebraicKinds)
  {
    if (a.d_kind == k) return naryRequired && a.d_binary ? nullptr : &a;
  }
  return nullptr;
}

}  // namespace

bool TermUtil::isAssociativeKind(Kind k, bool naryRequired)
{
  const AlgebraicKind* a = findAlgebraicKind(k, naryRequired);
  return a != nullptr && a->d_associative;
}

bool TermUtil::isCommutativeKind(Kind k, bool naryRequired)
{
  const AlgebraicKind* a = findAlgebraicKind(k, naryRequired);
  return a != nullptr && a->d_commutative;
}

}  // namespace quzo::internal::theory::quantifiers
