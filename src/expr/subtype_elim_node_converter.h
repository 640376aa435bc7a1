/*
 * SubtypeElimNodeConverter: makes the implicit use of integers as reals
 * explicit. Wherever an arithmetic operator works over the reals but gets
 * integer arguments, each integer argument is cast (an integer constant
 * becomes the real constant of the same value, any other integer term is
 * wrapped in TO_REAL), and a skolem whose index term changes under the same
 * conversion is remade over the converted index.
 */
#ifndef QUZO__EXPR__SUBTYPE_ELIM_NODE_CONVERTER_H
#define QUZO__EXPR__SUBTYPE_ELIM_NODE_CONVERTER_H

#include "expr/node.h"
#include "expr/node_converter.h"

namespace quzo::internal
{

class SubtypeElimNodeConverter : public NodeConverter
{
 public:
  explicit SubtypeElimNodeConverter(NodeManager* nm);
  ~SubtypeElimNodeConverter() override;

  /** The real type counts; the integer type does not. */
  static bool isStrictlyReal(const TypeNode& tn);

 protected:
  Node postConvert(Node n) override;
};

}  // namespace quzo::internal

#endif
