/* Allocation-free printing of numbers and texts to file descriptors. */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "util/safe_print.h"

namespace quzo::internal
{
namespace
{

template <class T>
std::string safelyPrinted(T v)
{
  FILE* f = std::tmpfile();
  EXPECT_TRUE(safePrint(fileno(f), v));
  std::rewind(f);
  char buf[128] = {0};
  size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
  std::fclose(f);
  return std::string(buf, n);
}

TEST(SafePrint, Integers)
{
  EXPECT_EQ(safelyPrinted(int64_t{0}), "0");
  EXPECT_EQ(safelyPrinted(int64_t{-45}), "-45");
  EXPECT_EQ(safelyPrinted(std::numeric_limits<int64_t>::min()),
            "-9223372036854775808");
  EXPECT_EQ(safelyPrinted(std::numeric_limits<uint64_t>::max()),
            "18446744073709551615");
  EXPECT_EQ(safelyPrinted(true), "true");
  EXPECT_EQ(safelyPrinted("text"), "text");
}

TEST(SafePrint, Doubles)
{
  struct Case
  {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333"},
      {0.9999999, "1"},
      {12345678.0, "12345678"},
      {1e20, "1e20"},
      {-2.5e30, "-2.5e30"},
      {std::nan(""), "nan"},
      {-INFINITY, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(safelyPrinted(c.v), c.text) << c.text;
}

TEST(SafePrint, FailedWritesAreReported)
{
  EXPECT_FALSE(safePrint(-1, "x"));
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[1]);
  EXPECT_FALSE(safePrint(fds[1], int64_t{5})) << "closed descriptor";
  close(fds[0]);
  EXPECT_TRUE(safePrint(-1, "")) << "nothing to write";
}

}  // namespace
}  // namespace quzo::internal
