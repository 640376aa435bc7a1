/*
 * Type computation: the iterative walk that types a node bottom-up and
 * caches each type as an attribute, and the dispatch entry points.
 */
#include "expr/type_checker.h"

#include <vector>

#include "expr/node_manager.h"

namespace quzo::internal
{

TypeNode TypeChecker::preComputeType(NodeManager* nm, TNode n)
{
  Kind k = n.getKind();
  if (k < 0 || k >= kind::LAST_KIND) return TypeNode();
  return expr::s_typeRules[k].d_preComputeType(nm, n);
}

TypeNode TypeChecker::computeType(NodeManager* nm, TNode n, bool check,
                                  std::ostream* errOut)
{
  Kind k = n.getKind();
  if (k < 0 || k >= kind::LAST_KIND)
  {
    Unhandled() << " " << k;
  }
  return expr::s_typeRules[k].d_computeType(nm, n, check, errOut);
}

bool TypeChecker::computeIsConst(NodeManager* nm, TNode n)
{
  Kind k = n.getKind();
  if (k < 0 || k >= kind::LAST_KIND) return false;
  auto f = expr::s_typeRules[k].d_computeIsConst;
  return f != nullptr && f(nm, n);
}

bool TypeChecker::hasIsConstRule(Kind k)
{
  return k >= 0 && k < kind::LAST_KIND &&
         expr::s_typeRules[k].d_computeIsConst != nullptr;
}

TypeNode NodeManager::getType(TNode n, bool check, std::ostream* errOut)
{
  NodeManager* nm = n.getNodeManager();
  expr::attr::AttributeManager* am = nm->d_attrManager.get();
  expr::NodeValue* nv = n.getNodeValue();
  TypeNode result;
  if (const TypeNode* t = am->findAttribute(nv, expr::TypeAttr()))
  {
    result = *t;
    if (!check || am->getAttribute(nv, expr::TypeCheckedAttr()))
    {
      return result;
    }
  }
  /* The walk: a node is pushed, comes back after its children and the
   * operator of a parameterized node that is a term (a lambda applied, for
   * one, whose body may hold applied lambdas in turn), and is then typed
   * by its rule. visited: false = children pushed, true = done. */
  expr::NodeValueMap<bool> visited;
  std::vector<TNode> stack;
  stack.push_back(n);
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    expr::NodeValue* cv = cur.getNodeValue();
    if (am->findAttribute(cv, expr::TypeAttr()) != nullptr &&
        (!check || am->getAttribute(cv, expr::TypeCheckedAttr())))
    {
      continue;
    }
    bool* seen = visited.find(cv);
    if (seen == nullptr)
    {
      if (!check)
      {
        result = TypeChecker::preComputeType(nm, cur);
        if (!result.isNull())
        {
          visited[cv] = true;
          am->setAttribute(cv, expr::TypeAttr(), result);
          continue;
        }
      }
      visited[cv] = false;
      stack.push_back(cur);
      for (TNode c : cur) stack.push_back(c);
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        TNode op = cur.getOperator();
        if (op.getKind() != kind::BUILTIN) stack.push_back(op);
      }
    }
    else if (!*seen)
    {
      *seen = true;
      result = TypeChecker::computeType(nm, cur, check, errOut);
      if (result.isNull()) return TypeNode();
      am->setAttribute(cv, expr::TypeAttr(), result);
      if (check) am->setAttribute(cv, expr::TypeCheckedAttr(), true);
    }
  }
  return result;
}

}  // namespace quzo::internal
