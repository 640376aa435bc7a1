/* Term utilities of the quantifier modules. */
#include "theory/quantifiers/term_util.h"

#include "expr/type_node.h"

namespace quzo::internal::theory::quantifiers
{

bool TermUtil::isBoolConnectiveKind(Kind k)
{
  return k == kind::EQUAL || k == kind::NOT || k == kind::AND
         || k == kind::OR || k == kind::ITE || k == kind::SEP_STAR
         || k == kind::FORALL;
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

bool TermUtil::isAssociativeKind(Kind k, bool naryRequired)
{
  switch (k)
  {
    case kind::AND:
    case kind::OR:
    case kind::XOR:
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::BITVECTOR_CONCAT:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    case kind::BITVECTOR_XNOR:
    case kind::BITVECTOR_MULT:
    case kind::BITVECTOR_ADD:
    case kind::SEP_STAR:
    case kind::RELATION_JOIN:
    case kind::RELATION_PRODUCT:
    case kind::RELATION_TABLE_JOIN:
    case kind::STRING_CONCAT: return true;
    case kind::SET_UNION:
    case kind::SET_INTER: return !naryRequired;
    default: return false;
  }
}

bool TermUtil::isCommutativeKind(Kind k, bool naryRequired)
{
  switch (k)
  {
    case kind::EQUAL:
    case kind::AND:
    case kind::OR:
    case kind::XOR:
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    case kind::BITVECTOR_XNOR:
    case kind::BITVECTOR_MULT:
    case kind::BITVECTOR_ADD:
    case kind::SEP_STAR: return true;
    case kind::SET_UNION:
    case kind::SET_INTER: return !naryRequired;
    default: return false;
  }
}

}  // namespace quzo::internal::theory::quantifiers
