/* Quoting of strings, symbols and s-expression atoms. */
#include <gtest/gtest.h>

#include <sstream>

#include "support/quoting.h"

namespace quzo::internal
{
namespace
{

TEST(Quoting, QuoteString)
{
  EXPECT_EQ(quoteString(""), "\"\"");
  EXPECT_EQ(quoteString("abc"), "\"abc\"");
  EXPECT_EQ(quoteString("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(quoteString("\"\""), "\"\"\"\"\"\"");
  EXPECT_EQ(quoteString("back\\slash\nnl"), "\"back\\slash\nnl\"");
}

TEST(Quoting, QuoteSymbolBothVariants)
{
  struct Case
  {
    const char* in;
    const char* smtlib;
    const char* removing;
  };
  const Case cases[] = {
      {"", "||", "||"},
      {"x", "x", "x"},
      {"a.b-c~!@$%^&*_+=<>?/", "a.b-c~!@$%^&*_+=<>?/", "a.b-c~!@$%^&*_+=<>?/"},
      {"1x", "|1x|", "|1x|"},
      {"a b", "|a b|", "|a b|"},
      {"|a b|", "|a b|", "|a b|"},
      {"|ab|", "|ab|", "|ab|"},
      {"|", "|_|", "||"},
      {"a|b", "|a_b|", "|ab|"},
      {"a\\b", "|a_b|", "|ab|"},
      {"|a|b|", "|a_b|", "|ab|"},
      {"#x", "|#x|", "|#x|"},
      // Reserved words would read back as themselves, not as symbols.
      {"let", "|let|", "let"},
      {"assert", "|assert|", "assert"},
      {"_", "|_|", "_"},
      {"!", "|!|", "!"},
      {"par", "|par|", "par"},
      {"lets", "lets", "lets"},
      {"Let", "Let", "Let"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(quoteSymbol(c.in), c.smtlib) << c.in;
    EXPECT_EQ(quoteSymbolRemovingBars(c.in), c.removing) << c.in;
  }
}

TEST(Quoting, WriteSExprAtom)
{
  struct Case
  {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"true", "true"},   {"false", "false"},   {"0", "0"},
      {"-12", "-12"},     {"007", "007"},       {"3/4", "3/4"},
      {"-3/4", "-3/4"},   {"3/0", "\"3/0\""},   {"3/-4", "\"3/-4\""},
      {"1.5", "\"1.5\""}, {"-", "\"-\""},       {"", "\"\""},
      {" 12", "\" 12\""}, {"True", "\"True\""}, {"a\"b", "\"a\"b\""},
      {"/", "\"/\""},     {"1/", "\"1/\""},
  };
  for (const Case& c : cases)
  {
    std::ostringstream os;
    EXPECT_EQ(&writeSExprAtom(os, c.in), &os);
    EXPECT_EQ(os.str(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace quzo::internal
