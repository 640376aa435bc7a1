/* Removal of instantiation-pattern lists. */
#include "expr/annotation_elim_node_converter.h"

#include "expr/node_manager.h"

namespace quzo::internal
{

AnnotationElimNodeConverter::AnnotationElimNodeConverter(NodeManager* nm)
    : NodeConverter(nm)
{
}

AnnotationElimNodeConverter::~AnnotationElimNodeConverter() {}

Node AnnotationElimNodeConverter::postConvert(Node n)
{
  Kind k = n.getKind();
  if ((k == kind::FORALL || k == kind::EXISTS || k == kind::WITNESS) &&
      n.getNumChildren() == 3)
  {
    return d_nodeManager->mkNode(k, n[0], n[1]);
  }
  return n;
}

}  // namespace quzo::internal
