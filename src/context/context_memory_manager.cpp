/* The chunked region allocator of contexts. */
#include "context/context_memory_manager.h"

#include "support/check.h"

namespace quzo::context
{

ContextMemoryManager::~ContextMemoryManager()
{
  for (char* c : d_large) ::operator delete(c);
  for (char* c : d_chunks) ::operator delete(c);
}

void* ContextMemoryManager::allocateSlow(size_t size, size_t align)
{
  Assert(align != 0 && (align & (align - 1)) == 0 && align <= kMaxAlign)
      << "bad alignment " << align;
  if (size > kLargeSize)
  {
    d_large.reserve(d_large.size() + 1);
    char* c = static_cast<char*>(::operator new(size));
    d_large.push_back(c);
    return c;
  }
  if (d_used == d_chunks.size())
  {
    d_chunks.reserve(d_chunks.size() + 1);
    d_chunks.push_back(static_cast<char*>(::operator new(kChunkSize)));
  }
  char* c = d_chunks[d_used++];
  // Chunks are aligned to kMaxAlign, so the request fits at the start.
  d_next = c + size;
  d_end = c + kChunkSize;
  return c;
}

void ContextMemoryManager::releaseLarge(size_t keep)
{
  while (d_large.size() > keep)
  {
    ::operator delete(d_large.back());
    d_large.pop_back();
  }
}

}  // namespace quzo::context
