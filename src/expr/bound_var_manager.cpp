/* Canonical bound variables and their cache terms. */
#include "expr/bound_var_manager.h"

#include "expr/node_manager.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal
{

BoundVarManager::BoundVarManager() = default;

BoundVarManager::~BoundVarManager() = default;

bool BoundVarManager::KeyLess::operator()(const Key& a, const Key& b) const
{
  if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
  if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
  return std::get<2>(a) < std::get<2>(b);
}

Node BoundVarManager::mkBoundVar(BoundVarId id, const Node& n,
                                 const TypeNode& tn)
{
  Key key(id, tn, n);
  auto it = d_cache.lower_bound(key);
  if (it != d_cache.end() && !KeyLess()(key, it->first)) return it->second;
  Node v = NodeManager::mkBoundVar(tn);
  d_cache.emplace_hint(it, key, v);
  return v;
}

Node BoundVarManager::mkBoundVarNamed(BoundVarId id, const Node& n,
                                      const std::string& name,
                                      const TypeNode& tn)
{
  Node v = mkBoundVar(id, n, tn);
  setNameAttr(v, name);
  return v;
}

Node BoundVarManager::getCacheValue(const Node& a, const Node& b)
{
  return a.getNodeManager()->mkNode(kind::SEXPR, {a, b});
}

Node BoundVarManager::getCacheValue(const Node& a, const Node& b, const Node& c)
{
  return a.getNodeManager()->mkNode(kind::SEXPR, {a, b, c});
}

Node BoundVarManager::getCacheValue(const Node& a, const Node& b, uint64_t i)
{
  return getCacheValue(a, b, getCacheIndexValue(i));
}

Node BoundVarManager::getCacheValue(const Node& a, uint64_t i)
{
  return getCacheValue(a, getCacheIndexValue(i));
}

Node BoundVarManager::getCacheIndexValue(uint64_t i)
{
  return NodeManager::currentNodeManager()->mkConstInt(Rational(Integer(i)));
}

void BoundVarManager::setNameAttr(const Node& v, const std::string& name)
{
  NodeManager::setAttribute(v, NameAttr(), name);
}

}  // namespace quzo::internal
