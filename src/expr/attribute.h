/*
 * Node attributes: facts attached to nodes after they are built.
 *
 * An attribute kind is `expr::Attribute<Tag, V>`: Tag is an empty type that
 * makes the kind distinct, V the value type (bool, uint64_t, Node, TypeNode or
 * std::string). Each kind draws a process-wide id from the counter of its
 * value type when the library is loaded; a boolean id is a bit number in the
 * node's one 64-bit word, so at most 64 boolean kinds exist. A cached yes/no
 * property of a node uses two boolean kinds: the answer and one whose tag ends
 * in "Computed".
 *
 * The values live in the AttributeManager of the node's own node manager.
 * Keys never keep their nodes alive; Node and TypeNode values do.
 *
 *   struct MyTag {};
 *   using MyAttr = expr::Attribute<MyTag, uint64_t>;
 *   nm->setAttribute(n, MyAttr(), 5);  // see NodeManager
 */
#ifndef QUZO__EXPR__ATTRIBUTE_H
#define QUZO__EXPR__ATTRIBUTE_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/node_value_map.h"
#include "expr/type_node.h"
#include "support/check.h"

namespace quzo::internal::expr
{

namespace attr
{

/** One process-wide id counter per value type, written at load time. */
template <class V>
struct AttributeIdCounter
{
  static inline uint64_t s_next = 0;
};

/** Draws the next boolean id; fatal beyond 63 (a build-time mistake). */
uint64_t registerBoolAttribute();

/** Which table an attribute id belongs to. */
enum AttributeTableId : uint32_t
{
  BOOL_TABLE = 0,
  UINT64_TABLE = 1,
  TNODE_TABLE = 2,
  NODE_TABLE = 3,
  TYPE_NODE_TABLE = 4,
  STRING_TABLE = 5,
  /* Context-dependent attribute tables; this manager stores none. */
  CD_BOOL_TABLE = 6,
  CD_UINT64_TABLE = 7,
  CD_TNODE_TABLE = 8,
  CD_NODE_TABLE = 9,
  CD_STRING_TABLE = 10,
  CD_PTR_TABLE = 11
};

template <class V>
struct TableIdOf;
template <>
struct TableIdOf<bool>
{
  static constexpr AttributeTableId value = BOOL_TABLE;
};
template <>
struct TableIdOf<uint64_t>
{
  static constexpr AttributeTableId value = UINT64_TABLE;
};
template <>
struct TableIdOf<TNode>
{
  static constexpr AttributeTableId value = TNODE_TABLE;
};
template <>
struct TableIdOf<Node>
{
  static constexpr AttributeTableId value = NODE_TABLE;
};
template <>
struct TableIdOf<TypeNode>
{
  static constexpr AttributeTableId value = TYPE_NODE_TABLE;
};
template <>
struct TableIdOf<std::string>
{
  static constexpr AttributeTableId value = STRING_TABLE;
};

/** The tag of a node's type, which the attribute manager keeps apart. */
struct TypeTag
{
};

/** Names one attribute kind for deletion by kind. */
struct AttrIdRecord
{
  AttributeTableId d_tableId;
  uint64_t d_id;
};
using AttrIdVec = std::vector<const AttrIdRecord*>;

}  // namespace attr

/**
 * An attribute kind. Its id is drawn once, at load time (the first source
 * file whose initialiser reaches it draws it; a guard makes later reaches do
 * nothing), and is the same for every node manager of the process.
 */
template <class T, class V>
class Attribute
{
 public:
  using value_type = V;

  static uint64_t getId()
  {
    if (QUZO_PREDICT_FALSE(!s_registered)) doRegister();
    (void)s_loadTime;
    return s_id;
  }
  /** The record naming this kind for AttributeManager::deleteAttributes. */
  static const attr::AttrIdRecord* getRecord()
  {
    static const attr::AttrIdRecord r{attr::TableIdOf<V>::value, getId()};
    return &r;
  }

