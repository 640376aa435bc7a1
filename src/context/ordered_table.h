/*
 * The storage behind the context-dependent hash maps and sets: elements in
 * insertion order at stable addresses, with a hash index over their positions.
 * Elements are only ever removed newest first (a context pop removes the keys
 * inserted at the popped levels, which are always the newest), and the index
 * exploits that.
 */
#ifndef QUZO__CONTEXT__ORDERED_TABLE_H
#define QUZO__CONTEXT__ORDERED_TABLE_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include "support/check.h"

namespace quzo::context::detail
{

/**
 * A vector whose elements never move: segment s holds 8 << s elements, so
 * position i lies in segment bit_width(i + 8) - 4. Growth allocates a new
 * segment and copies nothing; references stay valid until their element is
 * removed. Elements are removed only from the back, newest first.
 */
template <class T>
class StableVector
{
 public:
  StableVector() = default;
  ~StableVector()
  {
    truncate(0);
    for (size_t s = 0; s < d_segments.size(); ++s)
    {
      ::operator delete(d_segments[s], std::align_val_t(alignof(T)));
    }
  }
  StableVector(const StableVector&) = delete;
  StableVector& operator=(const StableVector&) = delete;

  uint32_t size() const { return d_size; }

  T& operator[](uint32_t i)
  {
    Assert(i < d_size) << "position " << i << " out of range";
    const uint32_t j = i + kFirst;
    const unsigned s = std::bit_width(j) - (kFirstLog + 1);
    return d_segments[s][j - (kFirst << s)];
  }
  const T& operator[](uint32_t i) const
  {
    return const_cast<StableVector*>(this)->operator[](i);
  }

  /** Constructs a new last element. */
  template <class... Args>
  T& emplace_back(Args&&... args)
  {
    AlwaysAssert(d_size < UINT32_MAX - kFirst) << "container too large";
    const uint32_t j = d_size + kFirst;
    const unsigned s = std::bit_width(j) - (kFirstLog + 1);
    if (s == d_segments.size())
    {
      d_segments.reserve(s + 1);
      d_segments.push_back(static_cast<T*>(::operator new(
          sizeof(T) * (size_t(kFirst) << s), std::align_val_t(alignof(T)))));
    }
    T* p = new (d_segments[s] + (j - (kFirst << s)))
        T(std::forward<Args>(args)...);
    ++d_size;
    return *p;
  }

  /** Destroys the elements from position `size` on, newest first. */
  void truncate(uint32_t size)
  {
    while (d_size > size)
    {
      (*this)[d_size - 1].~T();
      --d_size;
    }
  }

  static constexpr unsigned kFirstLog = 3;
  /** Size of the first segment. */
  static constexpr uint32_t kFirst = 1u << kFirstLog;

 private:
  std::vector<T*> d_segments;
  uint32_t d_size = 0;
};

/**
 * Open-addressing hash index (linear probing) from keys to the positions
 * 0..n-1 of an insertion-ordered store. It holds no keys: a slot is (position
 * + 1, 32-bit tag of the key's hash), 0 marking an empty slot, and a lookup
 * compares keys through a callback on the position.
 *
 * Invariant: the slots are exactly those produced by inserting positions 0,
 * 1, ..., n-1 in order into an empty table of the current capacity. Removing
 * the newest position therefore only clears its slot (no tombstones, no
 * shifting), and growth re-inserts in position order to keep the invariant.
 * The home slot of a tag is its top bits; the load stays at most 1/2.
 */
class OrderedHashIndex
{
 public:
  static constexpr uint32_t npos = UINT32_MAX;

  OrderedHashIndex() = default;
  ~OrderedHashIndex() { delete[] d_slots; }
  OrderedHashIndex(const OrderedHashIndex&) = delete;
  OrderedHashIndex& operator=(const OrderedHashIndex&) = delete;

  /** Spreads a hash value and keeps 32 bits of it. */
  static uint32_t tagOf(size_t hash)
  {
    uint64_t h = static_cast<uint64_t>(hash);
    h ^= h >> 29;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32);
  }

  /** Whether the index exists (a store keeps none while it is small). */
  bool isBuilt() const { return d_slots != nullptr; }

  /** The position whose key has `tag` and satisfies `eq`, or npos. */
  template <class Eq>
  uint32_t find(uint32_t tag, Eq eq) const
  {
    for (uint32_t i = tag >> d_shift;; i = (i + 1) & d_mask)
    {
      const Slot& s = d_slots[i];
      if (s.d_pos1 == 0) return npos;
      if (s.d_tag == tag && eq(s.d_pos1 - 1)) return s.d_pos1 - 1;
    }
  }

  /**
   * Makes room for position `count` (the index holds 0..count-1), growing the
   * table if needed, so that the insert() that follows cannot fail.
   */
  void reserveFor(uint32_t count)
  {
    if ((uint64_t(count) + 1) * 2 > uint64_t(d_mask) + 1) grow(count);
  }
  /** Indexes position `pos` (the index holds exactly 0..pos-1). */
  void insert(uint32_t tag, uint32_t pos)
  {
    uint32_t i = tag >> d_shift;
    while (d_slots[i].d_pos1 != 0) i = (i + 1) & d_mask;
    d_slots[i] = Slot{pos + 1, tag};
  }
  /** Removes the newest position `pos`, whose key has `tag`. */
  void eraseNewest(uint32_t tag, uint32_t pos)
  {
    uint32_t i = tag >> d_shift;
    while (d_slots[i].d_pos1 != pos + 1)
    {
      Assert(d_slots[i].d_pos1 != 0) << "position not indexed";
      i = (i + 1) & d_mask;
    }
    d_slots[i].d_pos1 = 0;
  }

