/* Substitution maps. */
#include "theory/substitution_map.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <vector>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/rewriter.h"

namespace quzo::internal::theory
{

SubstitutionMap::ShouldTraverseCallback::~ShouldTraverseCallback() = default;

SubstitutionMap::SubstitutionMap(context::Context* context, bool compress)
    : d_context(),
      d_substitutions(context != nullptr ? context : &d_context),
      d_minKeyId(UINT64_MAX),
      d_compress(compress),
      d_cacheInvalidator(context != nullptr ? context : &d_context,
                         d_cacheInvalidated)
{
}

SubstitutionMap::~SubstitutionMap() = default;

void SubstitutionMap::addSubstitution(TNode x, TNode t, bool invalidate)
{
  d_substitutions.insert(x, t);
  if (invalidate)
  {
    invalidateFor(x);
  }
  else
  {
    d_minKeyId = std::min<uint64_t>(d_minKeyId, x.getId());
    d_substitutionCache[x].d_result = t;
    d_cacheUnwalked = true;
  }
}

void SubstitutionMap::addSubstitutions(SubstitutionMap& other, bool invalidate)
{
  for (const auto& [k, v] : other.d_substitutions)
  {
    addSubstitution(k, v, invalidate);
  }
}

void SubstitutionMap::eraseSubstitution(TNode x, bool invalidate)
{
  d_substitutions.insert(x, x);
  if (invalidate) invalidateFor(x);
}

void SubstitutionMap::invalidateFor(TNode x)
{
  // Terms below the least key id were taken as their own results without a
  // cache entry; a key below it may occur in them. The dependents of a
  // term are appended again each time its dependent is recomputed: bound
  // that growth by emptying the cache now and then.
  if (x.getId() < d_minKeyId || d_cacheUnwalked
      || d_numDependents > 4 * d_substitutionCache.size() + 1024)
  {
    d_minKeyId = std::min<uint64_t>(d_minKeyId, x.getId());
    d_cacheInvalidated = true;
  }
  if (d_cacheInvalidated)
  {
    return;
  }
  std::vector<Node> pending{x};
  while (!pending.empty())
  {
    Node n = pending.back();
    pending.pop_back();
    auto it = d_substitutionCache.find(n);
    if (it == d_substitutionCache.end())
    {
      continue;
    }
    std::vector<Node>& deps = it->second.d_dependents;
    d_numDependents -= deps.size();
    pending.insert(pending.end(), deps.begin(), deps.end());
    d_substitutionCache.erase(it);
  }
}

Node SubstitutionMap::apply(TNode t, Rewriter* r, std::set<TNode>* tracker,
                            const ShouldTraverseCallback* cb)
{
  if (d_cacheInvalidated)
  {
    d_substitutionCache.clear();
    d_numDependents = 0;
    d_cacheUnwalked = false;
    d_cacheInvalidated = false;
  }
  Node result = internalSubstitute(t, tracker, cb);
  if (r != nullptr) result = r->rewrite(result);
  return result;
}

Node SubstitutionMap::cached(TNode n) const
{
  if (n.getId() < d_minKeyId)
  {
    // Older than every key, so no key occurs in it.
    return n;
  }
  auto it = d_substitutionCache.find(n);
  return it == d_substitutionCache.end() ? Node::null() : it->second.d_result;
}

void SubstitutionMap::addDependent(TNode n, TNode dependent)
{
  if (n.getId() < d_minKeyId)
  {
    return;
  }
  auto it = d_substitutionCache.find(n);
  if (it != d_substitutionCache.end())
  {
    it->second.d_dependents.push_back(dependent);
    ++d_numDependents;
  }
}

void SubstitutionMap::cache(TNode n, TNode result,
                            std::initializer_list<TNode> deps)
{
  d_substitutionCache[n].d_result = result;
  for (TNode d : deps)
  {
    addDependent(d, n);
  }
}

Node SubstitutionMap::internalSubstitute(TNode t, std::set<TNode>* tracker,
                                         const ShouldTraverseCallback* cb)
{
  if (d_substitutions.size() == 0) return t;
  struct Element
  {
    Node d_node;
    bool d_childrenAdded;
  };
  std::vector<Element> stack;
  stack.push_back({t, false});
  // The value of key n when it differs from n, else null.
  auto replacement = [this](TNode n) -> Node
  {
    auto it = d_substitutions.find(n);
    if (it == d_substitutions.end() || it->second == n) return Node::null();
    return it->second;
  };
  // Caches the result of cur, built from its operator and children (each
  // cached, so each records cur as its dependent).
  auto cacheBuilt = [this](TNode cur, TNode result)
  {
    d_substitutionCache[cur].d_result = result;
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      addDependent(cur.getOperator(), cur);
    }
    for (TNode c : cur) addDependent(c, cur);
  };
  while (!stack.empty())
  {
    Node cur = stack.back().d_node;
    if (!cached(cur).isNull())
    {
      stack.pop_back();
      continue;
    }
    Node rhs = replacement(cur);
    if (!rhs.isNull())
    {
      Node res = cached(rhs);
      if (res.isNull())
      {
        stack.push_back({rhs, false});
        continue;
      }
      if (tracker == nullptr && d_compress) d_substitutions.insert(cur, res);
      cache(cur, res, {rhs});
      stack.pop_back();
      if (tracker != nullptr) tracker->insert(cur);
      continue;
    }
    if (stack.back().d_childrenAdded)
    {
      NodeBuilder nb(cur.getNodeManager(), cur.getKind());
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << cached(cur.getOperator());
      }
      for (const Node& c : cur) nb << cached(c);
      Node result = nb.constructNode();
      if (result != cur)
      {
        Node res = cached(result);
        if (!res.isNull())
        {
          cacheBuilt(cur, res);
          addDependent(result, cur);
        }
        else
        {
          Node rhs2 = replacement(result);
          if (!rhs2.isNull())
          {
            Node res2 = cached(rhs2);
            if (res2.isNull())
            {
              stack.push_back({rhs2, false});
              continue;
            }
            if (d_compress) d_substitutions.insert(result, res2);
            cache(result, res2, {rhs2});
            if (tracker != nullptr) tracker->insert(result);
          }
          else
          {
            // Built from fully substituted children and not a key: its own
            // result.
            cacheBuilt(result, result);
          }
          cacheBuilt(cur, cached(result));
          addDependent(result, cur);
        }
      }
      else
      {
        cacheBuilt(cur, cur);
      }
      stack.pop_back();
      continue;
    }
    if (cb != nullptr && !cb->shouldTraverse(cur))
    {
      cache(cur, cur, {});
      d_cacheUnwalked = true;
      stack.pop_back();
      continue;
    }
    bool param = cur.getMetaKind() == kind::metakind::PARAMETERIZED;
    if (cur.getNumChildren() > 0 || param)
    {
      stack.back().d_childrenAdded = true;
      if (param)
      {
        Node op = cur.getOperator();
        if (cached(op).isNull()) stack.push_back({op, false});
      }
      for (const Node& c : cur)
      {
        if (cached(c).isNull()) stack.push_back({c, false});
      }
      continue;
    }
    cache(cur, cur, {});
    stack.pop_back();
  }
  return cached(t);
}

std::unordered_map<Node, Node> SubstitutionMap::getSubstitutions() const
{
  std::unordered_map<Node, Node> m;
  for (const auto& [k, v] : d_substitutions) m.emplace(k, v);
  return m;
}

Node SubstitutionMap::toFormula(NodeManager* nm) const
{
  std::vector<Node> eqs;
  for (const auto& [k, v] : d_substitutions) eqs.push_back(k.eqNode(v));
  if (eqs.empty()) return nm->mkConst(true);
  if (eqs.size() == 1) return eqs[0];
  return nm->mkNode(kind::AND, eqs);
}

void SubstitutionMap::print(std::ostream& out) const
{
  for (const auto& [k, v] : d_substitutions)
  {
    out << k << " -> " << v << std::endl;
  }
}

std::string SubstitutionMap::toString() const
{
  std::ostringstream ss;
  print(ss);
  return ss.str();
}

std::ostream& operator<<(std::ostream& out,
                         const SubstitutionMap::NodeMap::const_iterator&)
{
  return out << "[CDMap-iterator]";
}

}  // namespace quzo::internal::theory
