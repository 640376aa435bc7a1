/*
 * An explicit stack of (term, context value) pairs for iterative depth-first
 * traversals under a term context. A typical walk: pushInitial(root); then
 * repeatedly take getCurrent(), pop(), process the term under its value and,
 * to descend, pushChildren(term, value) (and pushOp for the operator of a
 * parameterised term when the walk converts operators).
 */
#ifndef QUZO__EXPR__TERM_CONTEXT_STACK_H
#define QUZO__EXPR__TERM_CONTEXT_STACK_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/term_context_node.h"

namespace quzo::internal
{

class TermContext;

class TCtxStack
{
 public:
  /** tctx is not owned and must outlive the stack. */
  TCtxStack(const TermContext* tctx);
  virtual ~TCtxStack() {}

  /** Pushes t with the context's initial value. */
  void pushInitial(Node t);
  /** Pushes (t, tval). */
  void push(Node t, uint32_t tval);
  /**
   * Pushes the operator of t with its operator value; t has an operator (its
   * kind is parameterised or has the operator metakind).
   */
  void pushOp(Node t, uint32_t tval);
  /** Pushes child i of t with its child value. */
  void pushChild(Node t, uint32_t tval, size_t index);
  /** Pushes every child of t, the first one first, so the last ends on top. */
  void pushChildren(Node t, uint32_t tval);
  /** Removes the top pair; the stack must not be empty. */
  void pop();
  void clear();
  size_t size() const;
  bool empty() const;
  /** A copy of the top pair; the stack must not be empty. */
  std::pair<Node, uint32_t> getCurrent() const;
  /** The top pair with the stack's context; the stack must not be empty. */
  TermContextNode getCurrentNode() const;

 private:
  /** The pairs, top at the back. */
  std::vector<std::pair<Node, uint32_t>> d_stack;
  const TermContext* d_tctx;
};

}  // namespace quzo::internal

#endif
