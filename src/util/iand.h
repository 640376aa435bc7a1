/*
 * The payload of the integer bitwise-and operator: the width (in bits) over
 * which the two integer arguments are combined.
 */
#ifndef QUZO__UTIL__IAND_H
#define QUZO__UTIL__IAND_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace quzo::internal
{

struct IntAnd
{
  IntAnd(uint32_t size) : d_size(size) {}
  operator uint32_t() const { return d_size; }
  bool operator==(const IntAnd& y) const { return d_size == y.d_size; }
  /** The width in bits. */
  uint32_t d_size;
};

/** The width itself. */
struct IntAndHashFunction
{
  size_t operator()(const IntAnd& p) const { return p.d_size; }
};

/** Writes "(_ iand " width ")". */
std::ostream& operator<<(std::ostream& os, const IntAnd& p);

}  // namespace quzo::internal

#endif
