/*
 * Printing to a file descriptor that is safe inside a signal handler: no
 * allocation, no locks, only write(2).
 *
 * Every function returns whether all its bytes were written. A write that
 * fails or writes nothing ends the printing: callers stop at the first
 * failure and report it, instead of ending the process, since the
 * descriptor may come from a client.
 */
#ifndef QUZO__UTIL__SAFE_PRINT_H
#define QUZO__UTIL__SAFE_PRINT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quzo::internal
{

/** Writes n bytes, continuing after partial writes and interruptions. */
bool safePrint(int fd, const char* data, size_t n);
bool safePrint(int fd, std::string_view s);
bool safePrint(int fd, const char* s);
bool safePrint(int fd, int64_t v);
bool safePrint(int fd, uint64_t v);
bool safePrint(int fd, bool v);
/**
 * A double in decimal: "nan", "inf", "-inf", or the integer part, a '.' and
 * up to six fractional digits without trailing zeros; magnitudes of 2^63
 * and above in the form "<mantissa>e<exponent>".
 */
bool safePrint(int fd, double v);

/** Overloads for the other integer types. */
inline bool safePrint(int fd, int v)
{
  return safePrint(fd, int64_t{v});
}
inline bool safePrint(int fd, long long v)
{
  return safePrint(fd, static_cast<int64_t>(v));
}
inline bool safePrint(int fd, unsigned v)
{
  return safePrint(fd, uint64_t{v});
}
inline bool safePrint(int fd, unsigned long long v)
{
  return safePrint(fd, static_cast<uint64_t>(v));
}

/**
 * Writes the decimal digits of v into buf (at least 21 bytes), not
 * terminated; returns the number of characters.
 */
size_t formatDecimal(char* buf, int64_t v);
size_t formatDecimal(char* buf, uint64_t v);

}  // namespace quzo::internal

#endif
