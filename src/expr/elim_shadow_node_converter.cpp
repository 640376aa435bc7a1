/* Elimination of shadowed and repeated bound variables. */
#include "expr/elim_shadow_node_converter.h"

#include <algorithm>

#include "expr/bound_var_manager.h"
#include "expr/node_manager.h"

namespace quzo::internal
{

ElimShadowNodeConverter::ElimShadowNodeConverter(NodeManager* nm, const Node& q)
    : NodeConverter(nm, true), d_originTerm(q)
{
  d_outerVars.assign(q[0].begin(), q[0].end());
  for (const Node& v : d_outerVars)
  {
    d_minOuterId = std::min(d_minOuterId, v.getId());
  }
}

ElimShadowNodeConverter::ElimShadowNodeConverter(
    NodeManager* nm, const Node& n, const std::unordered_set<Node>& vars)
    : NodeConverter(nm, true), d_originTerm(n)
{
  /* Only membership is asked of this list, so the set's order is harmless. */
  d_outerVars.assign(vars.begin(), vars.end());
  for (const Node& v : d_outerVars)
  {
    d_minOuterId = std::min(d_minOuterId, v.getId());
  }
}

ElimShadowNodeConverter::~ElimShadowNodeConverter() = default;

Node ElimShadowNodeConverter::postConvert(Node n)
{
  if (!n.isClosure()) return n;
  std::vector<Node> oldVars;
  std::vector<Node> newVars;
  for (size_t i = 0, size = n[0].getNumChildren(); i < size; ++i)
  {
    Node v = n[0][i];
    if (std::find(d_outerVars.begin(), d_outerVars.end(), v) !=
        d_outerVars.end())
    {
      oldVars.push_back(v);
      newVars.push_back(getReplacementVariable(d_originTerm, n, i));
    }
  }
  if (oldVars.empty()) return n;
  std::vector<std::pair<TNode, TNode>> pairs;
  for (size_t i = 0, size = oldVars.size(); i < size; ++i)
  {
    pairs.emplace_back(oldVars[i], newVars[i]);
  }
  return n.substitute(pairs, [this](TNode t) { return containsOuterVar(t); });
}

bool ElimShadowNodeConverter::shouldTraverse(Node n)
{
  return containsOuterVar(n);
}

bool ElimShadowNodeConverter::containsOuterVar(TNode n)
{
  // An iterative post-order walk; a term older than every outer variable,
  // or a leaf other than one, contains none.
  auto direct = [this](TNode t, bool& answer) -> bool
  {
    if (t.getId() < d_minOuterId)
    {
      answer = false;
      return true;
    }
    if (t.getNumChildren() == 0)
    {
      answer = std::find(d_outerVars.begin(), d_outerVars.end(), t) !=
               d_outerVars.end();
      return true;
    }
    auto it = d_containsOuter.find(Node(t));
    if (it == d_containsOuter.end()) return false;
    answer = it->second;
    return true;
  };
  bool answer = false;
  if (direct(n, answer)) return answer;
  std::vector<std::pair<TNode, bool>> stack{{n, false}};
  while (!stack.empty())
  {
    auto [t, expanded] = stack.back();
    bool known = false;
    if (!expanded)
    {
      if (direct(t, known))
      {
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        stack.emplace_back(TNode(t.getNodeValue()->getOperator()), false);
      }
      for (TNode c : t) stack.emplace_back(c, false);
      continue;
    }
    stack.pop_back();
    bool found = false;
    auto look = [&](TNode c)
    {
      bool a = false;
      direct(c, a);
      found = found || a;
    };
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      look(TNode(t.getNodeValue()->getOperator()));
    }
    for (TNode c : t) look(c);
    d_containsOuter[Node(t)] = found;
  }
  direct(n, answer);
  return answer;
}

Node ElimShadowNodeConverter::getReplacementVariable(const Node& n,
                                                     const Node& q, size_t i)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  BoundVarManager* bvm = nm->getBoundVarManager();
  Node cache = BoundVarManager::getCacheValue(
      n, q, BoundVarManager::getCacheIndexValue(i));
  return bvm->mkBoundVar(BoundVarId::ELIM_SHADOW, cache, q[0][i].getType());
}

Node ElimShadowNodeConverter::renameShadowedVariables(const Node& q)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  ElimShadowNodeConverter conv(nm, q);
  std::vector<Node> vars;
  bool changed = false;
  for (size_t i = 0, size = q[0].getNumChildren(); i < size; ++i)
  {
    Node v = q[0][i];
    if (std::find(vars.begin(), vars.end(), v) == vars.end())
    {
      vars.push_back(v);
    }
    else
    {
      vars.push_back(getReplacementVariable(q, q, i));
      changed = true;
    }
  }
  std::vector<Node> children;
  children.push_back(changed ? nm->mkNode(kind::BOUND_VAR_LIST, vars) : q[0]);
  for (size_t i = 1, size = q.getNumChildren(); i < size; ++i)
  {
    children.push_back(conv.convert(q[i], true));
  }
  return nm->mkNode(q.getKind(), children);
}

}  // namespace quzo::internal
