/*
 * Function values of the model builder: the last step of a build gives
 * every function symbol that needs one a lambda term. In first-order logic
 * the body comes from the function model tree over the representatives of
 * the arguments of the function's applications; in higher-order logic it
 * is a chain of if-then-else terms over the function's partial
 * applications.
 */
#include <algorithm>
#include <map>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/uf/function_const.h"
#include "theory/uf/function_model_tree.h"

namespace quzo::internal::theory
{

namespace
{

/** The fixed term of t that stands for an unknown value ("hole" mode). */
Node holeValue(NodeManager* nm, const TypeNode& t)
{
  return nm->getSkolemManager()->mkSkolem(SkolemId::GROUND_TERM,
                                          {nm->mkConst(SortToTerm(t))});
}

/**
 * Orders terms by the size of their type (1 plus the sizes of the type's
 * children), then by node id; sizes are memoized.
 */
class TypeSizeLess
{
 public:
  bool operator()(const Node& a, const Node& b)
  {
    uint64_t sa = size(a.getType());
    uint64_t sb = size(b.getType());
    return sa != sb ? sa < sb : a < b;
  }

 private:
  uint64_t size(const TypeNode& t)
  {
    /* Post-order over the type's children with an explicit stack. */
    std::vector<std::pair<TypeNode, bool>> stack{{t, false}};
    while (!stack.empty())
    {
      auto [cur, done] = stack.back();
      if (d_sizes.count(cur) != 0)
      {
        stack.pop_back();
        continue;
      }
      if (!done)
      {
        stack.back().second = true;
        for (size_t i = 0, n = cur.getNumChildren(); i < n; ++i)
        {
          stack.push_back({cur[i], false});
        }
        continue;
      }
      uint64_t s = 1;
      for (size_t i = 0, n = cur.getNumChildren(); i < n; ++i)
      {
        s += d_sizes.at(cur[i]);
      }
      d_sizes[cur] = s;
      stack.pop_back();
    }
    return d_sizes.at(t);
  }
  std::map<TypeNode, uint64_t> d_sizes;
};

}  // namespace

void TheoryEngineModelBuilder::assignFunctionValues(TheoryModel* m)
{
  if (!options().theory.assignFunctionValues) return;
  std::vector<Node> funcs = m->collectUnassignedFunctions();
  bool ho = d_env.getLogicInfo().isHigherOrder();
  if (ho)
  {
    std::stable_sort(funcs.begin(), funcs.end(), TypeSizeLess());
  }
  for (const Node& f : funcs)
  {
    if (ho)
    {
      assignHigherOrderFunction(m, f);
    }
    else
    {
      assignFirstOrderFunction(m, f);
    }
  }
}

void TheoryEngineModelBuilder::assignFirstOrderFunction(TheoryModel* m, TNode f)
{
  uf::FunctionModelTree tree(f);
  Node d;
  options::DefaultFunctionValueMode mode =
      options().theory.defaultFunctionValueMode;
  /* The list is read by index, its length re-read at each step. */
  std::vector<Node>& apps = m->d_ufApplications[f];
  for (size_t i = 0; i < apps.size(); ++i)
  {
    Node u = apps[i];
    std::vector<Node> children{f};
    for (const Node& a : u)
    {
      children.push_back(m->getRepresentative(a));
    }
    Node s = nodeManager()->mkNode(u.getKind(), children);
    Node v = m->getRepresentative(u);
    tree.addEntry(m, s, v, true);
    if (mode == options::DefaultFunctionValueMode::FIRST) d = v;
  }
  TypeNode r = f.getType().getRangeType();
  if (mode == options::DefaultFunctionValueMode::HOLE)
  {
    d = holeValue(nodeManager(), r);
  }
  else if (d.isNull())
  {
    d = TheoryModel::firstValue(r);
  }
  tree.addEntry(m, Node::null(), d, false);
  bool condense = options().theory.condenseFunctionValues;
  if (condense) tree.condense();
  Node value =
      tree.buildLambda("_arg_", condense ? d_env.getRewriter() : nullptr);
  m->assignFunctionValue(f, value);
}

void TheoryEngineModelBuilder::assignHigherOrderFunction(TheoryModel* m,
                                                         TNode f)
{
  NodeManager* nm = nodeManager();
  TypeNode ft = f.getType();
  std::vector<TypeNode> argTypes = ft.getArgTypes();
  std::vector<Node> vars;
  for (const TypeNode& at : argTypes)
  {
    vars.push_back(NodeManager::mkBoundVar(at));
  }
  std::vector<Node> tail(vars.begin() + 1, vars.end());
  TypeNode r = ft.getRangeType();
  Node b = options().theory.defaultFunctionValueMode ==
                   options::DefaultFunctionValueMode::HOLE
               ? holeValue(nm, r)
               : TheoryModel::firstValue(r);
  Node c = b;
  auto hit = m->d_hoApplications.find(f);
  if (hit != m->d_hoApplications.end())
  {
    for (const Node& h : hit->second)
    {
      Node a = m->getRepresentative(h[1]);
      Node q = rewrite(NodeManager::mkNode(kind::EQUAL, vars[0], a));
      Node w = m->getRepresentative(h);
      if (!tail.empty())
      {
        Node lam = uf::FunctionConst::toLambda(w);
        std::vector<Node> lvars(lam[0].begin(), lam[0].end());
        w = rewrite(
            lam[1].substitute(lvars.begin(), lvars.end(), tail.begin()));
      }
      c = c.isNull() ? w : NodeManager::mkNode(kind::ITE, q, w, c);
    }
  }
  if (c.isNull()) c = b;
  Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, vars);
  m->assignFunctionValue(f, NodeManager::mkNode(kind::LAMBDA, bvl, c));
}

}  // namespace quzo::internal::theory
