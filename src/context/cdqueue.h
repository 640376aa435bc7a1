/*
 * CDQueue<T, CleanUp>: a context-dependent first-in first-out queue: a CDList
 * with a context-dependent front position.
 */
#ifndef QUZO__CONTEXT__CDQUEUE_H
#define QUZO__CONTEXT__CDQUEUE_H

#include <cstddef>
#include <utility>

#include "context/cdlist.h"

namespace quzo::context
{

/**
 * A queue over a CDList. The pending entries are the list from position
 * `d_front` on. A save records (list length, front, last saved length) and
 * sets `d_lastSave` to the current length; a context pop restores all three.
 *
 * pop() only advances the front, except when that empties the queue and the
 * list grew since the last save: the entries appended since then were all
 * consumed at this level and no lower level can see them, so they are dropped
 * and the front moves back to the saved length. A queue that is filled and
 * drained at one level thus does not grow without bound.
 */
template <class T, class CleanUp = DefaultCleanUp<T>>
class CDQueue : private CDList<T, CleanUp>
{
  using Base = CDList<T, CleanUp>;

 public:
  using value_type = T;
  using const_iterator = typename Base::const_iterator;
  using iterator = const_iterator;

  explicit CDQueue(Context* context, bool callCleanup = true,
                   const CleanUp& cleanup = CleanUp())
      : Base(context, callCleanup, cleanup)
  {
  }
  ~CDQueue() override { this->destroy(); }

  using Base::getContext;

  /** Appends `t` at the back. */
  void push(const T& t) { Base::push_back(t); }
  void push(T&& t) { Base::push_back(std::move(t)); }
  template <class... Args>
  void emplace(Args&&... args)
  {
    Base::emplace_back(std::forward<Args>(args)...);
  }

  /** Removes the front entry; the queue must not be empty. */
  void pop()
  {
    AlwaysAssert(!empty()) << "pop() of an empty CDQueue";
    this->update();
    ++d_front;
    if (d_front == this->d_list.size() && d_front > d_lastSave)
    {
      this->truncate(d_lastSave);
      d_front = d_lastSave;
    }
  }

  /** The front entry; the queue must not be empty. */
  const T& front() const
  {
    Assert(!empty()) << "front() of an empty CDQueue";
    return this->d_list[d_front];
  }
  /** The entry pushed last; the queue must not be empty. */
  const T& back() const
  {
    Assert(!empty()) << "back() of an empty CDQueue";
    return this->d_list.back();
  }
  /** The number of pending entries. */
  size_t size() const { return this->d_list.size() - d_front; }
  bool empty() const { return d_front == this->d_list.size(); }
  /** The pending entries, front first. */
  const_iterator begin() const { return this->d_list.begin() + d_front; }
  const_iterator end() const { return this->d_list.end(); }

 private:
  struct Saved : ContextSave
  {
    Saved(size_t size, size_t front, size_t lastSave)
        : d_size(size), d_front(front), d_lastSave(lastSave)
    {
    }
    size_t d_size;
    size_t d_front;
    size_t d_lastSave;
  };

  ContextSave* save(ContextMemoryManager& cmm) override
  {
    ContextSave* s =
        cmm.create<Saved>(this->d_list.size(), d_front, d_lastSave);
    d_lastSave = this->d_list.size();
    return s;
  }
  void restore(ContextSave* saved) override
  {
    Saved* s = static_cast<Saved*>(saved);
    this->truncate(s->d_size);
    d_front = s->d_front;
    d_lastSave = s->d_lastSave;
  }

  /** Position of the front entry in the list. */
  size_t d_front = 0;
  /** The list's length at the queue's last save. */
  size_t d_lastSave = 0;
};

}  // namespace quzo::context

#endif
