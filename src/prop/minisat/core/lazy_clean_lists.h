/*
 * A table of lists indexed by an integer key (a literal for watch lists, a
 * variable for occurrence lists) whose deleted entries are removed lazily:
 * a deletion only smudges the key, and the list is cleaned the next time it
 * is looked up or at cleanAll().
 */
#ifndef QUZO__PROP__MINISAT__CORE__LAZY_CLEAN_LISTS_H
#define QUZO__PROP__MINISAT__CORE__LAZY_CLEAN_LISTS_H

#include "prop/minisat/core/vec.h"

namespace quzo::internal::Minisat
{

/** Deleted(entry) says whether an entry names a deleted clause. */
template <class E, class Deleted>
class LazyCleanLists
{
 public:
  explicit LazyCleanLists(const Deleted& deleted) : d_deleted(deleted) {}
  LazyCleanLists(const LazyCleanLists&) = delete;
  LazyCleanLists& operator=(const LazyCleanLists&) = delete;

  /** Makes key k exist (with an empty, clean list). */
  void init(int k)
  {
    d_lists.growTo(k + 1);
    d_dirty.growTo(k + 1, 0);
  }
  int keys() const { return d_lists.size(); }

  /** The list as it is, possibly holding deleted entries. */
  vec<E>& list(int k) { return d_lists[k]; }
  const vec<E>& list(int k) const { return d_lists[k]; }
  /** The list without deleted entries. */
  vec<E>& lookup(int k)
  {
    if (d_dirty[k]) clean(k);
    return d_lists[k];
  }
  void smudge(int k)
  {
    if (d_dirty[k] == 0)
    {
      d_dirty[k] = 1;
      d_dirtyKeys.push(k);
    }
  }
  /** Removes the deleted entries of k, keeping the order of the rest. */
  void clean(int k)
  {
    vec<E>& l = d_lists[k];
    int i, j;
    for (i = j = 0; i < l.size(); i++)
    {
      if (!d_deleted(l[i])) l[j++] = l[i];
    }
    l.shrink(i - j);
    d_dirty[k] = 0;
  }
  void cleanAll()
  {
    for (int i = 0; i < d_dirtyKeys.size(); i++)
    {
      int k = d_dirtyKeys[i];
      if (d_dirty[k]) clean(k);
    }
    d_dirtyKeys.clear();
  }
  /** Drops the keys from n on, with their lists and dirty marks. */
  void truncate(int n)
  {
    if (n >= d_lists.size()) return;
    d_lists.shrink(d_lists.size() - n);
    d_dirty.shrink(d_dirty.size() - n);
    int i, j;
    for (i = j = 0; i < d_dirtyKeys.size(); i++)
    {
      if (d_dirtyKeys[i] < n) d_dirtyKeys[j++] = d_dirtyKeys[i];
    }
    d_dirtyKeys.shrink(i - j);
  }
  /** Releases every list. */
  void clear(bool dealloc = false)
  {
    d_lists.clear(dealloc);
    d_dirty.clear(dealloc);
    d_dirtyKeys.clear(dealloc);
  }

 private:
  vec<vec<E>> d_lists;
  /** Per key: 1 when the list may hold deleted entries. */
  vec<char> d_dirty;
  /** Keys smudged since the last cleanAll (some may be clean again). */
  vec<int> d_dirtyKeys;
  Deleted d_deleted;
};

}  // namespace quzo::internal::Minisat

#endif
