/* The attribute store: deletion by node, by kind and at teardown. */
#include "expr/attribute.h"

#include <algorithm>
#include <map>

namespace quzo::internal::expr::attr
{

uint64_t registerBoolAttribute()
{
  uint64_t id = AttributeIdCounter<bool>::s_next++;
  AlwaysAssert(id <= 63)
      << "Too many boolean node attributes registered during initialization !";
  return id;
}

namespace
{

/** Sets the in-deletion flag for a scope. */
class DeletionScope
{
 public:
  explicit DeletionScope(bool& flag) : d_flag(flag) { d_flag = true; }
  ~DeletionScope() { d_flag = false; }
  DeletionScope(const DeletionScope&) = delete;
  DeletionScope& operator=(const DeletionScope&) = delete;

 private:
  bool& d_flag;
};

}  // namespace

AttributeManager::~AttributeManager()
{
  deleteAllAttributes();
}

void AttributeManager::deleteAllAttributes(NodeValue* nv)
{
  /* Each entry is taken out before its values are released: a release can
   * reclaim zombies, which erases from these tables. */
  d_boolTable.extract(nv);
  {
    auto p = d_intTable.extract(nv);
  }
  {
    auto p = d_tnodeTable.extract(nv);
  }
  {
    auto p = d_nodeTable.extract(nv);
  }
  {
    auto p = d_typeTable.extract(nv);
  }
  {
    auto p = d_stringTable.extract(nv);
  }
}

namespace
{

template <class V>
void drainTable(AttributeTable<V>& t)
{
  std::vector<std::pair<NodeValue*, typename AttributeTable<V>::Pairs>> out;
  t.map().drainInto(out);
  /* out goes here, releasing the values. */
}

}  // namespace

void AttributeManager::setType(NodeValue* nv, const TypeNode& type)
{
  if (type.isNull())
  {
    nv->d_typeSlot = 0;
    if (d_typeOverflow) d_typeTable.set(TypeAttrOfManager::getId(), nv, type);
    return;
  }
  NodeValue* tv = type.getNodeValue();
  uint64_t* index = d_typeIndex.find(tv);
  uint64_t slot = index == nullptr ? 0 : *index;
  if (slot == 0 && d_types.size() < (uint64_t(1) << NodeValue::TYPE_SLOT_BITS))
  {
    slot = d_types.size();
    d_types.push_back(type);
    d_typeIndex[tv] = slot;
  }
  if (slot != 0)
  {
    nv->d_typeSlot = slot;
    if (d_typeOverflow)
    {
      /* A value stored before the overflow must not shadow the slot. */
      TypeNode old = d_typeTable.set(TypeAttrOfManager::getId(), nv, type);
      (void)old;
    }
    return;
  }
  d_typeOverflow = true;
  nv->d_typeSlot = 0;
  TypeNode old = d_typeTable.set(TypeAttrOfManager::getId(), nv, type);
  (void)old;
}

void AttributeManager::deleteAllAttributes()
{
  {
    std::vector<std::pair<NodeValue*, uint64_t>> out;
    d_boolTable.drainInto(out);
  }
  DeletionScope scope(d_inDeletion);
  drainTable(d_intTable);
  drainTable(d_tnodeTable);
  drainTable(d_nodeTable);
  drainTable(d_typeTable);
  drainTable(d_stringTable);
  /* The indexed types are released but their indices stay taken: values
   * that outlive the teardown still name them in their slots. */
  {
    NodeValueMap<uint64_t> empty;
    d_typeIndex.swap(empty);
  }
  {
    std::vector<TypeNode> released(d_types.size());
    released.swap(d_types);
  }
}

template <class V>
void AttributeManager::deleteFromTable(AttributeTable<V>& table,
                                       const std::vector<uint64_t>& ids)
{
  size_t before = table.numPairs();
  std::vector<V> released;
  {
    DeletionScope scope(d_inDeletion);
    std::vector<NodeValue*> emptied;
    table.map().forEach(
        [&](NodeValue* nv, typename AttributeTable<V>::Pairs& pairs)
        {
          for (size_t i = 0; i < pairs.size();)
          {
            auto it = std::lower_bound(ids.begin(), ids.end(), pairs[i].first);
            if (it != ids.end() && *it == pairs[i].first)
            {
              released.push_back(std::move(pairs[i].second));
              pairs.erase(pairs.begin() + i);
            }
            else
            {
              ++i;
            }
          }
          if (pairs.empty()) emptied.push_back(nv);
        });
    for (NodeValue* nv : emptied) table.extract(nv);
    released.clear();
  }
  size_t after = table.numPairs();
  if (after < before / 8) rebuildTable(table);
}

template <class V>
void AttributeManager::rebuildTable(AttributeTable<V>& table)
{
  AttributeTable<V> fresh;
  std::vector<std::pair<NodeValue*, typename AttributeTable<V>::Pairs>> old;
  {
    DeletionScope scope(d_inDeletion);
    table.map().drainInto(old);
    /* Insert in a fixed order of node values, each node's pairs in id order
     * (they already are). */
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b)
              { return a.first->getId() < b.first->getId(); });
    for (auto& e : old)
    {
      fresh.map()[e.first] = std::move(e.second);
    }
    table.map().swap(fresh.map());
  }
  /* The old contents (now moved-from) and the old bucket array go here. */
}

void AttributeManager::deleteAttributes(const AttrIdVec& ids)
{
  std::map<uint32_t, std::vector<uint64_t>> byTable;
  for (const AttrIdRecord* r : ids)
  {
    byTable[r->d_tableId].push_back(r->d_id);
  }
  for (auto& [tableId, tids] : byTable)
  {
    std::sort(tids.begin(), tids.end());
    switch (tableId)
    {
      case BOOL_TABLE:
        Unimplemented() << "delete attributes is unimplemented for bools";
        break;
      case UINT64_TABLE:
        deleteFromTable(d_intTable, tids);
        break;
      case TNODE_TABLE:
        deleteFromTable(d_tnodeTable, tids);
        break;
      case NODE_TABLE:
        deleteFromTable(d_nodeTable, tids);
        break;
      case TYPE_NODE_TABLE:
        Assert(!std::binary_search(tids.begin(), tids.end(),
                                   TypeAttrOfManager::getId()))
            << "a node's type cannot be deleted";
        deleteFromTable(d_typeTable, tids);
        break;
      case STRING_TABLE:
        deleteFromTable(d_stringTable, tids);
        break;
      case CD_BOOL_TABLE:
      case CD_UINT64_TABLE:
      case CD_TNODE_TABLE:
      case CD_NODE_TABLE:
      case CD_STRING_TABLE:
      case CD_PTR_TABLE:
        Unimplemented() << "CDAttributes cannot be deleted. This store "
                           "holds no context-dependent attributes.";
        break;
      default:
        Unreachable();
        break;
    }
  }
}

}  // namespace quzo::internal::expr::attr
