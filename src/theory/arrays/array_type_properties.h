/* Cardinality and well-foundedness of array types. */
#ifndef QUZO__THEORY__ARRAYS__ARRAY_TYPE_PROPERTIES_H
#define QUZO__THEORY__ARRAYS__ARRAY_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal::theory::arrays
{

class ArrayTypeProperties
{
 public:
  /** The element type's cardinality raised to the index type's. */
  static Cardinality computeCardinality(TypeNode type)
  {
    Cardinality card = type.getArrayConstituentType().getCardinality();
    card ^= type.getArrayIndexType().getCardinality();
    return card;
  }
  /** The index type, then the element type, is well-founded. */
  static bool isWellFounded(TypeNode type)
  {
    return type.getArrayIndexType().isWellFounded() &&
           type.getArrayConstituentType().isWellFounded();
  }
};

}  // namespace quzo::internal::theory::arrays

#endif
