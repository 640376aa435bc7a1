/*
 * NodeBuilder: the one way to make a node from a kind and children.
 *
 * The value under construction lives inline in the builder for up to 10
 * child slots and moves to a malloc'd block beyond (capacity 10, 20, 40, ...
 * doubling, then 2^26 - 1). Finishing looks the content up in the manager's
 * pool: a hit returns the pooled value and gives back the children's counts;
 * a miss turns the inline contents into a new block, or the heap block itself
 * (shrunk to fit) into the new value, with the next id. A finished builder is
 * consumed until clear() is called.
 *
 * Fields of the value under construction are reused: d_id is 1 when the kind
 * was given before any child, 0 otherwise (the collapse rule below); d_rc is
 * 0; d_kind is the kind so far (0x3ff when none); d_nchildren counts filled
 * slots, the operator slot included; every filled slot holds one count.
 *
 * Infix building: a kind given after children closes them into one node as
 * soon as anything else is appended, so a, b, AND, c, OR gives
 * OR(AND(a, b), c). Appending the BUILTIN operator node of a kind sets the
 * kind instead of adding a child.
 */
#ifndef QUZO__EXPR__NODE_BUILDER_H
#define QUZO__EXPR__NODE_BUILDER_H

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node.h"
#include "expr/node_value.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class NodeManager;

class NodeBuilder
{
 public:
  static constexpr uint32_t INLINE_CHILDREN = 10;

  explicit NodeBuilder(NodeManager* nm);
  NodeBuilder(NodeManager* nm, Kind k);
  NodeBuilder(const NodeBuilder& nb);
  NodeBuilder& operator=(const NodeBuilder&) = delete;
  ~NodeBuilder();

  Kind getKind() const { return d_nv->getKind(); }
  kind::metakind::MetaKind getMetaKind() const
  {
    return kind::metakind::getMetaKind(getKind());
  }
  /** Filled slots, less the operator slot of a parameterized kind. */
  uint32_t getNumChildren() const;
  Node getChild(int i) const;
  Node operator[](int i) const { return getChild(i); }
  Node getOperator() const;
  NodeManager* getNodeManager() const { return d_nm; }

  /** Appends (a BUILTIN operator sets the kind); collapses first. */
  NodeBuilder& operator<<(TNode n);
  NodeBuilder& operator<<(const TypeNode& n);
  /** Sets the kind; collapses first when a kind came after children. */
  NodeBuilder& operator<<(Kind k);
  /** Appends without the collapse test. */
  NodeBuilder& append(TNode n);
  NodeBuilder& append(const TypeNode& n);
  NodeBuilder& append(const std::vector<TypeNode>& children);
  template <bool rc>
  NodeBuilder& append(const std::vector<NodeTemplate<rc>>& children)
  {
    for (const NodeTemplate<rc>& c : children) append(TNode(c));
    return *this;
  }
  template <class Iterator>
  NodeBuilder& append(Iterator begin, Iterator end)
  {
    for (; begin != end; ++begin) append(TNode(*begin));
    return *this;
  }

  /** Releases the children and starts again with kind k (consumed or not). */
  void clear(Kind k = kind::UNDEFINED_KIND);
  /** Wraps the current contents as the only child of a k-node, unless the
   * builder already has kind k. */
  NodeBuilder& collapseInto(Kind k);
  /** Takes the children of another builder. */
  void copyChildrenFrom(const NodeBuilder& nb);

  /** Finishing: each consumes the builder. */
  expr::NodeValue* constructValue();
  Node constructNode();
  TypeNode constructTypeNode();
  Node* constructHeapNode();
  operator Node();
  operator TypeNode();

  bool isConsumed() const { return d_nv == nullptr; }

 private:
  friend std::ostream& operator<<(std::ostream& out, const NodeBuilder& nb);

  expr::NodeValue* inlineValue()
  {
    return reinterpret_cast<expr::NodeValue*>(d_inlineStorage);
  }
  const expr::NodeValue* inlineValue() const
  {
    return reinterpret_cast<const expr::NodeValue*>(d_inlineStorage);
  }
  bool isHeapAllocated() const
  {
    return d_nv != nullptr && d_nv != inlineValue();
  }
  bool isFull() const { return d_nv->d_nchildren == d_nvMaxChildren; }
  void markConsumed() { d_nv = nullptr; }
  void markUnconsumed() { d_nv = inlineValue(); }
  void setKind(Kind k) { d_nv->d_kind = expr::NodeValue::kindToDKind(k); }
  bool kindGivenFirst() const { return d_nv->d_id != 0; }
  bool collapseTest() const
  {
    return !kindGivenFirst() && getKind() != kind::UNDEFINED_KIND;
  }
  void collapse();
  void appendChild(expr::NodeValue* nv);
  void growIfFull()
  {
    if (QUZO_PREDICT_FALSE(isFull())) grow();
  }
  void grow();
  void realloc(size_t toSize);
  void shrinkToFit();
  void releaseHeapValue();
  void releaseInlineChildren();
  void initInline(Kind k);

  /* The inline value: a NodeValue header followed by 10 slots. */
  alignas(expr::NodeValue) unsigned char d_inlineStorage
      [sizeof(expr::NodeValue) + INLINE_CHILDREN * sizeof(expr::NodeValue*)];
  /** The value under construction; null once consumed. */
  expr::NodeValue* d_nv;
  NodeManager* d_nm;
  /** The slots available in the value under construction. */
  uint32_t d_nvMaxChildren;
};

std::ostream& operator<<(std::ostream& out, const NodeBuilder& nb);

}  // namespace quzo::internal

#endif
