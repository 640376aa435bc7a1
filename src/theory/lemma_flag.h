/*
 * Lemma flags: the bit set carried by every lemma a theory sends. They tell
 * the propositional engine (removable, in-process, local), the theory engine
 * (send the atoms first) and the relevance manager (needs justification) how
 * to treat the lemma. Generated from lemma_flag.def.
 */
#ifndef QUZO__THEORY__LEMMA_FLAG_H
#define QUZO__THEORY__LEMMA_FLAG_H

#include <cstdint>
#include <iosfwd>

namespace quzo::internal::theory
{

enum class LemmaFlag : uint32_t
{
  NONE = 0,
#define QUZO_LEMMA_FLAG(NAME, BIT, TEST) NAME = BIT,
#include "theory/lemma_flag.def"
};

inline LemmaFlag operator|(LemmaFlag a, LemmaFlag b)
{
  return static_cast<LemmaFlag>(static_cast<uint32_t>(a) |
                                static_cast<uint32_t>(b));
}
inline LemmaFlag& operator|=(LemmaFlag& a, LemmaFlag b)
{
  return a = a | b;
}

#define QUZO_LEMMA_FLAG(NAME, BIT, TEST)          \
  inline bool TEST(LemmaFlag p)                   \
  {                                               \
    return (static_cast<uint32_t>(p) & BIT) != 0; \
  }
#include "theory/lemma_flag.def"

/** Prints "NONE" or "{ FLAG ... }" with the set flags in bit order. */
std::ostream& operator<<(std::ostream& out, LemmaFlag p);

}  // namespace quzo::internal::theory

#endif
