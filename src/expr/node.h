/*
 * Node and TNode: the handles through which all code holds terms.
 *
 * Both are NodeTemplate<ref_count>: Node counts references, TNode does not
 * (a cheap view that must not outlive a Node holding the same value). A handle
 * holds one pointer to a NodeValue and is never null: an empty handle points
 * to the null node value. Handles compare and hash by node id, which is
 * creation order within a node manager.
 *
 * The structural operations are inline. The operations that consult the node
 * manager (types, attributes, skolems, building new nodes) are defined in
 * node.cpp for both instances.
 */
#ifndef QUZO__EXPR__NODE_H
#define QUZO__EXPR__NODE_H

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node_value.h"
#include "expr/skolem_id.h"

namespace quzo::internal
{

class TypeNode;
class NodeManager;

enum class InternalSkolemId : uint32_t;

template <bool ref_count>
class NodeTemplate;

using Node = NodeTemplate<true>;
using TNode = NodeTemplate<false>;

}  // namespace quzo::internal

namespace std
{
template <bool ref_count>
struct hash<quzo::internal::NodeTemplate<ref_count>>
{
  size_t operator()(const quzo::internal::NodeTemplate<ref_count>& n) const;
};
}  // namespace std

namespace quzo::internal
{

template <bool ref_count>
class NodeTemplate
{
  friend class NodeTemplate<!ref_count>;
  friend class NodeManager;
  friend class NodeBuilder;
  friend class TypeNode;

 public:
  using iterator = expr::NodeValue::iterator<NodeTemplate<ref_count>>;
  using const_iterator = iterator;

  /** The null handle. */
  constexpr NodeTemplate() : d_nv(expr::NodeValue::getNullNodeValue()) {}
  explicit NodeTemplate(const expr::NodeValue* nv)
      : d_nv(const_cast<expr::NodeValue*>(nv))
  {
    if (ref_count) d_nv->incRefCount();
  }
  NodeTemplate(const NodeTemplate& n) : d_nv(n.d_nv)
  {
    if (ref_count) d_nv->incRefCount();
  }
  NodeTemplate(const NodeTemplate<!ref_count>& n) : d_nv(n.d_nv)
  {
    if (ref_count) d_nv->incRefCount();
  }
  NodeTemplate(NodeTemplate&& n) noexcept : d_nv(n.d_nv)
  {
    if (ref_count) n.d_nv = expr::NodeValue::getNullNodeValue();
  }
  ~NodeTemplate()
  {
    if (ref_count) d_nv->decRefCount();
  }

  NodeTemplate& operator=(const NodeTemplate& n) { return assign(n.d_nv); }
  NodeTemplate& operator=(const NodeTemplate<!ref_count>& n)
  {
    return assign(n.d_nv);
  }
  NodeTemplate& operator=(NodeTemplate&& n) noexcept
  {
    if (ref_count)
    {
      std::swap(d_nv, n.d_nv);
    }
    else
    {
      d_nv = n.d_nv;
    }
    return *this;
  }

  /** The null Node constant. */
  static const NodeTemplate& null() { return s_null; }
  static NodeTemplate s_null;

  bool isNull() const { return d_nv == expr::NodeValue::getNullNodeValue(); }
  uint64_t getId() const { return d_nv->getId(); }
  Kind getKind() const { return d_nv->getKind(); }
  kind::metakind::MetaKind getMetaKind() const { return d_nv->getMetaKind(); }
  uint32_t getNumChildren() const { return d_nv->getNumChildren(); }
  /** Child i; no bounds test in release builds. */
  NodeTemplate operator[](int i) const
  {
    return NodeTemplate(d_nv->getChild(i));
  }
  iterator begin() const { return d_nv->begin<NodeTemplate>(); }
  iterator end() const { return d_nv->end<NodeTemplate>(); }
  bool hasOperator() const;
  /**
   * The operator: the BUILTIN operator node of the kind for an OPERATOR
   * node, slot 0 for a PARAMETERIZED node. Defined for these two only.
   */
  Node getOperator() const;
  bool isSkolem() const { return getKind() == kind::SKOLEM; }
  bool isVar() const { return getMetaKind() == kind::metakind::VARIABLE; }
  bool isClosure() const { return kind::isClosure(getKind()); }
  /** The node manager that owns the value. */
  NodeManager* getNodeManager() const { return d_nv->getNodeManager(); }

  template <bool rc>
  bool operator==(const NodeTemplate<rc>& n) const
  {
    return d_nv == n.d_nv;
  }
  template <bool rc>
  bool operator!=(const NodeTemplate<rc>& n) const
  {
    return d_nv != n.d_nv;
  }
  /** Orders by id, that is by creation order. */
  template <bool rc>
  bool operator<(const NodeTemplate<rc>& n) const
  {
    return d_nv->getId() < n.d_nv->getId();
  }
  template <bool rc>
  bool operator>(const NodeTemplate<rc>& n) const
  {
    return d_nv->getId() > n.d_nv->getId();
  }
  template <bool rc>
  bool operator<=(const NodeTemplate<rc>& n) const
  {
    return d_nv->getId() <= n.d_nv->getId();
  }
  template <bool rc>
  bool operator>=(const NodeTemplate<rc>& n) const
  {
    return d_nv->getId() >= n.d_nv->getId();
  }

