/* The cardinality of bit-vector types. */
#ifndef QUZO__THEORY__BV__BITVECTOR_TYPE_PROPERTIES_H
#define QUZO__THEORY__BV__BITVECTOR_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"
#include "util/integer.h"

namespace quzo::internal::theory::bv
{

/** 2 to the power of the width; 0 for width 0. */
inline Cardinality bitVectorTypeCardinality(TypeNode type)
{
  uint32_t w = type.getBitVectorSize();
  if (w == 0) return Cardinality(0);
  return Cardinality(Integer(2).pow(w));
}

}  // namespace quzo::internal::theory::bv

#endif
