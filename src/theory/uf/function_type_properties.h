/*
 * Cardinality and well-foundedness of function types (and of the datatype
 * operator types, whose cardinality is computed the same way).
 */
#ifndef QUZO__THEORY__UF__FUNCTION_TYPE_PROPERTIES_H
#define QUZO__THEORY__UF__FUNCTION_TYPE_PROPERTIES_H

#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal::theory::uf
{

class FunctionTypeProperties
{
 public:
  /**
   * The range's cardinality raised to the product of the argument types'
   * cardinalities (1 when there are none). For function, selector, tester
   * and updater types: the last child is the range.
   */
  static Cardinality computeCardinality(TypeNode type)
  {
    Cardinality argsCard(1);
    for (uint32_t i = 0, n = type.getNumChildren(); i + 1 < n; ++i)
    {
      argsCard *= type[i].getCardinality();
    }
    Cardinality card = type[type.getNumChildren() - 1].getCardinality();
    card ^= argsCard;
    return card;
  }
  /** Every argument type and the range are well-founded. */
  static bool isWellFounded(TypeNode type)
  {
    for (TypeNode c : type)
    {
      if (!c.isWellFounded()) return false;
    }
    return true;
  }
};

}  // namespace quzo::internal::theory::uf

#endif
