/*
 * The payloads of the regular-expression repetition operators: the count of
 * an exact repetition, and the bounds of a bounded loop (minimum then
 * maximum, not checked against each other).
 */
#ifndef QUZO__UTIL__REGEXP_H
#define QUZO__UTIL__REGEXP_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace quzo::internal
{

struct RegExpRepeat
{
  RegExpRepeat(uint32_t repeatAmount) : d_repeatAmount(repeatAmount) {}
  operator uint32_t() const { return d_repeatAmount; }
  bool operator==(const RegExpRepeat& y) const
  {
    return d_repeatAmount == y.d_repeatAmount;
  }
  /** The number of repetitions. */
  uint32_t d_repeatAmount;
};

/** The count itself. */
struct RegExpRepeatHashFunction
{
  size_t operator()(const RegExpRepeat& r) const { return r.d_repeatAmount; }
};

/** Writes the count. */
std::ostream& operator<<(std::ostream& os, const RegExpRepeat& r);

struct RegExpLoop
{
  RegExpLoop(uint32_t minOcc, uint32_t maxOcc)
      : d_loopMinOcc(minOcc), d_loopMaxOcc(maxOcc)
  {
  }
  bool operator==(const RegExpLoop& y) const
  {
    return d_loopMinOcc == y.d_loopMinOcc && d_loopMaxOcc == y.d_loopMaxOcc;
  }
  /** The least number of repetitions. */
  uint32_t d_loopMinOcc;
  /** The greatest number of repetitions. */
  uint32_t d_loopMaxOcc;
};

/** Minimum plus maximum (in size_t arithmetic). */
struct RegExpLoopHashFunction
{
  size_t operator()(const RegExpLoop& r) const
  {
    return size_t(r.d_loopMinOcc) + size_t(r.d_loopMaxOcc);
  }
};

/** Writes "[" minimum ".." maximum "]". */
std::ostream& operator<<(std::ostream& os, const RegExpLoop& r);

}  // namespace quzo::internal

#endif
