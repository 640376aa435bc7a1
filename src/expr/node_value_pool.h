/*
 * NodeValuePool: the hash-consing set of a node manager.
 *
 * An open-addressing table of (value, content hash) slots, power-of-two
 * sized, probed linearly, with back-shifting erasure. Members are hashed by
 * NodeValue::contentHash and compared with the pool form of
 * NodeValueCompare::compare, which accepts a lookup template on one side;
 * the stored hash is compared first, so full contents are compared only for
 * equal hash codes. The table is kept at most 3/4 full; a slot is 16 bytes.
 */
#ifndef QUZO__EXPR__NODE_VALUE_POOL_H
#define QUZO__EXPR__NODE_VALUE_POOL_H

#include <cstddef>
#include <cstdint>

#include "expr/node_value.h"

namespace quzo::internal::expr
{

class NodeValuePool
{
 public:
  NodeValuePool() = default;
  NodeValuePool(const NodeValuePool&) = delete;
  NodeValuePool& operator=(const NodeValuePool&) = delete;
  ~NodeValuePool();

  /** The member equal to nv (a candidate or a lookup template), or null. */
  NodeValue* find(const NodeValue* nv) const
  {
    return find(nv, nv->contentHash());
  }
  /** As above, with nv's content hash given. */
  NodeValue* find(const NodeValue* nv, size_t hash) const;
  /** Inserts a value that has no equal member. */
  void insert(NodeValue* nv) { insert(nv, nv->contentHash()); }
  /** As above, with nv's content hash given (a lookup's, say: hashing a
   * value of many children twice costs as much as building it). */
  void insert(NodeValue* nv, size_t hash);
  /** Removes the member equal to nv, if any. */
  void erase(const NodeValue* nv);

  size_t size() const { return d_size; }
  size_t capacity() const { return d_slots == nullptr ? 0 : d_mask + 1; }
  size_t memoryUsage() const { return capacity() * sizeof(Slot); }

  /** Calls f(value) for every member, in slot order. */
  template <class F>
  void forEach(F&& f) const
  {
    for (size_t i = 0; d_slots != nullptr && i <= d_mask; ++i)
    {
      if (d_slots[i].d_nv != nullptr) f(d_slots[i].d_nv);
    }
  }

 private:
  struct Slot
  {
    NodeValue* d_nv;
    size_t d_hash;
  };

  size_t home(size_t hash) const
  {
    return static_cast<size_t>((hash * 0x9e3779b97f4a7c15ULL) >> d_shift) &
           d_mask;
  }
  void grow();

  Slot* d_slots = nullptr;
  size_t d_mask = 0;
  unsigned d_shift = 64;
  size_t d_size = 0;
};

}  // namespace quzo::internal::expr

#endif
