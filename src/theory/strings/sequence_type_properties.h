/* Cardinality and well-foundedness of sequence types. */
#ifndef QUZO__THEORY__STRINGS__SEQUENCE_TYPE_PROPERTIES_H
#define QUZO__THEORY__STRINGS__SEQUENCE_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal::theory::strings
{

class SequenceTypeProperties
{
 public:
  /** Every sequence type has as many values as the integers. */
  static Cardinality computeCardinality(TypeNode)
  {
    return Cardinality::BETH_ZERO;
  }
  static bool isWellFounded(TypeNode type)
  {
    return type.getSequenceElementType().isWellFounded();
  }
};

}  // namespace quzo::internal::theory::strings

#endif
