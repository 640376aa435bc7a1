/* Allocation-free printing to file descriptors. */
#include "util/safe_print.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace quzo::internal
{

bool safePrint(int fd, const char* data, size_t n)
{
  while (n > 0)
  {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool safePrint(int fd, std::string_view s)
{
  return safePrint(fd, s.data(), s.size());
}

bool safePrint(int fd, const char* s)
{
  return safePrint(fd, s, std::strlen(s));
}

size_t formatDecimal(char* buf, uint64_t v)
{
  char tmp[20];
  size_t n = 0;
  do
  {
    tmp[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (size_t i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
  return n;
}

size_t formatDecimal(char* buf, int64_t v)
{
  if (v >= 0) return formatDecimal(buf, static_cast<uint64_t>(v));
  buf[0] = '-';
  // Negating in unsigned arithmetic also handles the smallest value.
  return 1 + formatDecimal(buf + 1, uint64_t{0} - static_cast<uint64_t>(v));
}

bool safePrint(int fd, int64_t v)
{
  char buf[24];
  return safePrint(fd, buf, formatDecimal(buf, v));
}

bool safePrint(int fd, uint64_t v)
{
  char buf[24];
  return safePrint(fd, buf, formatDecimal(buf, v));
}

bool safePrint(int fd, bool v)
{
  return safePrint(fd, v ? "true" : "false");
}

bool safePrint(int fd, double v)
{
  if (std::isnan(v)) return safePrint(fd, "nan");
  if (std::isinf(v)) return safePrint(fd, v < 0 ? "-inf" : "inf");
  char buf[64];
  size_t n = 0;
  if (std::signbit(v))
  {
    buf[n++] = '-';
    v = -v;
  }
  int exponent = 0;
  if (v >= 9.2e18)
  {
    // Too large for the integer part: scale into [1, 10).
    while (v >= 10.0)
    {
      v /= 10.0;
      ++exponent;
    }
  }
  // The fraction is rounded to six digits; a carry goes to the integer part.
  double floorV = std::floor(v);
  uint64_t whole = static_cast<uint64_t>(floorV);
  uint64_t frac = static_cast<uint64_t>(std::round((v - floorV) * 1e6));
  if (frac >= 1000000)
  {
    whole += 1;
    frac = 0;
  }
  n += formatDecimal(buf + n, whole);
  if (frac != 0)
  {
    char digits[6];
    for (int i = 5; i >= 0; --i)
    {
      digits[i] = static_cast<char>('0' + frac % 10);
      frac /= 10;
    }
    int last = 5;
    while (digits[last] == '0') --last;
    buf[n++] = '.';
    for (int i = 0; i <= last; ++i) buf[n++] = digits[i];
  }
  if (exponent != 0)
  {
    buf[n++] = 'e';
    n += formatDecimal(buf + n, static_cast<int64_t>(exponent));
  }
  return safePrint(fd, buf, n);
}

}  // namespace quzo::internal
