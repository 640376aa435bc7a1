/* Printing of lemma flags. */
#include "theory/lemma_flag.h"

#include <ostream>

namespace quzo::internal::theory
{

std::ostream& operator<<(std::ostream& out, LemmaFlag p)
{
  if (p == LemmaFlag::NONE) return out << "NONE";
  out << "{";
#define QUZO_LEMMA_FLAG(NAME, BIT, TEST) \
  if (TEST(p)) out << " " #NAME;
#include "theory/lemma_flag.def"
  return out << " }";
}

}  // namespace quzo::internal::theory
