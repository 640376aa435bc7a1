/* The stack of terms with context values. */
#include "expr/term_context_stack.h"

#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/term_context.h"
#include "support/check.h"

namespace quzo::internal
{

TCtxStack::TCtxStack(const TermContext* tctx) : d_tctx(tctx) {}

void TCtxStack::pushInitial(Node t)
{
  d_stack.emplace_back(t, d_tctx->getInitialValue());
}

void TCtxStack::push(Node t, uint32_t tval)
{
  d_stack.emplace_back(t, tval);
}

void TCtxStack::pushOp(Node t, uint32_t tval)
{
  Assert(t.hasOperator()) << "term without operator: " << t;
  uint32_t oval = d_tctx->getOperatorValue(t, tval);
  d_stack.emplace_back(t.getOperator(), oval);
}

void TCtxStack::pushChild(Node t, uint32_t tval, size_t index)
{
  Assert(index < t.getNumChildren()) << "child index out of range";
  uint32_t cval = d_tctx->getChildValue(t, tval, index);
  d_stack.emplace_back(t[index], cval);
}

void TCtxStack::pushChildren(Node t, uint32_t tval)
{
  for (size_t i = 0, n = t.getNumChildren(); i < n; ++i)
  {
    pushChild(t, tval, i);
  }
}

void TCtxStack::pop()
{
  Assert(!d_stack.empty()) << "pop from an empty stack";
  d_stack.pop_back();
}

void TCtxStack::clear()
{
  d_stack.clear();
}

size_t TCtxStack::size() const
{
  return d_stack.size();
}

bool TCtxStack::empty() const
{
  return d_stack.empty();
}

std::pair<Node, uint32_t> TCtxStack::getCurrent() const
{
  Assert(!d_stack.empty()) << "empty stack";
  return d_stack.back();
}

TermContextNode TCtxStack::getCurrentNode() const
{
  Assert(!d_stack.empty()) << "empty stack";
  return TermContextNode(d_stack.back().first, d_stack.back().second, d_tctx);
}

}  // namespace quzo::internal