 private:
  static void doRegister()
  {
    s_registered = true;
    if constexpr (std::is_same_v<V, bool>)
    {
      s_id = attr::registerBoolAttribute();
    }
    else
    {
      s_id = attr::AttributeIdCounter<V>::s_next++;
    }
  }
  static inline uint64_t s_id = 0;
  static inline bool s_registered = false;
  /* Instantiated with getId, so the id is drawn by a load-time initialiser. */
  static inline const bool s_loadTime = (getId(), true);
};

namespace attr
{

/**
 * A table of valued attributes: per node value, a vector of (id, value)
 * pairs sorted by id without duplicates.
 */
template <class V>
class AttributeTable
{
 public:
  using Pairs = std::vector<std::pair<uint64_t, V>>;

  /** The value of attribute `id` of nv, or null. */
  const V* find(uint64_t id, const NodeValue* nv) const
  {
    const Pairs* p = d_map.find(nv);
    if (p == nullptr) return nullptr;
    auto it = std::lower_bound(p->begin(), p->end(), id,
                               [](const std::pair<uint64_t, V>& e, uint64_t i)
                               { return e.first < i; });
    return it != p->end() && it->first == id ? &it->second : nullptr;
  }

  /**
   * Stores a value; returns the old value (default when there was none) for
   * the caller to release after the table is consistent again.
   */
  V set(uint64_t id, NodeValue* nv, V value)
  {
    Pairs& p = d_map[nv];
    auto it = std::lower_bound(p.begin(), p.end(), id,
                               [](const std::pair<uint64_t, V>& e, uint64_t i)
                               { return e.first < i; });
    if (it != p.end() && it->first == id)
    {
      std::swap(it->second, value);
      return value;
    }
    p.insert(it, std::make_pair(id, std::move(value)));
    return V();
  }

  /** Removes nv's entry; the pairs are returned for the caller to drop. */
  Pairs extract(const NodeValue* nv) { return d_map.extract(nv); }

  /** The number of (id, value) pairs over all nodes. */
  size_t numPairs() const
  {
    size_t n = 0;
    const_cast<NodeValueMap<Pairs>&>(d_map).forEach([&n](NodeValue*, Pairs& p)
                                                    { n += p.size(); });
    return n;
  }
  size_t numNodes() const { return d_map.size(); }
  NodeValueMap<Pairs>& map() { return d_map; }

 private:
  NodeValueMap<Pairs> d_map;
};

/**
 * The attribute store of one node manager: a table of boolean words and five
 * tables of valued attributes.
 *
 * A node's type (Attribute<TypeTag, TypeNode>) is read on every fact the
 * engine routes, so it skips the tables: each distinct type gets an index in
 * d_types, and the node value keeps that index in its own type slot. The
 * list holds a reference on each type, so types live until teardown; an
 * index is never reused (teardown nulls the entries), so a value that
 * outlives the teardown reads "no type". Once the slot's range is used up,
 * further types fall back to the type table.
 */
class AttributeManager
{
 public:
  AttributeManager() = default;
  AttributeManager(const AttributeManager&) = delete;
  AttributeManager& operator=(const AttributeManager&) = delete;
  ~AttributeManager();

  /* Reads and writes. The in-deletion flag is set while a write may release
   * node references, so that zombie reclamation stays out of the tables. */
  template <class T>
  bool getAttribute(const NodeValue* nv, const Attribute<T, bool>&) const
  {
    const uint64_t* w = d_boolTable.find(nv);
    return w != nullptr && ((*w >> Attribute<T, bool>::getId()) & 1);
  }
  template <class T, class V>
  V getAttribute(const NodeValue* nv, const Attribute<T, V>& a) const
  {
    const V* v = findAttribute(nv, a);
    return v == nullptr ? V() : *v;
  }
  template <class T, class V>
  bool hasAttribute(const NodeValue* nv, const Attribute<T, V>&) const
  {
    if constexpr (std::is_same_v<V, bool>)
    {
      return d_boolTable.find(nv) != nullptr;
    }
    else
    {
      return findAttribute(nv, Attribute<T, V>()) != nullptr;
    }
  }
  /** A pointer to the stored value, or null; valid until the next write. */
  template <class T, class V>
  const V* findAttribute(const NodeValue* nv, const Attribute<T, V>&) const
  {
    if constexpr (std::is_same_v<T, TypeTag>)
    {
      return findType(nv);
    }
    else
    {
      return table<V>().find(Attribute<T, V>::getId(), nv);
    }
  }
  template <class T>
  void setAttribute(NodeValue* nv, const Attribute<T, bool>&, bool value)
  {
    uint64_t& w = d_boolTable[nv];
    uint64_t bit = uint64_t(1) << Attribute<T, bool>::getId();
    w = value ? (w | bit) : (w & ~bit);
  }
  template <class T, class V>
  void setAttribute(NodeValue* nv, const Attribute<T, V>&,
                    const typename Attribute<T, V>::value_type& value)
  {
    if constexpr (std::is_same_v<T, TypeTag>)
    {
      setType(nv, value);
    }
    else
    {
      /* The replaced value is released after the table is consistent. */
      V old = table<V>().set(Attribute<T, V>::getId(), nv, value);
      (void)old;
    }
  }

