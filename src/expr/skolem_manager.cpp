/* Making, naming and identifying skolems. */
#include "expr/skolem_manager.h"

#include <sstream>

#include "expr/node_manager.h"
#include "expr/sort_to_term.h"
#include "support/exception.h"
#include "util/rational.h"

namespace quzo::internal
{

SkolemManager::SkolemManager() : d_nameCounter(0) {}

SkolemManager::~SkolemManager() = default;

bool SkolemManager::KeyLess::operator()(const Key& a, const Key& b) const
{
  if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
  if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
  return std::get<2>(a) < std::get<2>(b);
}

Node SkolemManager::packIndices(const std::vector<Node>& indices)
{
  if (indices.empty()) return Node();
  if (indices.size() == 1) return indices[0];
  NodeManager* nm = indices[0].getNodeManager();
  return nm->mkNode(kind::SEXPR, indices);
}

std::vector<Node> SkolemManager::unpackIndex(const Node& index)
{
  if (index.isNull()) return {};
  if (index.getKind() == kind::SEXPR)
  {
    return std::vector<Node>(index.begin(), index.end());
  }
  return {index};
}

uint32_t SkolemManager::internalIdOfIndex(const Node& index)
{
  Node n = index.getKind() == kind::SEXPR ? index[0] : index;
  if (n.getKind() != kind::CONST_INTEGER) return 0;
  /* The low 32 bits of the magnitude of the numerator. */
  Integer v = n.getConst<Rational>().getNumerator().abs();
  return static_cast<uint32_t>(v.extractBitRange(32, 0).getUnsignedLong());
}

Node SkolemManager::mkSkolem(SkolemId id, const std::vector<Node>& indices)
{
  return mkTypedSkolem(id, getTypeForSkolemId(id, indices), indices);
}

Node SkolemManager::mkTypedSkolem(SkolemId id, const TypeNode& type,
                                  const std::vector<Node>& indices)
{
  return mkTypedSkolem(id, type, packIndices(indices));
}

Node SkolemManager::mkTypedSkolem(SkolemId id, const TypeNode& type,
                                  const Node& index)
{
  Key key(id, type, index);
  auto it = d_skolemByKey.find(key);
  if (it != d_skolemByKey.end()) return it->second;
  std::stringstream prefix;
  prefix << "@";
  if (id == SkolemId::INTERNAL)
  {
    prefix << static_cast<InternalSkolemId>(internalIdOfIndex(index));
  }
  else
  {
    prefix << id;
  }
  Node k = mkSkolemNode(kind::SKOLEM, prefix.str(), type, 0);
  d_skolemByKey.emplace(key, k);
  d_keyBySkolem.emplace(k, key);
  return k;
}

Node SkolemManager::mkInternalSkolem(InternalSkolemId iid, const TypeNode& type,
                                     const std::vector<Node>& indices)
{
  NodeManager* nm =
      type.isNull() ? NodeManager::currentNodeManager() : type.getNodeManager();
  std::vector<Node> all;
  all.push_back(nm->mkConstInt(Rational(static_cast<uint32_t>(iid))));
  all.insert(all.end(), indices.begin(), indices.end());
  return mkTypedSkolem(SkolemId::INTERNAL, type, all);
}

Node SkolemManager::mkDummySkolem(const std::string& prefix,
                                  const TypeNode& type,
                                  const std::string& comment, int flags)
{
  (void)comment;
  return mkSkolemNode(kind::DUMMY_SKOLEM, prefix, type, flags);
}

Node SkolemManager::mkSkolemNode(Kind k, const std::string& prefix,
                                 const TypeNode& type, int flags)
{
  NodeManager* nm =
      type.isNull() ? NodeManager::currentNodeManager() : type.getNodeManager();
  NodeBuilder nb(nm, k);
  Node n = nb.constructNode();
  std::string name = prefix;
  if ((flags & SKOLEM_EXACT_NAME) == 0)
  {
    name += "_" + std::to_string(++d_nameCounter);
  }
  NodeManager::setAttribute(n, NameAttr(), name);
  NodeManager::setAttribute(n, expr::TypeAttr(), type);
  NodeManager::setAttribute(n, expr::TypeCheckedAttr(), true);
  return n;
}

const SkolemManager::Key* SkolemManager::lookupKey(TNode k) const
{
  auto it = d_keyBySkolem.find(Node(k));
  return it == d_keyBySkolem.end() ? nullptr : &it->second;
}

bool SkolemManager::isSkolem(TNode k, SkolemId& id, Node& index)
{
  if (k.getKind() != kind::SKOLEM) return false;
  const Key* key = k.getNodeManager()->getSkolemManager()->lookupKey(k);
  if (key == nullptr) return false;
  id = std::get<0>(*key);
  index = std::get<2>(*key);
  return true;
}

SkolemId SkolemManager::getSkolemId(TNode k)
{
  SkolemId id = SkolemId::NONE;
  Node index;
  isSkolem(k, id, index);
  return id;
}

std::vector<Node> SkolemManager::getSkolemIndices(TNode k)
{
  SkolemId id;
  Node index;
  if (!isSkolem(k, id, index)) return {};
  return unpackIndex(index);
}

InternalSkolemId SkolemManager::getInternalSkolemId(TNode k)
{
  SkolemId id;
  Node index;
  if (!isSkolem(k, id, index) || id != SkolemId::INTERNAL)
  {
    return InternalSkolemId::NONE;
  }
  return static_cast<InternalSkolemId>(internalIdOfIndex(index));
}

bool SkolemManager::isAbstractValue(TNode k)
{
  return getInternalSkolemId(k) == InternalSkolemId::ABSTRACT_VALUE;
}

TypeNode SkolemManager::getTypeForSkolemId(SkolemId id,
                                           const std::vector<Node>& indices)
{
  switch (id)
  {
    case SkolemId::INTERNAL:
    case SkolemId::NONE:
      return TypeNode();
    case SkolemId::PURIFY:
    case SkolemId::TRANSCENDENTAL_PURIFY:
      return indices.at(0).getType();
    case SkolemId::GROUND_TERM:
    case SkolemId::ARITH_VTS_INFINITY:
    case SkolemId::ARITH_VTS_INFINITY_FREE:
    case SkolemId::WITNESS_STRING_LENGTH:
      return indices.at(0).getConst<SortToTerm>().getType();
    default:
      break;
  }
  std::stringstream ss;
  ss << "the type of a skolem of identifier " << id << " is not supported yet";
  throw Exception(ss.str());
}

}  // namespace quzo::internal
