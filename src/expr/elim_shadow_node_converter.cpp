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
}

ElimShadowNodeConverter::ElimShadowNodeConverter(
    NodeManager* nm, const Node& n, const std::unordered_set<Node>& vars)
    : NodeConverter(nm, true), d_originTerm(n)
{
  /* Only membership is asked of this list, so the set's order is harmless. */
  d_outerVars.assign(vars.begin(), vars.end());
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
  return n.substitute(oldVars.begin(), oldVars.end(), newVars.begin());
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
