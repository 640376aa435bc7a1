/* The cardinality of datatype constructor types. */
#ifndef QUZO__THEORY__DATATYPES__CONSTRUCTOR_TYPE_PROPERTIES_H
#define QUZO__THEORY__DATATYPES__CONSTRUCTOR_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal::theory::datatypes
{

/** The product of the field types' cardinalities (1 without fields). */
inline Cardinality constructorTypeCardinality(TypeNode type)
{
  Cardinality card(1);
  for (uint32_t i = 0, n = type.getNumChildren(); i + 1 < n; ++i)
  {
    card *= type[i].getCardinality();
  }
  return card;
}

}  // namespace quzo::internal::theory::datatypes

#endif
