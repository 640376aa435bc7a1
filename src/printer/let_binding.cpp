/* Counting of shared subterms and their let identifiers. */
#include "printer/let_binding.h"

#include <unordered_map>
#include <unordered_set>

#include "expr/kind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/node_traversal.h"
#include "expr/skolem_manager.h"
#include "support/check.h"

namespace quzo::internal
{

LetBinding::LetBinding(const std::string& prefix,
                       uint32_t thresh,
                       bool traverseBinders,
                       bool traverseSkolems)
    : d_prefix(prefix),
      d_thresh(thresh),
      d_traverseBinders(traverseBinders),
      d_traverseSkolems(traverseSkolems),
      d_visitList(&d_context),
      d_count(&d_context),
      d_letList(&d_context),
      d_letMap(&d_context)
{
}

std::string LetBinding::prefixAvoidingSymbolsOf(const std::string& prefix,
                                                TNode n)
{
  // The names that could clash with prefix or with one of its extensions.
  std::vector<std::string> names;
  std::unordered_set<TNode> visited;
  forEachSubterm(n,
                 visited,
                 true,
                 [&](TNode t)
                 {
                   if (t.getMetaKind() == kind::metakind::VARIABLE
                       && t.hasName())
                   {
                     std::string name = t.getName();
                     if (name.find(prefix) != std::string::npos)
                     {
                       names.push_back(std::move(name));
                     }
                   }
                   return WalkStep::DESCEND;
                 });
  std::string p = prefix;
  for (;;)
  {
    bool clash = false;
    for (const std::string& name : names)
    {
      if (name.compare(0, p.size(), p) == 0)
      {
        clash = true;
        break;
      }
    }
    if (!clash) return p;
    p = "_" + p;
  }
}

void LetBinding::pushScope() { d_context.push(); }

void LetBinding::popScope() { d_context.pop(); }

void LetBinding::process(TNode n)
{
  if (n.isNull() || d_thresh == 0)
  {
    return;
  }
  updateCounts(n);
}

void LetBinding::letify(TNode n, std::vector<Node>& letList)
{
  pushScope();
  process(n);
  letify(letList);
}

void LetBinding::letify(std::vector<Node>& letList)
{
  size_t prev = d_letList.size();
  convertCountToLet();
  for (size_t i = prev, size = d_letList.size(); i < size; ++i)
  {
    letList.push_back(d_letList[i]);
  }
}

uint32_t LetBinding::getId(TNode n) const
{
  auto it = d_letMap.find(n);
  return it == d_letMap.end() ? 0 : it->second;
}

void LetBinding::updateCounts(TNode n)
{
  /* A term stays on the stack while its subterms are counted. Its first
   * visit sets its count to 0 and pushes its subterms; the visit that finds
   * count 0 is the one after all of them are done, so the term joins the
   * visit list there (post-order). Every visit adds one reference. */
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    bool skolemCase = d_traverseSkolems && cur.getKind() == kind::SKOLEM;
    if (!skolemCase &&
        (cur.getNumChildren() == 0 || cur.getKind() == kind::BOUND_VAR_LIST))
    {
      stack.pop_back();
      continue;
    }
    if (!d_traverseBinders && cur.isClosure())
    {
      stack.pop_back();
      continue;
    }
    auto it = d_count.find(cur);
    if (it == d_count.end())
    {
      d_count.insert(cur, 0);
      if (!skolemCase)
      {
        if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
        {
          stack.push_back(TNode(cur.getNodeValue()->getOperator()));
        }
        for (TNode c : cur)
        {
          stack.push_back(c);
        }
        continue;
      }
      SkolemId id;
      Node cacheVal;
      if (SkolemManager::isSkolem(cur, id, cacheVal) && !cacheVal.isNull())
      {
        /* The cache value lives as long as the skolem, which the caller
         * holds, so a TNode on the stack is safe. */
        TNode cv(cacheVal.getNodeValue());
        if (cv.getKind() == kind::SEXPR)
        {
          for (TNode c : cv)
          {
            stack.push_back(c);
          }
        }
        else
        {
          stack.push_back(cv);
        }
      }
      continue;
    }
    uint32_t count = it->second;
    if (count == 0)
    {
      d_visitList.push_back(cur);
    }
    d_count.insert(cur, count + 1);
    stack.pop_back();
  }
}

void LetBinding::convertCountToLet()
{
  for (const Node& n : d_visitList)
  {
    if (d_letMap.contains(n))
    {
      continue;
    }
    auto it = d_count.find(n);
    Assert(it != d_count.end()) << "a visited term has no count";
    if (it->second >= d_thresh)
    {
      d_letList.push_back(n);
      uint32_t id = static_cast<uint32_t>(d_letMap.size()) + 1;
      d_letMap.insert(n, id);
    }
  }
}

Node LetBinding::convert(Node n, bool letTop) const
{
  if (d_letMap.empty())
  {
    return n;
  }
  /* Converted terms by term; a null entry marks a term whose children are
   * being converted. */
  std::unordered_map<TNode, Node> cache;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    auto it = cache.find(cur);
    if (it == cache.end())
    {
      uint32_t id = getId(cur);
      if (id != 0 && (cur != n || letTop))
      {
        cache[cur] = NodeManager::mkBoundVar(d_prefix + std::to_string(id),
                                             cur.getType());
        stack.pop_back();
      }
      else if (cur.isClosure())
      {
        cache[cur] = cur;
        stack.pop_back();
      }
      else
      {
        cache[cur] = Node::null();
        for (TNode c : cur)
        {
          stack.push_back(c);
        }
      }
      continue;
    }
    stack.pop_back();
    if (!it->second.isNull())
    {
      continue;
    }
    bool changed = false;
    std::vector<Node> children;
    children.reserve(cur.getNumChildren());
    for (TNode c : cur)
    {
      auto cit = cache.find(c);
      Assert(cit != cache.end() && !cit->second.isNull());
      children.push_back(cit->second);
      changed = changed || cit->second != c;
    }
    if (!changed)
    {
      it->second = cur;
      continue;
    }
    NodeBuilder nb(cur.getNodeManager(), cur.getKind());
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << TNode(cur.getNodeValue()->getOperator());
    }
    nb.append(children);
    it->second = nb.constructNode();
  }
  return cache[n];
}

}  // namespace quzo::internal
