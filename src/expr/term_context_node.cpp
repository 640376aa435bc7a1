/* Terms with their context values, and hash nodes for the pairs. */
#include "expr/term_context_node.h"

#include "expr/node_manager.h"
#include "expr/term_context.h"
#include "expr/type_node.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal
{

TermContextNode::TermContextNode(Node n, const TermContext* tctx)
    : d_node(n), d_val(tctx->getInitialValue()), d_tctx(tctx)
{
}

TermContextNode::TermContextNode(Node n, uint32_t val, const TermContext* tctx)
    : d_node(n), d_val(val), d_tctx(tctx)
{
}

size_t TermContextNode::getNumChildren() const
{
  return d_node.getNumChildren();
}

TermContextNode TermContextNode::getChild(size_t i) const
{
  uint32_t cval = d_tctx->getChildValue(d_node, d_val, i);
  return TermContextNode(d_node[i], cval, d_tctx);
}

Node TermContextNode::getHashNode() const
{
  return makeHashNode(d_node, d_val);
}

Node TermContextNode::makeHashNode(Node n, uint32_t val)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  return nm->mkNode(kind::SEXPR, n,
                    nm->mkConstInt(Rational(Integer(uint64_t{val}))));
}

Node TermContextNode::splitHashNode(Node h, uint32_t& val)
{
  if (h.getKind() != kind::SEXPR || h.getNumChildren() != 2)
  {
    return Node::null();
  }
  Node c = h[1];
  if (!c.isConst() || !c.getType().isInteger())
  {
    return Node::null();
  }
  const Integer& i = c.getConst<Rational>().getNumerator();
  if (!i.fitsUnsignedInt())
  {
    return Node::null();
  }
  val = static_cast<uint32_t>(i.getUnsignedLong());
  return h[0];
}

}  // namespace quzo::internal
