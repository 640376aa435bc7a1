/*
 * A circular queue of clause references (the simplifier's subsumption queue).
 * A full buffer grows to (3n + 1) / 2 elements.
 */
#ifndef QUZO__PROP__MINISAT__CORE__RING_QUEUE_H
#define QUZO__PROP__MINISAT__CORE__RING_QUEUE_H

#include "prop/minisat/core/solver_types.h"
#include "prop/minisat/core/vec.h"

namespace quzo::internal::Minisat
{

class RingQueue
{
 public:
  RingQueue() { d_buf.growTo(1); }
  RingQueue(const RingQueue&) = delete;
  RingQueue& operator=(const RingQueue&) = delete;

  int size() const
  {
    return d_end >= d_first ? d_end - d_first : d_end - d_first + d_buf.size();
  }
  bool empty() const { return d_first == d_end; }
  /** Buffer size (for tests of the growth sequence). */
  int bufferSize() const { return d_buf.size(); }
  /** The element at position i from the front. */
  CRef operator[](int i) const { return d_buf[(d_first + i) % d_buf.size()]; }
  CRef& operator[](int i) { return d_buf[(d_first + i) % d_buf.size()]; }

  void insert(CRef c)
  {
    d_buf[d_end] = c;
    if (++d_end == d_buf.size()) d_end = 0;
    if (d_first == d_end)
    {
      int old = d_buf.size();
      vec<CRef> grown((old * 3 + 1) >> 1);
      int k = 0;
      for (int i = d_first; i < old; i++) grown[k++] = d_buf[i];
      for (int i = 0; i < d_end; i++) grown[k++] = d_buf[i];
      d_first = 0;
      d_end = old;
      grown.moveTo(d_buf);
    }
  }
  CRef peek() const { return d_buf[d_first]; }
  void pop()
  {
    if (++d_first == d_buf.size()) d_first = 0;
  }
  void clear(bool dealloc = false)
  {
    d_buf.clear(dealloc);
    d_buf.growTo(1);
    d_first = d_end = 0;
  }

 private:
  /** Never smaller than one element; d_first == d_end means empty. */
  vec<CRef> d_buf;
  int d_first = 0;
  int d_end = 0;
};

}  // namespace quzo::internal::Minisat

#endif
