/* Fatal reports abort with the documented layout; exceptions carry texts. */
#include <gtest/gtest.h>

#include "support/check.h"
#include "support/exception.h"

namespace quzo::internal {
namespace {

int unreachableAfter(int x)
{
  if (x > 0) return x;
  Unreachable() << "negative " << x;
}

TEST(FatalStream, CheckFailureLayout)
{
  EXPECT_DEATH(AlwaysAssert(1 + 1 == 3) << "arithmetic",
               "Fatal failure within .* at support/check_test.cpp:[0-9]+\n"
               "Check failure\n\n 1 \\+ 1 == 3\narithmetic");
  EXPECT_DEATH(unreachableAfter(-2), "Unreachable code reached negative -2");
  EXPECT_DEATH(Unhandled() << "KIND", "Unhandled case encountered KIND");
}

TEST(FatalStream, PassingChecksDoNothing)
{
  AlwaysAssert(2 > 1) << "never printed";
  Assert(2 > 1);
  EXPECT_EQ(unreachableAfter(3), 3);
}

TEST(Exception, Messages)
{
  EXPECT_STREQ(Exception().what(), "Unknown exception");
  EXPECT_STREQ(Interrupted().what(), "");
  IllegalArgumentException e("x > 0", "x", "void f(int)", "x was -1");
  EXPECT_EQ(e.getMessage(),
            "Illegal argument detected\nvoid f(int)\n\n  `x' is a bad "
            "argument; expected x > 0 to hold\nx was -1");
  IllegalArgumentException e2("", "y", "g", "m");
  EXPECT_EQ(e2.getMessage(),
            "Illegal argument detected\ng\n\n  `y' is a bad argument\nm");
  std::string big(1000, 'a');
  EXPECT_EQ(IllegalArgumentException::formatVariadic("%s-%d", big.c_str(), 7),
            big + "-7");
  RecoverableModalException r("again");
  const ModalException& m = r;
  EXPECT_STREQ(m.what(), "again");
}

}  // namespace
}  // namespace quzo::internal
