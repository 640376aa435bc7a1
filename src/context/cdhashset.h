/*
 * CDHashSet<V, Hash>: a context-dependent insert-only hash set iterated in
 * insertion order. Elements inserted at a level are removed when that level
 * is popped.
 */
#ifndef QUZO__CONTEXT__CDHASHSET_H
#define QUZO__CONTEXT__CDHASHSET_H

#include <functional>

#include "context/cdinsert_hashmap.h"

namespace quzo::context
{

/**
 * A set of V in a context, built on the insert-only table of CDInsertHashMap
 * with the element as its own key (no value is stored). Elements are held by
 * value, so a handle keeps its reference while it is in the set.
 */
template <class V, class Hash = std::hash<V>>
class CDHashSet : public detail::CDInsertTable<V, V, std::identity, Hash>
{
 public:
  using key_type = V;
  using value_type = V;

  /** An empty set in `context` (not null). */
  explicit CDHashSet(Context* context, const Hash& hash = Hash())
      : CDHashSet::CDInsertTable(context, hash)
  {
  }

  /**
   * Inserts `v` at the current level; a present element changes nothing and
   * saves nothing. Returns true when `v` was new.
   */
  bool insert(const V& v) { return this->insertElement(v, v); }
};

}  // namespace quzo::context

#endif
