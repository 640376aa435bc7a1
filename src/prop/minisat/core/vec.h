/*
 * The SAT core's growable array.
 *
 * A vec is a data pointer, a 32-bit size and a 32-bit capacity. Elements are
 * plain values: trivially copyable ones move by realloc, others by move
 * construction. Growth to a minimum capacity m adds at least about half the
 * current capacity, always an even number of elements; a failure or a
 * capacity beyond 2^31 - 1 throws OutOfMemoryException. A vec cannot be
 * copied by accident: copyTo and moveTo say what they do.
 */
#ifndef QUZO__PROP__MINISAT__CORE__VEC_H
#define QUZO__PROP__MINISAT__CORE__VEC_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

#include "prop/minisat/core/out_of_memory_exception.h"
#include "support/check.h"

namespace quzo::internal::Minisat
{

template <class T>
class vec
{
 public:
  vec() = default;
  explicit vec(int size) { growTo(size); }
  vec(int size, const T& pad) { growTo(size, pad); }
  ~vec() { clear(true); }

  vec(const vec&) = delete;
  vec& operator=(const vec&) = delete;
  vec(vec&& other) noexcept { swapWith(other); }
  vec& operator=(vec&& other) noexcept
  {
    if (this != &other)
    {
      clear(true);
      swapWith(other);
    }
    return *this;
  }

  int size() const { return d_size; }
  int capacity() const { return d_cap; }
  bool empty() const { return d_size == 0; }
  T* data() { return d_data; }
  const T* data() const { return d_data; }

  T& operator[](int i)
  {
    Assert(i >= 0 && i < d_size) << "vec index " << i << " out of range";
    return d_data[i];
  }
  const T& operator[](int i) const
  {
    Assert(i >= 0 && i < d_size) << "vec index " << i << " out of range";
    return d_data[i];
  }
  T& last()
  {
    Assert(d_size > 0) << "last() of an empty vec";
    return d_data[d_size - 1];
  }
  const T& last() const
  {
    Assert(d_size > 0) << "last() of an empty vec";
    return d_data[d_size - 1];
  }

  /** Appends a default element. */
  void push()
  {
    if (d_size == d_cap) reserve(d_size + 1);
    new (&d_data[d_size]) T();
    d_size++;
  }
  void push(const T& x)
  {
    if (d_size == d_cap)
    {
      // x may live in this vec; take a copy before the buffer moves.
      T copy(x);
      reserve(d_size + 1);
      new (&d_data[d_size]) T(std::move(copy));
    }
    else
    {
      new (&d_data[d_size]) T(x);
    }
    d_size++;
  }
  /** Appends without a capacity check; the caller reserved room. */
  void pushUnchecked(const T& x)
  {
    Assert(d_size < d_cap) << "pushUnchecked beyond capacity";
    new (&d_data[d_size]) T(x);
    d_size++;
  }
  void pop()
  {
    Assert(d_size > 0) << "pop() of an empty vec";
    d_size--;
    d_data[d_size].~T();
  }
  /** Removes the last k elements. */
  void shrink(int k)
  {
    Assert(k >= 0 && k <= d_size) << "shrink by " << k << " of " << d_size;
    for (int i = 0; i < k; i++)
    {
      d_size--;
      d_data[d_size].~T();
    }
  }

  /** Grows the buffer to at least m elements (see the file comment). */
  void reserve(int m)
  {
    if (d_cap >= m) return;
    int add = std::max((m - d_cap + 1) & ~1, ((d_cap >> 1) + 2) & ~1);
    if (add > INT32_MAX - d_cap) throw OutOfMemoryException();
    reallocate(d_cap + add);
  }
  /** Grows the size to n, filling new places with pad. */
  void growTo(int n, const T& pad)
  {
    if (d_size >= n) return;
    reserve(n);
    for (int i = d_size; i < n; i++) new (&d_data[i]) T(pad);
    d_size = n;
  }
  void growTo(int n)
  {
    if (d_size >= n) return;
    reserve(n);
    for (int i = d_size; i < n; i++) new (&d_data[i]) T();
    d_size = n;
  }
  /** Size 0; the buffer is freed only when dealloc is set. */
  void clear(bool dealloc = false)
  {
    if (d_data == nullptr) return;
    shrink(d_size);
    if (dealloc)
    {
      std::free(d_data);
      d_data = nullptr;
      d_cap = 0;
    }
  }

  void copyTo(vec<T>& to) const
  {
    to.clear();
    to.reserve(d_size);
    for (int i = 0; i < d_size; i++) new (&to.d_data[i]) T(d_data[i]);
    to.d_size = d_size;
  }
  /** The target takes over the buffer; this vec ends empty. */
  void moveTo(vec<T>& to)
  {
    to.clear(true);
    to.swapWith(*this);
  }

  T* begin() { return d_data; }
  T* end() { return d_data + d_size; }
  const T* begin() const { return d_data; }
  const T* end() const { return d_data + d_size; }

 private:
  void swapWith(vec<T>& other)
  {
    std::swap(d_data, other.d_data);
    std::swap(d_size, other.d_size);
    std::swap(d_cap, other.d_cap);
  }

  void reallocate(int cap)
  {
    if constexpr (std::is_trivially_copyable_v<T>)
    {
      void* p = std::realloc(d_data, sizeof(T) * size_t(cap));
      if (p == nullptr) throw OutOfMemoryException();
      d_data = static_cast<T*>(p);
    }
    else
    {
      T* p = static_cast<T*>(std::malloc(sizeof(T) * size_t(cap)));
      if (p == nullptr) throw OutOfMemoryException();
      for (int i = 0; i < d_size; i++)
      {
        new (&p[i]) T(std::move(d_data[i]));
        d_data[i].~T();
      }
      std::free(d_data);
      d_data = p;
    }
    d_cap = cap;
  }

  /** The elements; d_size of them are constructed, d_cap allocated. */
  T* d_data = nullptr;
  int32_t d_size = 0;
  int32_t d_cap = 0;
};

}  // namespace quzo::internal::Minisat

#endif
