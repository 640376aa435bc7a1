/*
 * The payload of the divisibility predicate operator: the divisor, any
 * integer (no check is made on its value).
 */
#ifndef QUZO__UTIL__DIVISIBLE_H
#define QUZO__UTIL__DIVISIBLE_H

#include <cstddef>
#include <iosfwd>

#include "util/integer.h"

namespace quzo::internal
{

struct Divisible
{
  Divisible(const Integer& divisor) : d_divisor(divisor) {}
  bool operator==(const Divisible& y) const { return d_divisor == y.d_divisor; }
  bool operator!=(const Divisible& y) const { return d_divisor != y.d_divisor; }
  /** The divisor. */
  Integer d_divisor;
};

/** The `Integer` hash of the divisor. */
struct DivisibleHashFunction
{
  size_t operator()(const Divisible& d) const { return d.d_divisor.hash(); }
};

/** Writes "divisible-by-" and the divisor. */
std::ostream& operator<<(std::ostream& os, const Divisible& d);

}  // namespace quzo::internal

#endif
