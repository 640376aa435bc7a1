/* Floating-point formats: the unpacked exponent width and printing. */
#include "util/floatingpoint_size.h"

#include <bit>
#include <ostream>

namespace quzo::internal
{

uint32_t FloatingPointSize::unpackedExponentWidth() const
{
  uint32_t e = d_exponentWidth;
  uint32_t s = d_significandWidth;
  if (s <= 3)
  {
    return e;
  }
  uint64_t extra = uint64_t(s) - 3;
  uint32_t extraBits = static_cast<uint32_t>(std::bit_width(extra));
  if (e >= 1 && extraBits < e - 1)
  {
    return e + 1;
  }
  // Here 2^(e-2) <= s - 3 < 2^32, so 2^(e-1) fits comfortably in 64 bits.
  uint64_t biasPlusExtra = (e >= 1 ? (uint64_t(1) << (e - 1)) : 0) + extra;
  return 1 + static_cast<uint32_t>(std::bit_width(biasPlusExtra));
}

std::ostream& operator<<(std::ostream& os, const FloatingPointSize& s)
{
  return os << "(_ FloatingPoint " << s.exponentWidth() << " "
            << s.significandWidth() << ")";
}

}  // namespace quzo::internal