  /** The payload of a constant node; T must match the kind. */
  template <class T>
  const T& getConst() const
  {
    return d_nv->getConst<T>();
  }

  /* Conveniences that build with this node's manager. */
  Node eqNode(TNode right) const;
  Node notNode() const;
  Node negate() const;
  Node andNode(TNode right) const;
  Node orNode(TNode right) const;
  Node iteNode(TNode thenpart, TNode elsepart) const;

  /**
   * The type of this node. Throws TypeCheckingExceptionPrivate with the type
   * rule's message when the node is ill-typed.
   */
  TypeNode getType(bool check = false) const;
  /** Whether the node is a constant value (cached in two attribute bits). */
  bool isConst() const;

  /** The symbol name (NameAttr), or the empty string. */
  std::string getName() const;
  bool hasName() const;

  SkolemId getSkolemId() const;
  std::vector<Node> getSkolemIndices() const;
  InternalSkolemId getInternalSkolemId() const;

  /**
   * Replaces every occurrence of `node` below this node by `replacement`
   * (the top node itself is never replaced by this form).
   */
  Node substitute(TNode node, TNode replacement,
                  std::unordered_map<TNode, TNode>& cache) const;
  /** Simultaneous substitution of [nodesBegin, nodesEnd) by the range that
   * starts at replacementsBegin. */
  template <class Iterator1, class Iterator2>
  requires requires(Iterator1 i, Iterator2 j)
  {
    *i;
    ++i;
    *j;
  }
  Node substitute(Iterator1 nodesBegin, Iterator1 nodesEnd,
                  Iterator2 replacementsBegin) const
  {
    std::vector<std::pair<TNode, TNode>> pairs;
    for (; nodesBegin != nodesEnd; ++nodesBegin, ++replacementsBegin)
    {
      pairs.emplace_back(TNode(*nodesBegin), TNode(*replacementsBegin));
    }
    std::unordered_map<TNode, TNode> cache;
    return substitutePairs(pairs, cache);
  }
  /** Simultaneous substitution of a range of (from, to) pairs. */
  template <class Iterator>
  requires requires(Iterator i)
  {
    (*i).first;
    ++i;
  }
  Node substitute(Iterator begin, Iterator end,
                  std::unordered_map<TNode, TNode>& cache) const
  {
    std::vector<std::pair<TNode, TNode>> pairs;
    for (; begin != end; ++begin)
    {
      pairs.emplace_back(TNode((*begin).first), TNode((*begin).second));
    }
    return substitutePairs(pairs, cache);
  }
  /**
   * Simultaneous substitution of the pairs' first members by their second
   * members that enters only the subterms for which mayContain answers true
   * (the caller knows the others contain nothing to replace) and keeps the
   * others as they are.
   */
  Node substitute(const std::vector<std::pair<TNode, TNode>>& pairs,
                  const std::function<bool(TNode)>& mayContain) const
  {
    std::unordered_map<TNode, TNode> cache;
    return substitutePairs(pairs, cache, &mayContain);
  }

  void toStream(std::ostream& out) const { d_nv->toStream(out); }
  std::string toString() const { return d_nv->toString(); }
  void printAst(std::ostream& out, int indent = 0) const
  {
    d_nv->printAst(out, indent);
  }

  /** The underlying value (for the kernel and its tests). */
  expr::NodeValue* getNodeValue() const { return d_nv; }

 private:
  NodeTemplate& assign(expr::NodeValue* nv)
  {
    if (d_nv != nv)
    {
      if (ref_count)
      {
        /* Release the old value first, as the counting rules require. */
        d_nv->decRefCount();
        d_nv = nv;
        d_nv->incRefCount();
      }
      else
      {
        d_nv = nv;
      }
    }
    return *this;
  }

  Node substitutePairs(
      const std::vector<std::pair<TNode, TNode>>& pairs,
      std::unordered_map<TNode, TNode>& cache,
      const std::function<bool(TNode)>* mayContain = nullptr) const;

  expr::NodeValue* d_nv;
};

template <bool ref_count>
NodeTemplate<ref_count> NodeTemplate<ref_count>::s_null;

template <bool ref_count>
std::ostream& operator<<(std::ostream& out, const NodeTemplate<ref_count>& n)
{
  n.toStream(out);
  return out;
}

/** Writes open, the nodes separated by separator, then close. */
std::ostream& printNodeVector(std::ostream& out, const std::vector<Node>& nodes,
                              const std::string& open = "[",
                              const std::string& close = "]",
                              const std::string& separator = ", ");

namespace expr
{

/**
 * t itself when no child of t has t's kind; otherwise the node of t's kind
 * over the leaves of the nested applications of that kind, left to right.
 */
Node flattenNary(NodeManager* nm, TNode t);
/** Appends the maximal subterms of t not of kind k, left to right. */
void collectNaryChildren(TNode t, std::vector<TNode>& out, Kind k);
void collectNaryChildren(TNode t, std::vector<TNode>& out);

}  // namespace expr

extern template class NodeTemplate<true>;
extern template class NodeTemplate<false>;

}  // namespace quzo::internal

namespace std
{
template <bool ref_count>
inline size_t hash<quzo::internal::NodeTemplate<ref_count>>::operator()(
    const quzo::internal::NodeTemplate<ref_count>& n) const
{
  return n.getId();
}
}  // namespace std

#endif