 private:
  struct Slot
  {
    uint32_t d_pos1;
    uint32_t d_tag;
  };

  /**
   * Rebuilds the table with room for more than `count` positions, keeping
   * the positions 0..count-1 it holds (none when it did not exist).
   */
  void grow(uint32_t count);

  Slot* d_slots = nullptr;
  /** Capacity - 1; the capacity is a power of two. */
  uint32_t d_mask = 0;
  /** 32 - log2(capacity). */
  uint32_t d_shift = 32;
};

/**
 * Elements in insertion order (positions 0..size-1) with lookup by key.
 * `KeyOf` projects an element to its key; keys are compared with == and
 * hashed with `Hash`. Up to kLinearMax elements a lookup scans the elements
 * and no index exists: most context-dependent maps stay that small, and a
 * scan over a few adjacent keys beats hashing. The index is built when the
 * store first grows beyond that and then kept.
 */
template <class Elem, class Key, class KeyOf, class Hash>
class OrderedTable
{
 public:
  static constexpr uint32_t npos = OrderedHashIndex::npos;
  static constexpr uint32_t kLinearMax = 8;
  static_assert(kLinearMax <= StableVector<Elem>::kFirst,
                "scanned elements must lie in the first segment");

  /** The result of a lookup: the position (or npos) and the key's tag. */
  struct Probe
  {
    uint32_t d_pos;
    uint32_t d_tag;
  };

  explicit OrderedTable(const Hash& hash = Hash()) : d_hash(hash) {}
  ~OrderedTable() { d_store.truncate(0); }
  OrderedTable(const OrderedTable&) = delete;
  OrderedTable& operator=(const OrderedTable&) = delete;

  uint32_t size() const { return d_store.size(); }
  Elem& at(uint32_t pos) { return d_store[pos]; }
  const Elem& at(uint32_t pos) const { return d_store[pos]; }

  Probe probe(const Key& key) const
  {
    if (!d_index.isBuilt())
    {
      // At most kLinearMax elements: all in the first segment.
      const uint32_t n = d_store.size();
      const Elem* first = n == 0 ? nullptr : &d_store[0];
      for (uint32_t i = 0; i < n; ++i)
      {
        if (KeyOf()(first[i]) == key) return Probe{i, 0};
      }
      return Probe{npos, 0};
    }
    const uint32_t tag = OrderedHashIndex::tagOf(d_hash(key));
    return Probe{d_index.find(tag, [&](uint32_t i)
                              { return KeyOf()(d_store[i]) == key; }),
                 tag};
  }
  uint32_t find(const Key& key) const { return probe(key).d_pos; }

  /**
   * Appends an element made from `args` whose key was probed absent by `p`
   * (nothing changed since); returns its position.
   */
  template <class... Args>
  uint32_t append(const Probe& p, Args&&... args)
  {
    Assert(p.d_pos == npos) << "append of a present key";
    const uint32_t pos = d_store.size();
    if (d_index.isBuilt())
    {
      d_index.reserveFor(pos);
      d_store.emplace_back(std::forward<Args>(args)...);
      d_index.insert(p.d_tag, pos);
    }
    else
    {
      d_store.emplace_back(std::forward<Args>(args)...);
      if (pos >= kLinearMax) buildIndex();
    }
    return pos;
  }

  /** Removes the elements from position `size` on, newest first. */
  void truncate(uint32_t size)
  {
    while (d_store.size() > size)
    {
      const uint32_t pos = d_store.size() - 1;
      if (d_index.isBuilt())
      {
        d_index.eraseNewest(OrderedHashIndex::tagOf(d_hash(KeyOf()(at(pos)))),
                            pos);
      }
      d_store.truncate(pos);
    }
  }

 private:
  /**
   * Indexes every element. Scanning stays correct without an index, so when
   * memory runs out here the store simply stays unindexed and the next
   * append tries again.
   */
  void buildIndex() noexcept
  {
    try
    {
      const uint32_t n = d_store.size();
      std::vector<uint32_t> tags(n);
      for (uint32_t i = 0; i < n; ++i)
      {
        tags[i] = OrderedHashIndex::tagOf(d_hash(KeyOf()(d_store[i])));
      }
      d_index.reserveFor(n);
      for (uint32_t i = 0; i < n; ++i) d_index.insert(tags[i], i);
    }
    catch (const std::bad_alloc&)
    {
    }
  }

  StableVector<Elem> d_store;
  OrderedHashIndex d_index;
  [[no_unique_address]] Hash d_hash;
};

/** Forward iterator over the elements of an OrderedTable, in order. */
template <class Table, class Value, class Project>
class OrderedTableIterator
{
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Value;
  using difference_type = std::ptrdiff_t;
  using pointer = const Value*;
  using reference = const Value&;

  OrderedTableIterator() = default;
  OrderedTableIterator(const Table* table, uint32_t pos)
      : d_table(table), d_pos(pos)
  {
  }

  reference operator*() const { return Project()(d_table->at(d_pos)); }
  pointer operator->() const { return &**this; }
  OrderedTableIterator& operator++()
  {
    ++d_pos;
    return *this;
  }
  OrderedTableIterator operator++(int)
  {
    OrderedTableIterator old = *this;
    ++d_pos;
    return old;
  }
  bool operator==(const OrderedTableIterator& o) const
  {
    return d_pos == o.d_pos && d_table == o.d_table;
  }

 private:
  const Table* d_table = nullptr;
  uint32_t d_pos = 0;
};

}  // namespace quzo::context::detail

#endif
