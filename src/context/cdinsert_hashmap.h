/*
 * CDInsertHashMap<K, V, Hash>: a context-dependent insert-only hash map, and
 * the insert-only table it shares with CDHashSet. Entries inserted at a level
 * disappear when that level is popped; nothing else ever changes.
 */
#ifndef QUZO__CONTEXT__CDINSERT_HASHMAP_H
#define QUZO__CONTEXT__CDINSERT_HASHMAP_H

#include <cstdint>
#include <functional>
#include <utility>

#include "context/context.h"
#include "context/ordered_table.h"

namespace quzo::context
{

namespace detail
{

/**
 * Insert-only elements in insertion order with lookup by key (see
 * OrderedTable). Its state per level is a single count: a save records the
 * number of elements, and restoring it drops the newer ones, newest first.
 */
template <class Elem, class Key, class KeyOf, class Hash>
class CDInsertTable : public ContextObj
{
 protected:
  using Table = OrderedTable<Elem, Key, KeyOf, Hash>;

 public:
  using const_iterator = OrderedTableIterator<Table, Elem, std::identity>;
  using iterator = const_iterator;

  ~CDInsertTable() override
  {
    destroy();
    d_table.truncate(0);
  }

  /** The element of `key`, or end(). */
  const_iterator find(const Key& key) const
  {
    const uint32_t pos = d_table.find(key);
    return const_iterator(&d_table, pos == Table::npos ? d_table.size() : pos);
  }
  bool contains(const Key& key) const
  {
    return d_table.find(key) != Table::npos;
  }
  size_t count(const Key& key) const { return contains(key) ? 1 : 0; }
  size_t size() const { return d_table.size(); }
  bool empty() const { return d_table.size() == 0; }

  const_iterator begin() const { return const_iterator(&d_table, 0); }
  const_iterator end() const
  {
    return const_iterator(&d_table, d_table.size());
  }

 protected:
  CDInsertTable(Context* context, const Hash& hash)
      : ContextObj(context), d_table(hash)
  {
  }

  /** Adds the element made from `args` unless `key` is present. */
  template <class... Args>
  bool insertElement(const Key& key, Args&&... args)
  {
    const typename Table::Probe p = d_table.probe(key);
    if (p.d_pos != Table::npos) return false;
    update();
    d_table.append(p, std::forward<Args>(args)...);
    return true;
  }

 private:
  struct Saved : ContextSave
  {
    explicit Saved(uint32_t size) : d_size(size) {}
    uint32_t d_size;
  };

  ContextSave* save(ContextMemoryManager& cmm) override
  {
    return cmm.create<Saved>(d_table.size());
  }
  void restore(ContextSave* saved) override
  {
    d_table.truncate(static_cast<Saved*>(saved)->d_size);
  }

  Table d_table;
};

template <class K, class V>
struct FirstOf
{
  const K& operator()(const std::pair<const K, V>& e) const { return e.first; }
};

}  // namespace detail

/**
 * An insert-only map from K to V in a context: a key, once inserted, keeps
 * its value until a pop removes it. Iteration yields `std::pair<const K, V>`
 * in insertion order; iterators and references stay valid across insertions
 * and until a pop removes their entry.
 */
template <class K, class V, class Hash = std::hash<K>>
class CDInsertHashMap
    : public detail::CDInsertTable<std::pair<const K, V>, K,
                                   detail::FirstOf<K, V>, Hash>
{
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;

  /** An empty map in `context` (not null). */
  explicit CDInsertHashMap(Context* context, const Hash& hash = Hash())
      : CDInsertHashMap::CDInsertTable(context, hash)
  {
  }

  /**
   * Inserts `key` with `value` at the current level when `key` is absent;
   * a present key keeps its value. Returns true when the key was new.
   */
  bool insert(const K& key, const V& value)
  {
    return this->insertElement(key, key, value);
  }
};

}  // namespace quzo::context

#endif
