/* Cardinality and well-foundedness of bag types. */
#ifndef QUZO__THEORY__BAGS__BAG_TYPE_PROPERTIES_H
#define QUZO__THEORY__BAGS__BAG_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal::theory::bags
{

class BagTypeProperties
{
 public:
  /** Every bag type has as many values as the integers. */
  static Cardinality computeCardinality(TypeNode)
  {
    return Cardinality::BETH_ZERO;
  }
  static bool isWellFounded(TypeNode type)
  {
    return type.getBagElementType().isWellFounded();
  }
};

}  // namespace quzo::internal::theory::bags

#endif
