/* Explicit casts for integers used as reals. */
#include "expr/subtype_elim_node_converter.h"

#include <vector>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"

namespace quzo::internal
{

SubtypeElimNodeConverter::SubtypeElimNodeConverter(NodeManager* nm)
    : NodeConverter(nm)
{
}

SubtypeElimNodeConverter::~SubtypeElimNodeConverter() {}

bool SubtypeElimNodeConverter::isStrictlyReal(const TypeNode& tn)
{
  return tn.isReal();
}

Node SubtypeElimNodeConverter::postConvert(Node n)
{
  Kind k = n.getKind();
  bool convertToReal = false;
  switch (k)
  {
    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::SUB: convertToReal = isStrictlyReal(n.getType()); break;
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
    case kind::IS_INTEGER:
    case kind::TO_INTEGER: convertToReal = true; break;
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ:
      convertToReal = isStrictlyReal(n[0].getType())
                      || isStrictlyReal(n[1].getType());
      break;
    default: break;
  }
  NodeManager* nm = d_nodeManager;
  if (convertToReal)
  {
    std::vector<Node> children;
    bool changed = false;
    for (const Node& c : n)
    {
      if (c.getType().isInteger())
      {
        changed = true;
        children.push_back(c.isConst()
                               ? nm->mkConstReal(c.getConst<Rational>())
                               : nm->mkNode(kind::TO_REAL, c));
      }
      else
      {
        children.push_back(c);
      }
    }
    return changed ? nm->mkNode(k, children) : n;
  }
  if (n.getMetaKind() == kind::metakind::VARIABLE)
  {
    SkolemId id;
    Node index;
    if (SkolemManager::isSkolem(n, id, index) && !index.isNull())
    {
      Node cindex = convert(index);
      if (cindex != index)
      {
        return nm->getSkolemManager()->mkSkolemWithIndex(id, cindex);
      }
    }
  }
  return n;
}

}  // namespace quzo::internal
