/*
 * NodeValueMap: an open-addressing hash map keyed by node value.
 *
 * Keys are NodeValue pointers hashed by node id (Fibonacci hashing of the
 * 40-bit id) and compared by identity. Slots hold (key, value) pairs in one
 * array whose size is a power of two; collisions probe linearly, and erasure
 * shifts later members of the probe run back (no tombstones), so lookups stay
 * short after mass deletion. The map keeps no references on its keys.
 *
 * Protocol: a reference or pointer into the map is invalidated by any
 * insertion or erasure. Callers that release node references held in values
 * (which can reclaim zombies, which can erase from this very map) first move
 * the value out, finish with the map, and only then let the value go.
 */
#ifndef QUZO__EXPR__NODE_VALUE_MAP_H
#define QUZO__EXPR__NODE_VALUE_MAP_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "expr/node_value.h"

namespace quzo::internal::expr
{

template <class V>
class NodeValueMap
{
 public:
  struct Slot
  {
    NodeValue* d_key;
    V d_value;
  };

  NodeValueMap() = default;
  NodeValueMap(const NodeValueMap&) = delete;
  NodeValueMap& operator=(const NodeValueMap&) = delete;
  NodeValueMap(NodeValueMap&& o) noexcept { swap(o); }
  NodeValueMap& operator=(NodeValueMap&& o) noexcept
  {
    swap(o);
    return *this;
  }
  ~NodeValueMap() { destroy(); }

  size_t size() const { return d_size; }
  bool empty() const { return d_size == 0; }
  size_t capacity() const { return d_mask == 0 && !d_slots ? 0 : d_mask + 1; }

  /** The value of nv, or null. */
  V* find(const NodeValue* nv)
  {
    if (d_size == 0) return nullptr;
    for (size_t i = home(nv);; i = (i + 1) & d_mask)
    {
      Slot& s = d_slots[i];
      if (s.d_key == nv) return &s.d_value;
      if (s.d_key == nullptr) return nullptr;
    }
  }
  const V* find(const NodeValue* nv) const
  {
    return const_cast<NodeValueMap*>(this)->find(nv);
  }

  /** The value of nv, inserted default-constructed when absent. */
  V& operator[](NodeValue* nv)
  {
    if (d_slots == nullptr || (d_size + 1) * 4 > (d_mask + 1) * 3)
    {
      grow();
    }
    size_t i = home(nv);
    for (;; i = (i + 1) & d_mask)
    {
      Slot& s = d_slots[i];
      if (s.d_key == nv) return s.d_value;
      if (s.d_key == nullptr) break;
    }
    new (&d_slots[i]) Slot{nv, V()};
    ++d_size;
    return d_slots[i].d_value;
  }

  /**
   * Removes nv's entry and returns its value (default-constructed when
   * absent), so that the caller destroys it after the map is consistent.
   */
  V extract(const NodeValue* nv)
  {
    if (d_size == 0) return V();
    size_t i = home(nv);
    for (;; i = (i + 1) & d_mask)
    {
      if (d_slots[i].d_key == nv) break;
      if (d_slots[i].d_key == nullptr) return V();
    }
    V result = std::move(d_slots[i].d_value);
    d_slots[i].~Slot();
    d_slots[i].d_key = nullptr;
    --d_size;
    /* Shift back the members of the probe run that follow the hole. */
    size_t hole = i;
    for (size_t j = (i + 1) & d_mask; d_slots[j].d_key != nullptr;
         j = (j + 1) & d_mask)
    {
      size_t h = home(d_slots[j].d_key);
      /* Move j into the hole unless h lies cyclically in (hole, j]. */
      bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
      if (!stays)
      {
        new (&d_slots[hole])
            Slot{d_slots[j].d_key, std::move(d_slots[j].d_value)};
        d_slots[j].~Slot();
        d_slots[j].d_key = nullptr;
        hole = j;
      }
    }
    return result;
  }

  /** Calls f(key, value) for every entry, in slot order. */
  template <class F>
  void forEach(F&& f)
  {
    if (d_slots == nullptr) return;
    for (size_t i = 0; i <= d_mask; ++i)
    {
      if (d_slots[i].d_key != nullptr) f(d_slots[i].d_key, d_slots[i].d_value);
    }
  }

  /** Moves every value out into `out` (as (key, value) pairs) and empties
   * the map, keeping its capacity. */
  template <class Vec>
  void drainInto(Vec& out)
  {
    if (d_slots == nullptr) return;
    out.reserve(out.size() + d_size);
    for (size_t i = 0; i <= d_mask; ++i)
    {
      if (d_slots[i].d_key != nullptr)
      {
        out.emplace_back(d_slots[i].d_key, std::move(d_slots[i].d_value));
        d_slots[i].~Slot();
        d_slots[i].d_key = nullptr;
      }
    }
    d_size = 0;
  }

  void swap(NodeValueMap& o) noexcept
  {
    std::swap(d_slots, o.d_slots);
    std::swap(d_mask, o.d_mask);
    std::swap(d_size, o.d_size);
    std::swap(d_shift, o.d_shift);
  }

  /** Bytes held by the slot array. */
  size_t memoryUsage() const
  {
    return d_slots == nullptr ? 0 : (d_mask + 1) * sizeof(Slot);
  }

 private:
  size_t home(const NodeValue* nv) const
  {
    return static_cast<size_t>((nv->getId() * 0x9e3779b97f4a7c15ULL) >>
                               d_shift) &
           d_mask;
  }

  void grow()
  {
    size_t newCap = d_slots == nullptr ? 8 : (d_mask + 1) * 2;
    Slot* old = d_slots;
    size_t oldCap = d_slots == nullptr ? 0 : d_mask + 1;
    Slot* fresh = static_cast<Slot*>(std::calloc(newCap, sizeof(Slot)));
    if (fresh == nullptr) throw std::bad_alloc();
    d_slots = fresh;
    d_mask = newCap - 1;
    d_shift = 64 - log2(newCap);
    for (size_t i = 0; i < oldCap; ++i)
    {
      if (old[i].d_key != nullptr)
      {
        size_t j = home(old[i].d_key);
        while (d_slots[j].d_key != nullptr) j = (j + 1) & d_mask;
        new (&d_slots[j]) Slot{old[i].d_key, std::move(old[i].d_value)};
        old[i].~Slot();
      }
    }
    std::free(old);
  }

  static unsigned log2(size_t n)
  {
    unsigned r = 0;
    while ((size_t(1) << r) < n) ++r;
    return r;
  }

  void destroy()
  {
    if (d_slots == nullptr) return;
    for (size_t i = 0; i <= d_mask; ++i)
    {
      if (d_slots[i].d_key != nullptr) d_slots[i].~Slot();
    }
    std::free(d_slots);
    d_slots = nullptr;
    d_mask = 0;
    d_size = 0;
  }

  /* Empty slots have a null key: calloc gives them, and every erased slot
   * is reset to it. The values of empty slots are not constructed. */
  Slot* d_slots = nullptr;
  size_t d_mask = 0;
  unsigned d_shift = 64;
  size_t d_size = 0;
};

}  // namespace quzo::internal::expr

#endif
