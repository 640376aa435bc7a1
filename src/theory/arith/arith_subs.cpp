/* Arithmetic substitution and its term context. */
#include "theory/arith/arith_subs.h"

#include <unordered_map>
#include <vector>

#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/arith/arith_utilities.h"

namespace quzo::internal::theory::arith
{

void ArithSubs::addArithEntry(Node v, Node s)
{
  add(v, s);
}

bool ArithSubs::shouldTraverse(TNode t)
{
  Kind k = t.getKind();
  TheoryId tid = kindToTheoryId(k);
  return (tid == THEORY_ARITH || tid == THEORY_BUILTIN || tid == THEORY_BOOL) &&
         !isTranscendentalKind(k);
}

Node ArithSubs::applyToArithTerm(Node t) const
{
  if (empty()) return t;
  // The first entry of each variable wins.
  std::unordered_map<TNode, TNode> subs;
  for (size_t i = 0, n = size(); i < n; ++i)
  {
    subs.emplace(d_variables[i], d_replacements[i]);
  }
  // Post-order walk; a null result marks a term whose children are pending.
  std::unordered_map<TNode, Node> visited;
  std::vector<TNode> stack{t};
  NodeManager* nm = NodeManager::currentNodeManager();
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      auto s = subs.find(cur);
      if (s != subs.end())
      {
        visited[cur] = s->second;
      }
      else if (cur.getNumChildren() == 0 || !shouldTraverse(cur))
      {
        visited[cur] = cur;
      }
      else
      {
        visited[cur] = Node::null();
        stack.push_back(cur);
        for (TNode c : cur) stack.push_back(c);
      }
    }
    else if (it->second.isNull())
    {
      NodeBuilder nb(nm, cur.getKind());
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << cur.getOperator();
      }
      bool changed = false;
      for (TNode c : cur)
      {
        Node r = visited.at(c);
        changed = changed || r != c;
        nb << r;
      }
      Node result = changed ? nb.constructNode() : Node(cur);
      visited[cur] = result;
    }
  }
  return visited.at(t);
}

uint32_t ArithSubsTermContext::getChildValue(TNode t, uint32_t tval,
                                             size_t) const
{
  if (tval != 0) return tval;
  return ArithSubs::shouldTraverse(t) ? 0 : 1;
}

}  // namespace quzo::internal::theory::arith
