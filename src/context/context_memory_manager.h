/*
 * A region allocator with one region per context level: every allocation made
 * after a push() is released at once by the matching pop(). Contexts keep the
 * saved states of their objects here, so that saving is a pointer bump and
 * popping a level frees its saves without walking a heap.
 */
#ifndef QUZO__CONTEXT__CONTEXT_MEMORY_MANAGER_H
#define QUZO__CONTEXT__CONTEXT_MEMORY_MANAGER_H

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "support/check.h"

namespace quzo::context
{

/**
 * Chunked bump allocator with push/pop.
 *
 * Layout: `d_chunks` holds every standard chunk this manager owns, each
 * kChunkSize bytes; the first `d_used` are in use and allocation bumps
 * `d_next` towards `d_end` inside `d_chunks[d_used - 1]`. Chunks above
 * `d_used` are spares kept for reuse, so a search that pushes and pops the
 * same depth again does not touch the system allocator. A request larger than
 * kLargeSize gets a chunk of its own (`d_large`), freed by the pop of its
 * region. Each push records (d_used, d_next, |d_large|) in `d_marks`; pop
 * returns to that mark.
 *
 * Objects placed here are never destroyed by the manager: their owner runs
 * their destructors before the region is popped.
 */
class ContextMemoryManager
{
 public:
  /** Standard chunk size in bytes. */
  static constexpr size_t kChunkSize = 16 * 1024;
  /** Requests above this size get a chunk of their own. */
  static constexpr size_t kLargeSize = kChunkSize / 4;
  /** Largest supported alignment. */
  static constexpr size_t kMaxAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

  ContextMemoryManager() = default;
  ~ContextMemoryManager();
  ContextMemoryManager(const ContextMemoryManager&) = delete;
  ContextMemoryManager& operator=(const ContextMemoryManager&) = delete;

  /**
   * Returns `size` bytes aligned to `align` (a power of two, at most
   * kMaxAlign), valid until the pop of the current region.
   */
  void* allocate(size_t size, size_t align = alignof(std::max_align_t))
  {
    uintptr_t p = (reinterpret_cast<uintptr_t>(d_next) + align - 1) &
                  ~uintptr_t(align - 1);
    if (p + size <= reinterpret_cast<uintptr_t>(d_end) && d_next != nullptr)
    {
      d_next = reinterpret_cast<char*>(p + size);
      return reinterpret_cast<void*>(p);
    }
    return allocateSlow(size, align);
  }

  /** Constructs a T in the current region. */
  template <class T, class... Args>
  T* create(Args&&... args)
  {
    static_assert(alignof(T) <= kMaxAlign, "over-aligned context data");
    return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  /** Opens a new region. */
  void push()
  {
    d_marks.push_back(
        Mark{d_used, static_cast<uint32_t>(d_large.size()), d_next});
  }
  /** Releases every allocation made since the matching push(). */
  void pop()
  {
    Assert(!d_marks.empty()) << "pop() of a memory manager with no region";
    const Mark m = d_marks.back();
    d_marks.pop_back();
    if (d_large.size() > m.d_large) releaseLarge(m.d_large);
    d_used = m.d_used;
    d_next = m.d_next;
    d_end = d_used == 0 ? nullptr : d_chunks[d_used - 1] + kChunkSize;
  }
  /** Number of open regions (pushes not yet popped). */
  size_t getDepth() const { return d_marks.size(); }
  /** Number of standard chunks owned, in use or spare (for tests). */
  size_t getChunkCount() const { return d_chunks.size(); }

 private:
  struct Mark
  {
    uint32_t d_used;
    uint32_t d_large;
    char* d_next;
  };

  void* allocateSlow(size_t size, size_t align);
  /** Frees the large chunks beyond the first `keep`. */
  void releaseLarge(size_t keep);

  std::vector<char*> d_chunks;
  std::vector<char*> d_large;
  std::vector<Mark> d_marks;
  uint32_t d_used = 0;
  char* d_next = nullptr;
  char* d_end = nullptr;
};

}  // namespace quzo::context

#endif