  /** The number of distinct types indexed so far (tests, benchmarks). */
  size_t numIndexedTypes() const { return d_types.size() - 1; }

  /** True while attributes are being deleted (no reclamation then). */
  bool inDeletion() const { return d_inDeletion; }

  /** Removes every attribute of one node value (its reclamation). */
  void deleteAllAttributes(NodeValue* nv);
  /** Empties every table (the node manager's teardown). */
  void deleteAllAttributes();
  /** Removes the named attribute kinds from every node. */
  void deleteAttributes(const AttrIdVec& ids);

  /** Statistics for tests and benchmarks. */
  size_t numBoolEntries() const { return d_boolTable.size(); }
  template <class V>
  size_t numPairs() const
  {
    return table<V>().numPairs();
  }
  template <class V>
  size_t numNodes() const
  {
    return table<V>().numNodes();
  }
  template <class V>
  size_t capacity()
  {
    return table<V>().map().capacity();
  }

 private:
  using TypeAttrOfManager = Attribute<TypeTag, TypeNode>;

  const TypeNode* findType(const NodeValue* nv) const
  {
    uint64_t slot = nv->d_typeSlot;
    if (QUZO_PREDICT_TRUE(slot != 0))
    {
      const TypeNode& t = d_types[slot];
      return t.isNull() ? nullptr : &t;
    }
    return QUZO_PREDICT_TRUE(!d_typeOverflow)
               ? nullptr
               : d_typeTable.find(TypeAttrOfManager::getId(), nv);
  }
  void setType(NodeValue* nv, const TypeNode& type);

  template <class V>
  AttributeTable<V>& table();
  template <class V>
  const AttributeTable<V>& table() const
  {
    return const_cast<AttributeManager*>(this)->table<V>();
  }
  template <class V>
  void deleteFromTable(AttributeTable<V>& table,
                       const std::vector<uint64_t>& ids);
  template <class V>
  void rebuildTable(AttributeTable<V>& table);

  bool d_inDeletion = false;
  NodeValueMap<uint64_t> d_boolTable;
  AttributeTable<uint64_t> d_intTable;
  AttributeTable<TNode> d_tnodeTable;
  AttributeTable<Node> d_nodeTable;
  AttributeTable<TypeNode> d_typeTable;
  AttributeTable<std::string> d_stringTable;
  /** The indexed types; entry 0 is the null type ("none"). */
  std::vector<TypeNode> d_types{TypeNode()};
  /** The index of each type in d_types (keys kept alive by d_types). */
  NodeValueMap<uint64_t> d_typeIndex;
  /** Set once a type went to d_typeTable for want of an index. */
  bool d_typeOverflow = false;
};

template <>
inline AttributeTable<uint64_t>& AttributeManager::table<uint64_t>()
{
  return d_intTable;
}
template <>
inline AttributeTable<TNode>& AttributeManager::table<TNode>()
{
  return d_tnodeTable;
}
template <>
inline AttributeTable<Node>& AttributeManager::table<Node>()
{
  return d_nodeTable;
}
template <>
inline AttributeTable<TypeNode>& AttributeManager::table<TypeNode>()
{
  return d_typeTable;
}
template <>
inline AttributeTable<std::string>& AttributeManager::table<std::string>()
{
  return d_stringTable;
}

}  // namespace attr

}  // namespace quzo::internal::expr

#endif
