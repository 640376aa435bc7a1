/*
 * The failure of a growth of the SAT core's containers or clause arena.
 */
#ifndef QUZO__PROP__MINISAT__CORE__OUT_OF_MEMORY_EXCEPTION_H
#define QUZO__PROP__MINISAT__CORE__OUT_OF_MEMORY_EXCEPTION_H

#include <new>

namespace quzo::internal::Minisat
{

/**
 * Thrown when a vector, the clause arena or the ring queue cannot grow,
 * either because the allocator failed or because the new capacity would not
 * fit the container's size type. The core does not catch it; it is a
 * std::bad_alloc, so that every caller that handles running out of memory
 * handles it too.
 */
class OutOfMemoryException : public std::bad_alloc
{
 public:
  const char* what() const noexcept override
  {
    return "the SAT core ran out of memory";
  }
};

}  // namespace quzo::internal::Minisat

#endif
