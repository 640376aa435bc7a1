/*
 * The clause arena: every clause of the SAT core as a run of 32-bit words in
 * one growable block, addressed by word offsets (CRef).
 *
 * Layout of a clause at offset r:
 *   word 0        header: bits 0-1 mark (0 live, 1 deleted, 2 queued by the
 *                 simplifier), bit 2 removable, bit 3 has an extra word,
 *                 bit 4 moved (word 2 then holds the new CRef), bits 5-31
 *                 the number of literals
 *   word 1        the clause level: the user level it belongs to
 *   words 2..     the literals
 *   word 2+size   extra word, when bit 3 is set: the activity (a float) of a
 *                 removable clause, else the abstraction of the clause (OR of
 *                 1 << (var & 31) over its literals)
 * Freeing only counts wasted words; compaction copies the live clauses into a
 * fresh arena and leaves forwarding references behind (move()).
 */
#ifndef QUZO__PROP__MINISAT__CORE__CLAUSE_ARENA_H
#define QUZO__PROP__MINISAT__CORE__CLAUSE_ARENA_H

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "prop/minisat/core/out_of_memory_exception.h"
#include "prop/minisat/core/solver_types.h"
#include "prop/minisat/core/vec.h"
#include "support/check.h"

namespace quzo::internal::Minisat
{

/** A view of a clause in its arena; only ever used by reference. */
class ArenaClause
{
 public:
  ArenaClause() = delete;
  ArenaClause(const ArenaClause&) = delete;
  ArenaClause& operator=(const ArenaClause&) = delete;

  int size() const { return d_header >> 5; }
  unsigned mark() const { return d_header & 3u; }
  void setMark(unsigned m) { d_header = (d_header & ~3u) | (m & 3u); }
  bool removable() const { return d_header & 4u; }
  bool hasExtra() const { return d_header & 8u; }
  bool moved() const { return d_header & 16u; }
  int level() const { return d_level; }
  void setLevel(int level) { d_level = level; }
  /** Words taken by this clause in its arena. */
  uint32_t words() const { return 2 + size() + (hasExtra() ? 1 : 0); }

  Lit* lits() { return reinterpret_cast<Lit*>(this + 1); }
  const Lit* lits() const { return reinterpret_cast<const Lit*>(this + 1); }
  Lit& operator[](int i)
  {
    Assert(i >= 0 && i < size()) << "clause index " << i << " of " << size();
    return lits()[i];
  }
  Lit operator[](int i) const
  {
    Assert(i >= 0 && i < size()) << "clause index " << i << " of " << size();
    return lits()[i];
  }
  Lit last() const { return lits()[size() - 1]; }

  float activity() const
  {
    Assert(hasExtra() && removable()) << "activity of a permanent clause";
    return std::bit_cast<float>(extra());
  }
  void setActivity(float a)
  {
    Assert(hasExtra() && removable()) << "activity of a permanent clause";
    extra() = std::bit_cast<uint32_t>(a);
  }
  /** The stored abstraction (words with the extra word and not removable). */
  uint32_t abstraction() const
  {
    Assert(hasExtra() && !removable()) << "abstraction without extra word";
    return extra();
  }
  /** Recomputes the abstraction from the literals. */
  void computeAbstraction()
  {
    Assert(hasExtra() && !removable()) << "abstraction without extra word";
    extra() = abstractionOf(lits(), size());
  }
  static uint32_t abstractionOf(const Lit* lits, int n)
  {
    uint32_t a = 0;
    for (int i = 0; i < n; i++) a |= 1u << (var(lits[i]) & 31);
    return a;
  }

  /** The forwarding reference of a moved clause. */
  CRef relocation() const { return static_cast<CRef>(lits()[0]); }

  /**
   * Removes literal p, shifting the following literals and the extra word
   * down one word, and recomputes the abstraction when there is one.
   */
  void strengthen(Lit p);

  /** Used by the arena only. */
  uint32_t& header() { return d_header; }
  uint32_t& extra() { return reinterpret_cast<uint32_t*>(lits())[size()]; }
  uint32_t extra() const
  {
    return reinterpret_cast<const uint32_t*>(lits())[size()];
  }

 private:
  uint32_t d_header;
  int32_t d_level;
  // The literals and the extra word follow in the arena.
};

static_assert(sizeof(ArenaClause) == 8, "a clause header is two words");

class ClauseArena
{
 public:
  ClauseArena() = default;
  ~ClauseArena() { std::free(d_memory); }
  ClauseArena(const ClauseArena&) = delete;
  ClauseArena& operator=(const ClauseArena&) = delete;

  uint32_t size() const { return d_size; }
  uint32_t capacity() const { return d_cap; }
  uint32_t wastedWords() const { return d_wasted; }
  bool extraClauseWord() const { return d_extraClauseWord; }
  void setExtraClauseWord(bool b) { d_extraClauseWord = b; }

  /**
   * Grows the capacity to at least m words, by steps of about 1.6 times.
   * Throws OutOfMemoryException when the capacity would wrap or the
   * allocation fails.
   */
  void grow(uint32_t m);

  /** Stores a clause of n literals and returns its reference. */
  CRef alloc(int level, const Lit* lits, int n, bool removable);
  CRef alloc(int level, const vec<Lit>& lits, bool removable)
  {
    return alloc(level, lits.data(), lits.size(), removable);
  }

  /** Counts the clause's words as wasted; they stay until compaction. */
  void free(CRef r) { d_wasted += (*this)[r].words(); }

  ArenaClause& operator[](CRef r)
  {
    Assert(r < d_size) << "clause reference " << r << " beyond " << d_size;
    return *reinterpret_cast<ArenaClause*>(d_memory + r);
  }
  const ArenaClause& operator[](CRef r) const
  {
    Assert(r < d_size) << "clause reference " << r << " beyond " << d_size;
    return *reinterpret_cast<const ArenaClause*>(d_memory + r);
  }

  /**
   * Moves the clause at r into target and sets r to its new reference; a
   * clause moved before is followed through its forwarding word, and
   * CREF_LAZY is left alone.
   */
  void move(CRef& r, ClauseArena& target);

  /** The other arena takes over everything; this one is left empty. */
  void moveTo(ClauseArena& other);

 private:
  /** The words; d_size of them in use, d_cap allocated. */
  uint32_t* d_memory = nullptr;
  uint32_t d_size = 0;
  uint32_t d_cap = 0;
  /** Words of clauses freed since this arena was built. */
  uint32_t d_wasted = 0;
  /** Every new clause gets the extra word, removable or not. */
  bool d_extraClauseWord = false;
};

}  // namespace quzo::internal::Minisat

#endif
