/* The cardinality of finite-field types. */
#ifndef QUZO__THEORY__FF__FINITE_FIELD_TYPE_PROPERTIES_H
#define QUZO__THEORY__FF__FINITE_FIELD_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal::theory::ff
{

/** The field size. */
inline Cardinality finiteFieldTypeCardinality(TypeNode type)
{
  return Cardinality(type.getFfSize());
}

}  // namespace quzo::internal::theory::ff

#endif
