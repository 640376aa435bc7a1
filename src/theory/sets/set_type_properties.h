/* Cardinality and well-foundedness of set types. */
#ifndef QUZO__THEORY__SETS__SET_TYPE_PROPERTIES_H
#define QUZO__THEORY__SETS__SET_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal::theory::sets
{

class SetTypeProperties
{
 public:
  /** 2 raised to the element type's cardinality. */
  static Cardinality computeCardinality(TypeNode type)
  {
    Cardinality card(2);
    card ^= type.getSetElementType().getCardinality();
    return card;
  }
  static bool isWellFounded(TypeNode type)
  {
    return type.getSetElementType().isWellFounded();
  }
};

}  // namespace quzo::internal::theory::sets

#endif
