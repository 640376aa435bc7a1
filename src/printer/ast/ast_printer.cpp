/* The tree printer. */
#include "printer/ast/ast_printer.h"

#include <ostream>
#include <vector>

#include "expr/metakind.h"

namespace quzo::internal::printer::ast
{

void AstPrinter::toStream(std::ostream& out, Kind k) const
{
  out << kind::kindToString(k);
}

void AstPrinter::toStream(std::ostream& out, TNode n) const
{
  /* (KIND child ...) with an explicit stack; leaves are written as their
   * name, KIND_id, or the constant's payload. */
  struct Frame
  {
    TNode d_node;
    uint32_t d_next;
  };
  auto leaf = [&out](TNode t) -> bool
  {
    if (t.isNull())
    {
      out << "null";
      return true;
    }
    switch (t.getMetaKind())
    {
      case kind::metakind::VARIABLE:
      case kind::metakind::NULLARY_OPERATOR:
        if (t.hasName())
        {
          out << t.getName();
        }
        else
        {
          out << kind::kindToString(t.getKind()) << "_" << t.getId();
        }
        return true;
      case kind::metakind::CONSTANT:
        out << "(" << kind::kindToString(t.getKind()) << " ";
        kind::metakind::nodeValueConstantToStream(out, t.getNodeValue());
        out << ")";
        return true;
      default:
        break;
    }
    if (t.getNodeValue()->getNumSlots() == 0)
    {
      out << "(" << kind::kindToString(t.getKind()) << ")";
      return true;
    }
    return false;
  };
  if (leaf(n)) return;
  std::vector<Frame> stack{{n, 0}};
  out << "(" << kind::kindToString(n.getKind());
  while (!stack.empty())
  {
    Frame& f = stack.back();
    expr::NodeValue* nv = f.d_node.getNodeValue();
    if (f.d_next < nv->getNumSlots())
    {
      TNode c(nv->slots()[f.d_next++]);
      out << " ";
      if (!leaf(c))
      {
        out << "(" << kind::kindToString(c.getKind());
        stack.push_back(Frame{c, 0});
      }
    }
    else
    {
      out << ")";
      stack.pop_back();
    }
  }
}

}  // namespace quzo::internal::printer::ast
