/*
 * AnnotationElimNodeConverter: removes the instantiation-pattern lists
 * from quantified formulas and witness terms, leaving their bound variables
 * and bodies.
 */
#ifndef QUZO__EXPR__ANNOTATION_ELIM_NODE_CONVERTER_H
#define QUZO__EXPR__ANNOTATION_ELIM_NODE_CONVERTER_H

#include "expr/node.h"
#include "expr/node_converter.h"

namespace quzo::internal
{

class AnnotationElimNodeConverter : public NodeConverter
{
 public:
  explicit AnnotationElimNodeConverter(NodeManager* nm);
  ~AnnotationElimNodeConverter() override;

 protected:
  /**
   * FORALL, EXISTS and WITNESS with a pattern list lose it. The other
   * binders with three children (set comprehensions, match cases) keep
   * theirs: their third child is part of the term, not a pattern list.
   */
  Node postConvert(Node n) override;
};

}  // namespace quzo::internal

#endif
