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

}  // namespace quzo::internal::theory::quantifiers
