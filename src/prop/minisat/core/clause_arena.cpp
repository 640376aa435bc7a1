/*
 * Growth, allocation and moving of arena clauses.
 */
#include "prop/minisat/core/clause_arena.h"

#include <cstring>

namespace quzo::internal::Minisat
{

void ArenaClause::strengthen(Lit p)
{
  int n = size();
  Lit* l = lits();
  int i = 0;
  while (i < n && l[i] != p) i++;
  Assert(i < n) << "strengthen by a literal not in the clause";
  // Shift the following literals and the extra word down one word.
  int words = n - i - 1 + (hasExtra() ? 1 : 0);
  std::memmove(l + i, l + i + 1, sizeof(Lit) * size_t(words));
  d_header = (d_header & 31u) | (uint32_t(n - 1) << 5);
  if (hasExtra() && !removable()) computeAbstraction();
}

void ClauseArena::grow(uint32_t m)
{
  if (d_cap >= m) return;
  uint32_t cap = d_cap;
  while (cap < m)
  {
    uint32_t delta = ((cap >> 1) + (cap >> 3) + 2) & ~1u;
    // A capacity beyond the 32-bit references cannot be held.
    if (delta > UINT32_MAX - cap) throw OutOfMemoryException();
    cap += delta;
  }
  void* p = std::realloc(d_memory, sizeof(uint32_t) * size_t(cap));
  if (p == nullptr) throw OutOfMemoryException();
  d_memory = static_cast<uint32_t*>(p);
  d_cap = cap;
}

CRef ClauseArena::alloc(int level, const Lit* lits, int n, bool removable)
{
  Assert(n >= 0 && n < (1 << 27)) << "clause of " << n << " literals";
  bool extra = d_extraClauseWord || removable;
  uint32_t words = 2 + uint32_t(n) + (extra ? 1 : 0);
  uint32_t end = d_size + words;
  if (end < d_size) throw OutOfMemoryException();
  grow(end);
  CRef r = d_size;
  d_size = end;
  ArenaClause& c = (*this)[r];
  c.header() = (removable ? 4u : 0u) | (extra ? 8u : 0u) | (uint32_t(n) << 5);
  c.setLevel(level);
  std::memcpy(c.lits(), lits, sizeof(Lit) * size_t(n));
  if (extra)
  {
    if (removable)
      c.setActivity(0.0f);
    else
      c.computeAbstraction();
  }
  return r;
}

void ClauseArena::move(CRef& r, ClauseArena& target)
{
  if (r == CREF_LAZY) return;
  ArenaClause& c = (*this)[r];
  if (c.moved())
  {
    r = c.relocation();
    return;
  }
  bool removable = c.removable();
  // Allocation in the target never moves this arena's memory.
  CRef nr = target.alloc(c.level(), c.lits(), c.size(), removable);
  ArenaClause& copy = target[nr];
  copy.setMark(c.mark());
  if (removable) copy.setActivity(c.activity());
  c.header() |= 16u;
  c.lits()[0] = static_cast<Lit>(nr);
  r = nr;
}

void ClauseArena::moveTo(ClauseArena& other)
{
  std::free(other.d_memory);
  other.d_memory = d_memory;
  other.d_size = d_size;
  other.d_cap = d_cap;
  other.d_wasted = d_wasted;
  other.d_extraClauseWord = d_extraClauseWord;
  d_memory = nullptr;
  d_size = d_cap = d_wasted = 0;
}

}  // namespace quzo::internal::Minisat
