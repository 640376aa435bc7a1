/*
 * CDHashMap<K, V, Hash>: a context-dependent hash map iterated in insertion
 * order. A pop removes the keys inserted at the popped level and restores the
 * values assigned at it.
 */
#ifndef QUZO__CONTEXT__CDHASHMAP_H
#define QUZO__CONTEXT__CDHASHMAP_H

#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "context/context.h"
#include "context/ordered_table.h"

namespace quzo::context
{

/**
 * A map from K to V in a context; keys are hashed with `Hash` and compared
 * with ==, keys and values are held by value (a handle or shared_ptr keeps
 * its reference while the entry or a saved value of it lives).
 *
 * Layout. The entries live in insertion order at stable addresses (see
 * detail::OrderedTable), each with `d_level`, the level of its insertion or
 * of the last save of its value. Because a key inserted at level c is
 * removed when c is popped, entries are ordered by insertion level, so a pop
 * only cuts a suffix. Assigning an entry whose `d_level` is below the current
 * level first pushes (position, old d_level, old value) on `d_valueSaves`.
 * The map's own save for a level records the entry count and the size of
 * `d_valueSaves`; restoring it undoes the value saves above that size, newest
 * first, then drops the entries above that count, newest first.
 *
 * Iteration yields `std::pair<const K, V>` in order of first insertion;
 * assigning a present key keeps its position. Iterators and references to
 * entries stay valid across insertions, and until a pop removes their entry.
 */
template <class K, class V, class Hash = std::hash<K>>
class CDHashMap : public ContextObj
{
  struct Entry
  {
    template <class Key, class... Args>
    Entry(uint32_t level, Key&& key, Args&&... args)
        : d_kv(std::piecewise_construct,
               std::forward_as_tuple(std::forward<Key>(key)),
               std::forward_as_tuple(std::forward<Args>(args)...)),
          d_level(level)
    {
    }
    std::pair<const K, V> d_kv;
    uint32_t d_level;
  };
  struct KeyOf
  {
    const K& operator()(const Entry& e) const { return e.d_kv.first; }
  };
  struct Project
  {
    const std::pair<const K, V>& operator()(const Entry& e) const
    {
      return e.d_kv;
    }
  };
  using Table = detail::OrderedTable<Entry, K, KeyOf, Hash>;

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using const_iterator =
      detail::OrderedTableIterator<Table, value_type, Project>;
  using iterator = const_iterator;

  /** An empty map in `context` (not null). */
  explicit CDHashMap(Context* context, const Hash& hash = Hash())
      : ContextObj(context), d_table(hash)
  {
  }
  ~CDHashMap() override
  {
    destroy();
    Assert(d_valueSaves.empty()) << "value saves left after destroy()";
    d_table.truncate(0);
  }

  /**
   * Inserts `key` with `value`, or assigns `value` to a present key, at the
   * current level. Returns true when the key was new.
   */
  bool insert(const K& key, const V& value)
  {
    const typename Table::Probe p = d_table.probe(key);
    if (p.d_pos != Table::npos)
    {
      currentValue(p.d_pos) = value;
      return false;
    }
    update();
    d_table.append(p, getContext()->getLevel(), key, value);
    return true;
  }

  /**
   * The value of `key`, inserted with V() at the current level when absent.
   * The entry is made current first (its old value saved when it was last
   * saved below the current level), so the reference may be assigned to
   * until the context's next push; after that, look the key up again. The
   * reference stays valid until a pop removes the entry.
   */
  V& findOrInsertDefault(const K& key)
  {
    const typename Table::Probe p = d_table.probe(key);
    if (p.d_pos != Table::npos) return currentValue(p.d_pos);
    update();
    return d_table.at(d_table.append(p, getContext()->getLevel(), key))
        .d_kv.second;
  }
  V& operator[](const K& key) { return findOrInsertDefault(key); }

  /** The entry of `key`, or end(). */
  const_iterator find(const K& key) const
  {
    const uint32_t pos = d_table.find(key);
    return const_iterator(&d_table, pos == Table::npos ? d_table.size() : pos);
  }
  bool contains(const K& key) const { return d_table.find(key) != Table::npos; }
  size_t count(const K& key) const { return contains(key) ? 1 : 0; }
  size_t size() const { return d_table.size(); }
  bool empty() const { return d_table.size() == 0; }

  const_iterator begin() const { return const_iterator(&d_table, 0); }
  const_iterator end() const
  {
    return const_iterator(&d_table, d_table.size());
  }

 private:
  struct ValueSave
  {
    uint32_t d_pos;
    uint32_t d_level;
    V d_value;
  };
  struct Saved : ContextSave
  {
    Saved(uint32_t size, size_t valueSaves)
        : d_size(size), d_valueSaves(valueSaves)
    {
    }
    uint32_t d_size;
    size_t d_valueSaves;
  };

  /** The value at `pos`, its old value saved first when needed. */
  V& currentValue(uint32_t pos)
  {
    Entry& e = d_table.at(pos);
    const uint32_t level = getContext()->getLevel();
    if (e.d_level < level)
    {
      update();
      d_valueSaves.push_back(ValueSave{pos, e.d_level, e.d_kv.second});
      e.d_level = level;
    }
    return e.d_kv.second;
  }

  ContextSave* save(ContextMemoryManager& cmm) override
  {
    return cmm.create<Saved>(d_table.size(), d_valueSaves.size());
  }
  void restore(ContextSave* saved) override
  {
    const Saved* s = static_cast<Saved*>(saved);
    while (d_valueSaves.size() > s->d_valueSaves)
    {
      ValueSave& vs = d_valueSaves.back();
      Entry& e = d_table.at(vs.d_pos);
      e.d_kv.second = std::move(vs.d_value);
      e.d_level = vs.d_level;
      d_valueSaves.pop_back();
    }
    d_table.truncate(s->d_size);
  }

  Table d_table;
  /** Old values of entries assigned above their level, oldest first. */
  std::vector<ValueSave> d_valueSaves;
};

}  // namespace quzo::context

#endif
