/*
 * Depth-first walks over the distinct subterms of a term, in pre-order or
 * post-order, with a predicate that cuts off subtrees. NodeDfsRange gives
 * begin and end iterators for a range-for loop:
 *
 *   for (TNode t : NodeDfsRange(root, VisitOrder::POSTORDER)) ...
 *
 * Children are visited left to right; the operator of a parameterised kind
 * is not visited. The walk keeps an explicit stack, so deep terms are safe.
 *
 * forEachSubterm is the callback form that the term analyses use: pre-order,
 * with the operators of applications when asked, a visited set that the
 * caller may share between walks, and a visit that decides whether to look
 * below a term or to stop the walk.
 */
#ifndef QUZO__EXPR__NODE_TRAVERSAL_H
#define QUZO__EXPR__NODE_TRAVERSAL_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

/** Whether a term is emitted before or after its children. */
enum class VisitOrder : uint32_t
{
  PREORDER = 0,
  POSTORDER = 1,
};

/**
 * An iterator over the distinct subterms of a term. Copying it copies its
 * whole state, so two copies continue independently.
 */
class NodeDfsIterator
{
 public:
  using value_type = TNode;
  using pointer = TNode*;
  using reference = TNode&;
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;

  /**
   * An iterator positioned at the first term of the walk from root that does
   * not descend into (nor emit) the terms for which skipIf holds. skipIf must
   * be callable; advancing with an empty one throws std::bad_function_call.
   */
  NodeDfsIterator(TNode root, VisitOrder order,
                  std::function<bool(TNode)> skipIf);
  /** The end iterator. */
  explicit NodeDfsIterator(VisitOrder order);

  NodeDfsIterator(const NodeDfsIterator&) = default;
  NodeDfsIterator(NodeDfsIterator&&) = default;
  NodeDfsIterator& operator=(const NodeDfsIterator&) = default;
  NodeDfsIterator& operator=(NodeDfsIterator&&) = default;

  NodeDfsIterator& operator++();
  NodeDfsIterator operator++(int);
  TNode& operator*();
  /** Equal when both have the same pending stack and the same current term. */
  bool operator==(NodeDfsIterator& other);
  bool operator!=(NodeDfsIterator& other) { return !(*this == other); }

 private:
  /** Positions a fresh iterator at its first term. */
  void initializeIfUninitialized();
  /** Moves to the next term to emit, or to the null term at the end. */
  void advanceToNextVisit();

  /** Terms still to handle, top at the back. */
  std::vector<TNode> d_stack;
  /**
   * The terms met so far; the flag tells whether the term was already
   * emitted in post-order (it is set on the second encounter).
   */
  std::unordered_map<TNode, bool> d_visited;
  VisitOrder d_order;
  /** The term emitted last; null while not yet positioned and at the end. */
  TNode d_current;
  std::function<bool(TNode)> d_skipIf;
};

/** What a visit of forEachSubterm asks for next. */
enum class WalkStep
{
  /** Visit the term's operator (when asked for) and children. */
  DESCEND,
  /** Leave the term's operator and children alone. */
  SKIP_CHILDREN,
  /** End the walk at once. */
  STOP,
};

/**
 * Pushes the children of n, and before them its operator (for a kind that
 * has one: the operator term of a parameterized application, the BUILTIN
 * operator term of an operator kind) when withOperator is set.
 */
void pushOperatorAndChildren(TNode n, std::vector<TNode>& stack,
                             bool withOperator);

/**
 * Visits n and its subterms depth-first, pre-order, each term once: a term
 * already in visited is passed over. visit(t) returns a WalkStep. Returns
 * true when a visit stopped the walk; the term that stopped it is not added
 * to visited.
 */
template <class Visit>
bool forEachSubterm(TNode n, std::unordered_set<TNode>& visited,
                    bool withOperators, Visit visit)
{
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (visited.count(cur) != 0) continue;
    WalkStep step = visit(cur);
    if (step == WalkStep::STOP) return true;
    visited.insert(cur);
    if (step == WalkStep::DESCEND)
    {
      pushOperatorAndChildren(cur, stack, withOperators);
    }
  }
  return false;
}

/** The walk over the distinct subterms of a term, as a range. */
class NodeDfsRange
{
 public:
  NodeDfsRange(
      TNode root, VisitOrder order = VisitOrder::POSTORDER,
      std::function<bool(TNode)> skipIf = [](TNode) { return false; });
  NodeDfsIterator begin();
  NodeDfsIterator end();

 private:
  TNode d_root;
  VisitOrder d_order;
  std::function<bool(TNode)> d_skipIf;
};

}  // namespace quzo::internal

#endif
