/*
 * EqHashMap: the open-addressing hash map behind the equality engine's term
 * and application lookups, which are its hottest operations after the
 * class links themselves.
 *
 * Layout: one array of (key, value) slots, a power of two long, at most
 * half full; a slot whose key equals the empty key is free. Lookups probe
 * linearly from the slot that the mixed hash picks; erasing shifts the
 * following slots of the probe run back, so no tombstones are needed and a
 * lookup stops at the first free slot. The map is never iterated (the
 * engine only looks keys up), so the slot order is never observable.
 */
#ifndef QUZO__THEORY__UF__EQ_HASH_MAP_H
#define QUZO__THEORY__UF__EQ_HASH_MAP_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quzo::internal::theory::eq
{

/**
 * Key must be copyable and comparable with ==; Hash gives a size_t; empty
 * is a key value that is never inserted.
 */
template <class Key, class Value, class Hash>
class EqHashMap
{
 public:
  /** @param capacity the initial number of slots, a power of two */
  explicit EqHashMap(const Key& empty, size_t capacity = 64) : d_empty(empty)
  {
    d_slots.assign(capacity, Slot{d_empty, Value()});
    d_mask = capacity - 1;
    d_shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
  }
  EqHashMap(const EqHashMap&) = delete;
  EqHashMap& operator=(const EqHashMap&) = delete;

  /** The value of key, or null when absent. */
  const Value* find(const Key& key) const
  {
    for (size_t i = home(key);; i = (i + 1) & d_mask)
    {
      const Slot& s = d_slots[i];
      if (s.d_key == key) return &s.d_value;
      if (s.d_key == d_empty) return nullptr;
    }
  }
  bool contains(const Key& key) const { return find(key) != nullptr; }

  /** Maps key to value, replacing an earlier value. */
  void set(const Key& key, const Value& value)
  {
    size_t i = home(key);
    for (;; i = (i + 1) & d_mask)
    {
      Slot& s = d_slots[i];
      if (s.d_key == key)
      {
        s.d_value = value;
        return;
      }
      if (s.d_key == d_empty) break;
    }
    d_slots[i] = Slot{key, value};
    if (++d_size * 2 > d_slots.size()) grow();
  }

  /** Removes key when present. */
  void erase(const Key& key)
  {
    size_t i = home(key);
    for (;; i = (i + 1) & d_mask)
    {
      if (d_slots[i].d_key == key) break;
      if (d_slots[i].d_key == d_empty) return;
    }
    // Shift back every later slot of the run whose home lies at or before
    // the hole (cyclically), so that lookups never cross a free slot.
    size_t hole = i;
    for (size_t j = (i + 1) & d_mask; !(d_slots[j].d_key == d_empty);
         j = (j + 1) & d_mask)
    {
      const size_t h = home(d_slots[j].d_key);
      if (((j - h) & d_mask) >= ((j - hole) & d_mask))
      {
        d_slots[hole] = std::move(d_slots[j]);
        hole = j;
      }
    }
    d_slots[hole] = Slot{d_empty, Value()};
    --d_size;
  }

  size_t size() const { return d_size; }

 private:
  struct Slot
  {
    Key d_key;
    Value d_value;
  };

  /** Fibonacci hashing: the high bits of the product pick the slot. */
  size_t home(const Key& key) const
  {
    const uint64_t h = static_cast<uint64_t>(Hash()(key));
    return static_cast<size_t>((h * 0x9E3779B97F4A7C15ULL) >> d_shift) & d_mask;
  }

  void grow()
  {
    std::vector<Slot> old = std::move(d_slots);
    d_slots.assign(old.size() * 2, Slot{d_empty, Value()});
    d_mask = d_slots.size() - 1;
    --d_shift;
    for (Slot& s : old)
    {
      if (s.d_key == d_empty) continue;
      size_t i = home(s.d_key);
      while (!(d_slots[i].d_key == d_empty)) i = (i + 1) & d_mask;
      d_slots[i] = std::move(s);
    }
  }

  Key d_empty;
  std::vector<Slot> d_slots;
  size_t d_mask;
  /** 64 minus the number of slot bits. */
  unsigned d_shift;
  size_t d_size = 0;
};

}  // namespace quzo::internal::theory::eq

#endif
