/* Frames of the justification walk. */
#include "decision/justify_info.h"

namespace quzo::internal::decision
{

JustifyInfo::JustifyInfo(context::Context* c)
    : d_node(c, TNode::null()),
      d_desiredValue(c, prop::SAT_VALUE_UNKNOWN),
      d_childIndex(c, 0)
{
}

void JustifyInfo::set(TNode n, prop::SatValue desired)
{
  d_node = n;
  d_desiredValue = desired;
  d_childIndex = 0;
}

JustifyTarget JustifyInfo::getTarget() const
{
  return JustifyTarget(d_node.get(), d_desiredValue.get());
}

uint64_t JustifyInfo::nextChildIndex()
{
  uint64_t i = d_childIndex.get();
  d_childIndex = i + 1;
  return i;
}

void JustifyInfo::revertChildIndex()
{
  Assert(d_childIndex.get() > 0);
  d_childIndex = d_childIndex.get() - 1;
}

}  // namespace quzo::internal::decision
