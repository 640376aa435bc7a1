/* The pooled stack of justification frames. */
#include "decision/justify_info_stack.h"

namespace quzo::internal::decision
{

JustifyInfoStack::JustifyInfoStack(context::Context* c)
    : d_context(c), d_current(c, TNode::null()), d_frames(c), d_size(c, 0)
{
}

void JustifyInfoStack::clear()
{
  d_current = TNode::null();
  d_size = 0;
}

JustifyInfo* JustifyInfoStack::top()
{
  if (d_size.get() == 0)
  {
    return nullptr;
  }
  return d_frames[d_size.get() - 1].get();
}

void JustifyInfoStack::pop()
{
  Assert(d_size.get() > 0);
  d_size = d_size.get() - 1;
}

void JustifyInfoStack::push(TNode n, prop::SatValue desired)
{
  if (d_size.get() == d_frames.size())
  {
    d_frames.push_back(std::make_shared<JustifyInfo>(d_context));
  }
  d_frames[d_size.get()]->set(n, desired);
  d_size = d_size.get() + 1;
}

void JustifyInfoStack::reset(TNode n)
{
  d_current = n;
  d_size = 0;
  if (d_frames.empty())
  {
    d_frames.push_back(std::make_shared<JustifyInfo>(d_context));
  }
  d_frames[0]->set(n, prop::SAT_VALUE_TRUE);
  d_size = 1;
}

}  // namespace quzo::internal::decision
