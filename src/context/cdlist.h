/*
 * CDList<T, CleanUp>: a context-dependent append-only list. A pop truncates
 * the list to its length at the popped level.
 */
#ifndef QUZO__CONTEXT__CDLIST_H
#define QUZO__CONTEXT__CDLIST_H

#include <cstddef>
#include <utility>
#include <vector>

#include "context/context.h"

namespace quzo::context
{

/** The clean-up of a list that needs none: it does nothing (and frees none). */
template <class T>
struct DefaultCleanUp
{
  void operator()(T&) const {}
};

/**
 * An append-only list of T in a context, held in one contiguous vector.
 *
 * Appending saves the length for the current level first (one save per level
 * that appends); a pop truncates the list to the saved length. Dropped
 * elements are destroyed, newest first, so handles release their references;
 * when `callCleanup` is set, `CleanUp::operator()(T&)` runs on each dropped
 * element just before it is destroyed. The destructor first restores the
 * list to its level-0 length, then drops every remaining element the same
 * way, so every element ever appended is cleaned up exactly once.
 *
 * References and iterators into the list are invalidated by push_back (as
 * for std::vector) and, for the dropped elements, by a pop.
 */
template <class T, class CleanUp = DefaultCleanUp<T>>
class CDList : public ContextObj
{
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;

  explicit CDList(Context* context, bool callCleanup = true,
                  const CleanUp& cleanup = CleanUp())
      : ContextObj(context), d_cleanUp(cleanup), d_callCleanup(callCleanup)
  {
  }
  ~CDList() override
  {
    destroy();
    truncate(0);
  }

  /** Appends `t` at the current level. */
  void push_back(const T& t)
  {
    update();
    d_list.push_back(t);
  }
  void push_back(T&& t)
  {
    update();
    d_list.push_back(std::move(t));
  }
  template <class... Args>
  void emplace_back(Args&&... args)
  {
    update();
    d_list.emplace_back(std::forward<Args>(args)...);
  }

  size_t size() const { return d_list.size(); }
  bool empty() const { return d_list.empty(); }
  const T& operator[](size_t i) const
  {
    Assert(i < d_list.size()) << "CDList index " << i << " out of range";
    return d_list[i];
  }
  const T& back() const
  {
    Assert(!d_list.empty()) << "back() of an empty CDList";
    return d_list.back();
  }
  const_iterator begin() const { return d_list.begin(); }
  const_iterator end() const { return d_list.end(); }

 protected:
  /** Drops the elements from position `size` on, newest first. */
  void truncate(size_t size)
  {
    while (d_list.size() > size)
    {
      if (d_callCleanup) d_cleanUp(d_list.back());
      d_list.pop_back();
    }
  }

  std::vector<T> d_list;

 private:
  struct Saved : ContextSave
  {
    explicit Saved(size_t size) : d_size(size) {}
    size_t d_size;
  };

  ContextSave* save(ContextMemoryManager& cmm) override
  {
    return cmm.create<Saved>(d_list.size());
  }
  void restore(ContextSave* saved) override
  {
    truncate(static_cast<Saved*>(saved)->d_size);
  }

  CleanUp d_cleanUp;
  bool d_callCleanup;
};

}  // namespace quzo::context

#endif
