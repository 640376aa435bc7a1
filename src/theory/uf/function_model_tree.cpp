/* Function model trees: building the lambda and condensing. */
#include "theory/uf/function_model_tree.h"

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/rewriter.h"

namespace quzo::internal::theory::uf
{

Node FunctionModelTreeNode::buildBody(const std::vector<Node>& vars,
                                      size_t level, Node d0) const
{
  if (d_children.empty()) return d_value;
  Node d = d0;
  auto def = d_children.find(Node::null());
  if (def != d_children.end())
  {
    d = def->second.buildBody(vars, level + 1, d0);
  }
  std::vector<std::pair<Node, Node>> entries;
  for (const auto& [key, child] : d_children)
  {
    if (key.isNull()) continue;
    entries.emplace_back(key, child.buildBody(vars, level + 1, d));
  }
  NodeManager* nm = NodeManager::currentNodeManager();
  Node r = d;
  for (size_t i = entries.size(); i-- > 0;)
  {
    r = nm->mkNode(kind::ITE, vars[level].eqNode(entries[i].first),
                   entries[i].second, r);
  }
  return r;
}

void FunctionModelTreeNode::condense(TNode f, Node d, size_t level)
{
  if (level >= f.getType().getNumChildren() - 1) return;
  std::vector<Node> erase;
  auto def = d_children.find(Node::null());
  if (def != d_children.end())
  {
    FunctionModelTreeNode& c0 = def->second;
    if (!d.isNull() && d == c0.d_value)
    {
      erase.push_back(Node::null());
    }
    else
    {
      c0.condense(f, d, level + 1);
      if (!c0.d_value.isNull() && c0.hasFullDefault(f, level + 1))
      {
        d = c0.d_value;
      }
      else
      {
        d = Node::null();
        if (c0.d_children.empty() && c0.d_value.isNull())
        {
          erase.push_back(Node::null());
        }
      }
    }
  }
  for (auto& [key, child] : d_children)
  {
    if (key.isNull()) continue;
    if (!d.isNull() && child.d_value == d)
    {
      erase.push_back(key);
      continue;
    }
    child.condense(f, d, level + 1);
    if (child.d_children.empty() && child.d_value.isNull())
    {
      erase.push_back(key);
    }
  }
  for (const Node& key : erase) d_children.erase(key);
}

bool FunctionModelTreeNode::hasFullDefault(TNode f, size_t level) const
{
  if (level == f.getType().getNumChildren() - 1) return !d_value.isNull();
  auto def = d_children.find(Node::null());
  if (def == d_children.end()) return false;
  return def->second.hasFullDefault(f, level + 1);
}

void FunctionModelTreeNode::reset()
{
  d_children.clear();
  d_value = Node::null();
}

FunctionModelTree::FunctionModelTree(Node op) : d_op(op)
{
  const uint32_t n = op.getType().getNumChildren() - 1;
  for (uint32_t i = 0; i < n; ++i)
    d_argOrder.push_back(static_cast<int32_t>(i));
}

Node FunctionModelTree::buildLambda(const std::vector<Node>& vars,
                                    Rewriter* rr) const
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node body = d_root.buildBody(vars, 0, Node::null());
  if (rr != nullptr) body = rr->rewrite(body);
  return nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, vars), body);
}

Node FunctionModelTree::buildLambda(const std::string& prefix,
                                    Rewriter* rr) const
{
  std::vector<TypeNode> args = d_op.getType().getArgTypes();
  std::vector<Node> vars;
  for (size_t i = 0; i < args.size(); ++i)
  {
    vars.push_back(
        NodeManager::mkBoundVar(prefix + std::to_string(i + 1), args[i]));
  }
  return buildLambda(vars, rr);
}

}  // namespace quzo::internal::theory::uf
