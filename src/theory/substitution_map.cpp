/* Substitution maps. */
#include "theory/substitution_map.h"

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
    d_cacheInvalidated = true;
  }
  else
  {
    d_substitutionCache[x] = t;
  }
}

void SubstitutionMap::addSubstitutions(SubstitutionMap& other, bool invalidate)
{
  for (const auto& [k, v] : other.d_substitutions)
  {
    d_substitutions.insert(k, v);
    if (!invalidate) d_substitutionCache[k] = v;
  }
  if (invalidate) d_cacheInvalidated = true;
}

void SubstitutionMap::eraseSubstitution(TNode x, bool invalidate)
{
  d_substitutions.insert(x, x);
  if (invalidate) d_cacheInvalidated = true;
}

Node SubstitutionMap::apply(TNode t, Rewriter* r, std::set<TNode>* tracker,
                            const ShouldTraverseCallback* cb)
{
  if (d_cacheInvalidated)
  {
    d_substitutionCache.clear();
    d_cacheInvalidated = false;
  }
  Node result = internalSubstitute(t, tracker, cb);
  if (r != nullptr) result = r->rewrite(result);
  return result;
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
  auto cached = [this](TNode n) -> const Node*
  {
    auto it = d_substitutionCache.find(n);
    return it == d_substitutionCache.end() ? nullptr : &it->second;
  };
  // The value of key n when it differs from n, else null.
  auto replacement = [this](TNode n) -> Node
  {
    auto it = d_substitutions.find(n);
    if (it == d_substitutions.end() || it->second == n) return Node::null();
    return it->second;
  };
  while (!stack.empty())
  {
    Node cur = stack.back().d_node;
    if (cached(cur) != nullptr)
    {
      stack.pop_back();
      continue;
    }
    Node rhs = replacement(cur);
    if (!rhs.isNull())
    {
      const Node* rc = cached(rhs);
      if (rc == nullptr)
      {
        stack.push_back({rhs, false});
        continue;
      }
      Node res = *rc;
      if (tracker == nullptr && d_compress) d_substitutions.insert(cur, res);
      d_substitutionCache[cur] = res;
      stack.pop_back();
      if (tracker != nullptr) tracker->insert(cur);
      continue;
    }
    if (stack.back().d_childrenAdded)
    {
      NodeBuilder nb(cur.getNodeManager(), cur.getKind());
      if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << *cached(cur.getOperator());
      }
      for (const Node& c : cur) nb << *cached(c);
      Node result = nb.constructNode();
      if (result != cur)
      {
        const Node* rr = cached(result);
        if (rr != nullptr)
        {
          result = *rr;
        }
        else
        {
          Node rhs2 = replacement(result);
          if (!rhs2.isNull())
          {
            const Node* rc2 = cached(rhs2);
            if (rc2 == nullptr)
            {
              stack.push_back({rhs2, false});
              continue;
            }
            Node res2 = *rc2;
            if (d_compress) d_substitutions.insert(result, res2);
            d_substitutionCache[result] = res2;
            if (tracker != nullptr) tracker->insert(result);
            result = res2;
          }
        }
      }
      d_substitutionCache[cur] = result;
      stack.pop_back();
      continue;
    }
    if (cb != nullptr && !cb->shouldTraverse(cur))
    {
      d_substitutionCache[cur] = cur;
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
        if (cached(op) == nullptr) stack.push_back({op, false});
      }
      for (const Node& c : cur)
      {
        if (cached(c) == nullptr) stack.push_back({c, false});
      }
      continue;
    }
    d_substitutionCache[cur] = cur;
    stack.pop_back();
  }
  return d_substitutionCache[t];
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
