/*
 * FunctionModelTree: the value of one function symbol in a model, as a tree
 * with one level per argument. Level k is keyed by values of the argument
 * d_argOrder[k], the null key standing for every value not listed at that
 * level (the default branch); the leaves hold the function's values. The
 * model builder adds one ground entry per application of the symbol and a
 * default entry, may condense the tree (dropping entries the default
 * covers), and turns it into a lambda whose body is a chain of ITE tests
 * over the bound variables, the key with the smallest node id tested first.
 *
 * The operations that read the model are templates over the model class,
 * which must offer getRepresentative(TNode) -> Node; every other operation
 * is in function_model_tree.cpp. Every walk over the tree is bounded by the
 * function's arity, which bounds the tree's depth.
 */
#ifndef QUZO__THEORY__UF__FUNCTION_MODEL_TREE_H
#define QUZO__THEORY__UF__FUNCTION_MODEL_TREE_H

#include <iosfwd>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "expr/node.h"

namespace quzo::internal::theory
{

class Rewriter;

namespace uf
{

class FunctionModelTreeNode
{
 public:
  /**
   * Records that the function maps the arguments of term to value; the key
   * at this level is the model's representative of the argument the level
   * stands for, or the null key for the default entry (a null term).
   */
  template <class Model>
  void addEntry(Model* m, TNode term, TNode value,
                const std::vector<int32_t>& argOrder, bool ground,
                size_t level);
  /** The body below this node for bound variables vars and default d0. */
  Node buildBody(const std::vector<Node>& vars, size_t level, Node d0) const;
  /** Drops the entries that the default covers and the empty branches. */
  void condense(TNode f, Node d, size_t level);
  /** Whether a chain of null keys reaches a leaf with a value. */
  bool hasFullDefault(TNode f, size_t level) const;
  /** Re-keys the subtree on the model's current representatives. */
  template <class Model>
  void refreshRepresentatives(Model* m);
  void reset();
  /** One line per test and per leaf, for diagnostics. */
  template <class Model>
  void print(std::ostream& out, Model* m, const std::vector<int32_t>& argOrder,
             int indent, size_t level) const;

  /** Keyed by node id, so the null key (the default branch) comes first. */
  std::map<Node, FunctionModelTreeNode> d_children;
  /** The value at a leaf; at an inner node the value shared by every entry
   * added through it, or null once two of them differed. */
  Node d_value;
};

class FunctionModelTree
{
 public:
  /** A tree for op, with the arguments in their natural order. */
  explicit FunctionModelTree(Node op);

  template <class Model>
  void addEntry(Model* m, TNode term, TNode value, bool ground)
  {
    d_root.addEntry(m, term, value, d_argOrder, ground, 0);
  }
  void condense() { d_root.condense(d_op, Node::null(), 0); }
  /** (LAMBDA (BOUND_VAR_LIST vars) body); the body is rewritten when rr is
   * given. */
  Node buildLambda(const std::vector<Node>& vars, Rewriter* rr) const;
  /** The same over fresh bound variables named prefix followed by 1, 2,
   * ... */
  Node buildLambda(const std::string& prefix, Rewriter* rr) const;
  template <class Model>
  void print(std::ostream& out, Model* m) const
  {
    d_root.print(out, m, d_argOrder, 0, 0);
  }

 private:
  Node d_op;
  std::vector<int32_t> d_argOrder;
  FunctionModelTreeNode d_root;
};

/* ---- Templates ---- */

template <class Model>
void FunctionModelTreeNode::addEntry(Model* m, TNode term, TNode value,
                                     const std::vector<int32_t>& argOrder,
                                     bool ground, size_t level)
{
  FunctionModelTreeNode* node = this;
  for (size_t l = level;; ++l)
  {
    if (node->d_children.empty())
    {
      node->d_value = value;
    }
    else if (!node->d_value.isNull() && node->d_value != value)
    {
      node->d_value = Node::null();
    }
    if (l >= argOrder.size()) return;
    Node key;
    // Non-ground entries take the default branch; no term carries the
    // model-basis mark of the quantifier module yet, so only the null term
    // does.
    if (ground || !term.isNull())
    {
      key = m->getRepresentative(term[argOrder[l]]);
    }
    node = &node->d_children[key];
  }
}

template <class Model>
void FunctionModelTreeNode::refreshRepresentatives(Model* m)
{
  if (!d_value.isNull()) d_value = m->getRepresentative(d_value);
  std::map<Node, FunctionModelTreeNode> old = std::move(d_children);
  d_children.clear();
  for (auto& [key, child] : old)
  {
    FunctionModelTreeNode& slot = d_children[m->getRepresentative(key)];
    slot = child;
    slot.refreshRepresentatives(m);
  }
}

template <class Model>
void FunctionModelTreeNode::print(std::ostream& out, Model* m,
                                  const std::vector<int32_t>& argOrder,
                                  int indent, size_t level) const
{
  if (d_children.empty())
  {
    out << std::string(indent, ' ') << "return "
        << m->getRepresentative(d_value) << std::endl;
    return;
  }
  for (const auto& [key, child] : d_children)
  {
    if (key.isNull()) continue;
    out << std::string(indent, ' ') << "if x_" << argOrder[level]
        << " == " << key << std::endl;
    child.print(out, m, argOrder, indent + 2, level + 1);
  }
  auto def = d_children.find(Node::null());
  if (def != d_children.end())
  {
    def->second.print(out, m, argOrder, indent, level + 1);
  }
}

}  // namespace uf
}  // namespace quzo::internal::theory

#endif
