/* The internal attribute markers of quantified formulas. */
#include "theory/quantifiers/quantifiers_attributes.h"

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "util/rational.h"

namespace quzo::internal::theory::quantifiers
{

Node QuantAttributes::mkInternalAttribute(NodeManager* nm, uint32_t kind)
{
  Node index = nm->mkConstInt(Rational(kind));
  Node marker = nm->getSkolemManager()->mkInternalSkolem(
      InternalSkolemId::QUANTIFIERS_ATTRIBUTE_INTERNAL, nm->booleanType(),
      {index});
  return nm->mkNode(kind::INST_ATTRIBUTE, marker);
}

Node QuantAttributes::mkNonStandardAttribute(NodeManager* nm)
{
  Node attr = mkInternalAttribute(nm, 0);
  NodeManager::setAttribute(attr[0], NonStandardMarkAttribute(), true);
  return attr;
}

}  // namespace quzo::internal::theory::quantifiers
