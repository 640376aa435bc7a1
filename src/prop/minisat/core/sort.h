/*
 * The SAT core's in-place sort: selection sort for up to 15 elements,
 * otherwise quicksort around the middle element. Not stable. The smaller
 * part is sorted by recursion and the larger one by the loop, so the depth
 * stays logarithmic; either order gives the same result.
 */
#ifndef QUZO__PROP__MINISAT__CORE__SORT_H
#define QUZO__PROP__MINISAT__CORE__SORT_H

#include <utility>

#include "prop/minisat/core/vec.h"

namespace quzo::internal::Minisat
{

template <class T, class LessThan>
void selectionSort(T* array, int n, LessThan lt)
{
  for (int i = 0; i < n - 1; i++)
  {
    int best = i;
    for (int j = i + 1; j < n; j++)
    {
      if (lt(array[j], array[best])) best = j;
    }
    std::swap(array[i], array[best]);
  }
}

template <class T, class LessThan>
void sort(T* array, int n, LessThan lt)
{
  while (n > 15)
  {
    T pivot = array[n / 2];
    int i = -1;
    int j = n;
    for (;;)
    {
      do i++;
      while (lt(array[i], pivot));
      do j--;
      while (lt(pivot, array[j]));
      if (i >= j) break;
      std::swap(array[i], array[j]);
    }
    // Parts [0, i) and [i, n) are independent; recurse into the smaller.
    if (i <= n - i)
    {
      sort(array, i, lt);
      array += i;
      n -= i;
    }
    else
    {
      sort(array + i, n - i, lt);
      n = i;
    }
  }
  selectionSort(array, n, lt);
}

template <class T>
struct DefaultLess
{
  bool operator()(const T& x, const T& y) const { return x < y; }
};

template <class T>
void sort(T* array, int n)
{
  sort(array, n, DefaultLess<T>());
}
template <class T, class LessThan>
void sort(vec<T>& v, LessThan lt)
{
  sort(v.data(), v.size(), lt);
}
template <class T>
void sort(vec<T>& v)
{
  sort(v.data(), v.size(), DefaultLess<T>());
}

}  // namespace quzo::internal::Minisat

#endif
