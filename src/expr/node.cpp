/*
 * The operations of Node and TNode that consult the node manager: building
 * conveniences, types, constness, names, skolem queries, substitution; and
 * the flattening of nested applications.
 */
#include "expr/node.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/type_checker.h"
#include "expr/type_checking_exception.h"

namespace quzo::internal
{

template <bool rc>
bool NodeTemplate<rc>::hasOperator() const
{
  return NodeManager::hasOperator(getKind());
}

template <bool rc>
Node NodeTemplate<rc>::getOperator() const
{
  switch (getMetaKind())
  {
    case kind::metakind::OPERATOR:
      return Node(getNodeManager()->operatorOf(getKind()));
    case kind::metakind::PARAMETERIZED:
      return Node(d_nv->getOperator());
    case kind::metakind::INVALID:
    case kind::metakind::VARIABLE:
    case kind::metakind::CONSTANT:
    case kind::metakind::NULLARY_OPERATOR:
      break;
  }
  Assert(false) << "getOperator() of a node without operator";
  return Node();
}

template <bool rc>
Node NodeTemplate<rc>::eqNode(TNode right) const
{
  return NodeManager::mkNode(kind::EQUAL, TNode(*this), right);
}

template <bool rc>
Node NodeTemplate<rc>::notNode() const
{
  return NodeManager::mkNode(kind::NOT, TNode(*this));
}

template <bool rc>
Node NodeTemplate<rc>::negate() const
{
  return getKind() == kind::NOT ? Node((*this)[0]) : notNode();
}

template <bool rc>
Node NodeTemplate<rc>::andNode(TNode right) const
{
  return NodeManager::mkNode(kind::AND, TNode(*this), right);
}

template <bool rc>
Node NodeTemplate<rc>::orNode(TNode right) const
{
  return NodeManager::mkNode(kind::OR, TNode(*this), right);
}

template <bool rc>
Node NodeTemplate<rc>::iteNode(TNode thenpart, TNode elsepart) const
{
  return NodeManager::mkNode(kind::ITE, TNode(*this), thenpart, elsepart);
}

template <bool rc>
TypeNode NodeTemplate<rc>::getType(bool check) const
{
  TypeNode t = NodeManager::getType(TNode(*this), check, nullptr);
  if (QUZO_PREDICT_FALSE(t.isNull()))
  {
    std::stringstream ss;
    NodeManager::getType(TNode(*this), check, &ss);
    throw TypeCheckingExceptionPrivate(TNode(*this), ss.str());
  }
  return t;
}

template <bool rc>
bool NodeTemplate<rc>::isConst() const
{
  if (isNull()) return false;
  switch (getMetaKind())
  {
    case kind::metakind::VARIABLE:
      return false;
    case kind::metakind::CONSTANT:
      return true;
    default:
      break;
  }
  auto known = [](TNode n)
  {
    auto mk = n.getMetaKind();
    return mk == kind::metakind::VARIABLE || mk == kind::metakind::CONSTANT ||
           NodeManager::getAttribute(n, IsConstComputedAttr());
  };
  if (known(*this))
  {
    return NodeManager::getAttribute(*this, IsConstAttr());
  }
  // The rules that decide from the constness of the children (constructor
  // applications, for one) ask the children in turn, and a list constant
  // nests as deep as it is long: compute the children first, bottom-up,
  // so that every request of a rule finds its answer cached.
  NodeManager* nm = getNodeManager();
  std::vector<std::pair<TNode, bool>> stack{{TNode(*this), false}};
  while (!stack.empty())
  {
    auto [n, ready] = stack.back();
    if (ready)
    {
      stack.pop_back();
      if (known(n)) continue;
      bool c = TypeChecker::computeIsConst(nm, n);
      NodeManager::setAttribute(n, IsConstAttr(), c);
      NodeManager::setAttribute(n, IsConstComputedAttr(), true);
      continue;
    }
    stack.back().second = true;
    if (!TypeChecker::hasIsConstRule(n.getKind())) continue;
    for (TNode c : n)
    {
      if (!known(c)) stack.emplace_back(c, false);
    }
  }
  return NodeManager::getAttribute(*this, IsConstAttr());
}

template <bool rc>
std::string NodeTemplate<rc>::getName() const
{
  return NodeManager::getAttribute(*this, NameAttr());
}

template <bool rc>
bool NodeTemplate<rc>::hasName() const
{
  return NodeManager::hasAttribute(*this, NameAttr());
}

template <bool rc>
SkolemId NodeTemplate<rc>::getSkolemId() const
{
  return SkolemManager::getSkolemId(TNode(*this));
}

template <bool rc>
std::vector<Node> NodeTemplate<rc>::getSkolemIndices() const
{
  return SkolemManager::getSkolemIndices(TNode(*this));
}

template <bool rc>
InternalSkolemId NodeTemplate<rc>::getInternalSkolemId() const
{
  return SkolemManager::getInternalSkolemId(TNode(*this));
}

/*
 * Substitution walks the term with an explicit stack. Every node built is
 * kept alive in `keep` until the call returns (the caches hold non-counting
 * handles).
 *
 * A node is made after all of its subterms, and ids are drawn in creation
 * order, so a subterm's id is at most its term's: a term whose id is smaller
 * than that of every replaced node cannot contain one and is not entered.
 * This keeps substituting a fresh variable into a large term that the
 * variable occurs near the top of as cheap as the part that changes.
 */
template <bool rc>
Node NodeTemplate<rc>::substitute(TNode x, TNode y,
                                  std::unordered_map<TNode, TNode>& cache) const
{
  TNode top(*this);
  if (top.getNumChildren() == 0 || x == y || top.getId() < x.getId())
  {
    return Node(top);
  }
  auto it = cache.find(top);
  if (it != cache.end()) return Node(it->second);
  std::vector<Node> keep;
  /* Older than x: cannot contain it. */
  auto older = [&](TNode c) { return c.getId() < x.getId(); };
  /* A node needs computing when it is not x, has children, may contain x
   * and is not in the cache; the others are answered directly. */
  auto result = [&](TNode c) -> TNode
  {
    if (c == x) return y;
    if (c.getNumChildren() == 0 || older(c)) return c;
    return cache.at(c);
  };
  auto needs = [&](TNode c)
  {
    return c != x && c.getNumChildren() > 0 && !older(c) &&
           cache.find(c) == cache.end();
  };
  std::vector<std::pair<TNode, bool>> stack;
  stack.emplace_back(top, false);
  while (!stack.empty())
  {
    auto [n, expanded] = stack.back();
    if (!expanded)
    {
      if (!needs(n))
      {
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        TNode op(n.getNodeValue()->getOperator());
        if (needs(op)) stack.emplace_back(op, false);
      }
      for (TNode c : n)
      {
        if (needs(c)) stack.emplace_back(c, false);
      }
      continue;
    }
    stack.pop_back();
    if (cache.find(n) != cache.end()) continue;
    NodeBuilder nb(n.getNodeManager(), n.getKind());
    if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb.append(result(TNode(n.getNodeValue()->getOperator())));
    }
    for (TNode c : n) nb.append(result(c));
    keep.push_back(nb.constructNode());
    cache[n] = keep.back();
  }
  return Node(cache.at(top));
}

