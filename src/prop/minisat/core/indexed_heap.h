/*
 * A binary min-heap of variable indices under a strict order, with the
 * position of every variable so that it can be moved when its key changes.
 * Used for the decision order (most active first) and the elimination order.
 */
#ifndef QUZO__PROP__MINISAT__CORE__INDEXED_HEAP_H
#define QUZO__PROP__MINISAT__CORE__INDEXED_HEAP_H

#include "prop/minisat/core/vec.h"

namespace quzo::internal::Minisat
{

template <class Lt>
class IndexedHeap
{
 public:
  explicit IndexedHeap(const Lt& lt) : d_lt(lt) {}
  IndexedHeap(const IndexedHeap&) = delete;
  IndexedHeap& operator=(const IndexedHeap&) = delete;

  int size() const { return d_heap.size(); }
  bool empty() const { return d_heap.size() == 0; }
  /** The element at position i of the heap array. */
  int operator[](int i) const { return d_heap[i]; }
  bool inHeap(int v) const { return v < d_indices.size() && d_indices[v] >= 0; }

  void insert(int v)
  {
    d_indices.growTo(v + 1, -1);
    Assert(!inHeap(v)) << "variable " << v << " inserted twice";
    d_indices[v] = d_heap.size();
    d_heap.push(v);
    percolateUp(d_indices[v]);
  }
  int removeMin()
  {
    int x = d_heap[0];
    d_heap[0] = d_heap.last();
    d_indices[d_heap[0]] = 0;
    d_indices[x] = -1;
    d_heap.pop();
    if (d_heap.size() > 1) percolateDown(0);
    return x;
  }
  /** v moved towards the front. */
  void decrease(int v) { percolateUp(d_indices[v]); }
  /** v moved towards the back. */
  void increase(int v) { percolateDown(d_indices[v]); }
  void update(int v)
  {
    if (!inHeap(v))
    {
      insert(v);
    }
    else
    {
      percolateUp(d_indices[v]);
      percolateDown(d_indices[v]);
    }
  }
  /** The heap becomes the list, in its order, then heapified. */
  void build(const vec<int>& list)
  {
    for (int i = 0; i < d_heap.size(); i++) d_indices[d_heap[i]] = -1;
    d_heap.clear();
    for (int i = 0; i < list.size(); i++)
    {
      d_indices.growTo(list[i] + 1, -1);
      d_indices[list[i]] = i;
      d_heap.push(list[i]);
    }
    for (int i = d_heap.size() / 2 - 1; i >= 0; i--) percolateDown(i);
  }
  void clear(bool dealloc = false)
  {
    for (int i = 0; i < d_heap.size(); i++) d_indices[d_heap[i]] = -1;
    d_heap.clear(dealloc);
    if (dealloc) d_indices.clear(true);
  }

 private:
  static int left(int i) { return 2 * i + 1; }
  static int right(int i) { return 2 * i + 2; }
  static int parent(int i) { return (i - 1) >> 1; }

  void percolateUp(int i)
  {
    int x = d_heap[i];
    while (i != 0 && d_lt(x, d_heap[parent(i)]))
    {
      int p = parent(i);
      d_heap[i] = d_heap[p];
      d_indices[d_heap[i]] = i;
      i = p;
    }
    d_heap[i] = x;
    d_indices[x] = i;
  }
  void percolateDown(int i)
  {
    int x = d_heap[i];
    while (left(i) < d_heap.size())
    {
      int child =
          right(i) < d_heap.size() && d_lt(d_heap[right(i)], d_heap[left(i)])
              ? right(i)
              : left(i);
      if (!d_lt(d_heap[child], x)) break;
      d_heap[i] = d_heap[child];
      d_indices[d_heap[i]] = i;
      i = child;
    }
    d_heap[i] = x;
    d_indices[x] = i;
  }

  /** The heap array: position 0 is the least element. */
  vec<int> d_heap;
  /** Per variable: its position in d_heap, -1 when absent. */
  vec<int> d_indices;
  Lt d_lt;
};

}  // namespace quzo::internal::Minisat

#endif
