/*
 * The stack of justification frames, with the top-level formula currently
 * being justified. Frames are pooled: a pop leaves its frame for the next
 * push, and the pool grows only when the stack is deeper than ever before
 * in the current SAT context levels. Everything follows the SAT context.
 */
#ifndef QUZO__DECISION__JUSTIFY_INFO_STACK_H
#define QUZO__DECISION__JUSTIFY_INFO_STACK_H

#include <cstdint>
#include <memory>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "decision/justify_info.h"

namespace quzo::internal::decision
{

class JustifyInfoStack
{
 public:
  explicit JustifyInfoStack(context::Context* c);
  JustifyInfoStack(const JustifyInfoStack&) = delete;
  JustifyInfoStack& operator=(const JustifyInfoStack&) = delete;

  /** No current formula and no frames. */
  void clear();
  size_t size() const { return d_size.get(); }
  TNode currentFormula() const { return d_current.get(); }
  bool hasCurrentFormula() const { return !d_current.get().isNull(); }
  /** The top frame, or null when the stack is empty. */
  JustifyInfo* top();
  void pop();
  void push(TNode n, prop::SatValue desired);
  /** Makes n current with the one frame (n, true). */
  void reset(TNode n);

 private:
  context::Context* d_context;
  context::CDO<TNode> d_current;
  /**
   * The pool; positions below d_size are the stack, bottom first. Frames are
   * appended only while d_size equals the pool's length, and both return to
   * their values at the same level, so d_size never exceeds the length.
   */
  context::CDList<std::shared_ptr<JustifyInfo>> d_frames;
  context::CDO<uint64_t> d_size;
};

}  // namespace quzo::internal::decision

#endif