template <bool rc>
Node NodeTemplate<rc>::substitutePairs(
    const std::vector<std::pair<TNode, TNode>>& pairs,
    std::unordered_map<TNode, TNode>& cache,
    const std::function<bool(TNode)>* mayContain) const
{
  std::vector<Node> keep;
  uint64_t minId = UINT64_MAX;
  for (const auto& p : pairs) minId = std::min(minId, p.first.getId());
  /* Many pairs are looked up by hashing (the first pair of a node wins, as
   * in the search of a short list). */
  constexpr size_t kListedPairs = 8;
  std::unordered_map<TNode, TNode> replacement;
  if (pairs.size() > kListedPairs)
  {
    for (const auto& [from, to] : pairs) replacement.emplace(from, to);
  }
  auto replaced = [&](TNode n, TNode& to) -> bool
  {
    if (pairs.size() > kListedPairs)
    {
      auto it = replacement.find(n);
      if (it == replacement.end()) return false;
      to = it->second;
      return true;
    }
    for (const auto& p : pairs)
    {
      if (p.first == n)
      {
        to = p.second;
        return true;
      }
    }
    return false;
  };
  /* Answers the nodes that need no building (caching them), or false. */
  auto direct = [&](TNode n) -> bool
  {
    if (cache.find(n) != cache.end()) return true;
    TNode to;
    if (replaced(n, to))
    {
      cache[n] = to;
      return true;
    }
    if (n.getNumChildren() == 0 || n.getId() < minId ||
        (mayContain != nullptr && !(*mayContain)(n)))
    {
      cache[n] = n;
      return true;
    }
    return false;
  };
  TNode top(*this);
  std::vector<std::pair<TNode, bool>> stack;
  stack.emplace_back(top, false);
  while (!stack.empty())
  {
    auto [n, expanded] = stack.back();
    if (!expanded)
    {
      if (direct(n))
      {
        stack.pop_back();
        continue;
      }
      stack.back().second = true;
      if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        stack.emplace_back(TNode(n.getNodeValue()->getOperator()), false);
      }
      for (TNode c : n) stack.emplace_back(c, false);
      continue;
    }
    stack.pop_back();
    if (cache.find(n) != cache.end()) continue;
    NodeBuilder nb(n.getNodeManager(), n.getKind());
    if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb.append(cache.at(TNode(n.getNodeValue()->getOperator())));
    }
    for (TNode c : n) nb.append(cache.at(c));
    keep.push_back(nb.constructNode());
    cache[n] = keep.back();
  }
  return Node(cache.at(top));
}

template class NodeTemplate<true>;
template class NodeTemplate<false>;

std::ostream& printNodeVector(std::ostream& out, const std::vector<Node>& nodes,
                              const std::string& open, const std::string& close,
                              const std::string& separator)
{
  out << open;
  for (size_t i = 0; i < nodes.size(); ++i)
  {
    if (i > 0) out << separator;
    out << nodes[i];
  }
  return out << close;
}

namespace expr
{

void collectNaryChildren(TNode t, std::vector<TNode>& out, Kind k)
{
  std::vector<TNode> stack{t};
  while (!stack.empty())
  {
    TNode e = stack.back();
    stack.pop_back();
    if (e.getKind() == k)
    {
      for (uint32_t i = e.getNumChildren(); i > 0; --i)
      {
        stack.push_back(e[i - 1]);
      }
    }
    else
    {
      out.push_back(e);
    }
  }
}

void collectNaryChildren(TNode t, std::vector<TNode>& out)
{
  collectNaryChildren(t, out, t.getKind());
}

Node flattenNary(NodeManager* nm, TNode t)
{
  Kind k = t.getKind();
  bool nested = false;
  for (TNode c : t)
  {
    if (c.getKind() == k)
    {
      nested = true;
      break;
    }
  }
  if (!nested) return Node(t);
  std::vector<TNode> leaves;
  collectNaryChildren(t, leaves);
  NodeBuilder nb(nm, k);
  nb.append(leaves);
  return nb.constructNode();
}

}  // namespace expr

}  // namespace quzo::internal
