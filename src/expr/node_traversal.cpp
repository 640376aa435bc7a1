/* The depth-first iterator over distinct subterms. */
#include "expr/node_traversal.h"

#include "expr/node_manager.h"

namespace quzo::internal
{

void pushOperatorAndChildren(TNode n, std::vector<TNode>& stack,
                             bool withOperator)
{
  if (withOperator && NodeManager::hasOperator(n.getKind()))
  {
    stack.push_back(n.getMetaKind() == kind::metakind::PARAMETERIZED
                        ? TNode(n.getNodeValue()->getOperator())
                        : TNode(n.getNodeManager()->operatorOf(n.getKind())));
  }
  for (TNode c : n) stack.push_back(c);
}

NodeDfsIterator::NodeDfsIterator(TNode root, VisitOrder order,
                                 std::function<bool(TNode)> skipIf)
    : d_stack{root},
      d_visited(),
      d_order(order),
      d_current(),
      d_skipIf(std::move(skipIf))
{
}

NodeDfsIterator::NodeDfsIterator(VisitOrder order)
    : d_stack(),
      d_visited(),
      d_order(order),
      d_current(),
      d_skipIf([](TNode) { return false; })
{
}

NodeDfsIterator& NodeDfsIterator::operator++()
{
  initializeIfUninitialized();
  advanceToNextVisit();
  return *this;
}

NodeDfsIterator NodeDfsIterator::operator++(int)
{
  NodeDfsIterator copy = *this;
  ++*this;
  return copy;
}

TNode& NodeDfsIterator::operator*()
{
  initializeIfUninitialized();
  return d_current;
}

bool NodeDfsIterator::operator==(NodeDfsIterator& other)
{
  initializeIfUninitialized();
  other.initializeIfUninitialized();
  return d_stack == other.d_stack && d_current == other.d_current;
}

void NodeDfsIterator::initializeIfUninitialized()
{
  if (d_current.isNull())
  {
    advanceToNextVisit();
  }
}

void NodeDfsIterator::advanceToNextVisit()
{
  while (!d_stack.empty())
  {
    TNode t = d_stack.back();
    auto it = d_visited.find(t);
    if (it != d_visited.end())
    {
      if (d_order == VisitOrder::PREORDER || it->second)
      {
        d_stack.pop_back();
        continue;
      }
      // Post-order, second encounter: all children are done.
      it->second = true;
      d_current = t;
      d_stack.pop_back();
      return;
    }
    if (d_skipIf(t))
    {
      // Not recorded, so the predicate is asked again if t is met again.
      d_stack.pop_back();
      continue;
    }
    d_visited.emplace(t, false);
    d_current = t;
    for (uint32_t i = t.getNumChildren(); i > 0; --i)
    {
      d_stack.push_back(t[i - 1]);
    }
    if (d_order == VisitOrder::PREORDER)
    {
      // t stays beneath its children and is popped silently later.
      return;
    }
  }
  d_current = TNode();
}

NodeDfsRange::NodeDfsRange(TNode root, VisitOrder order,
                           std::function<bool(TNode)> skipIf)
    : d_root(root), d_order(order), d_skipIf(std::move(skipIf))
{
}

NodeDfsIterator NodeDfsRange::begin()
{
  return NodeDfsIterator(d_root, d_order, d_skipIf);
}

NodeDfsIterator NodeDfsRange::end()
{
  return NodeDfsIterator(d_order);
}

}  // namespace quzo::internal
