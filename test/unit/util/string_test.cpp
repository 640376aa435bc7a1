/* String: escape reading and writing, order, word operations, digits. */
#include "util/string.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <stdexcept>

#include "support/exception.h"

namespace quzo::internal
{
namespace
{

String S(const char* s)
{
  return String(std::string(s));
}
String V(std::vector<unsigned> v)
{
  return String(std::move(v));
}

TEST(String, ReadsEscapeSequences)
{
  struct Case
  {
    const char* text;
    std::vector<unsigned> expected;
  };
  const Case cases[] = {
      {"abc", {97, 98, 99}},
      {"\\u0041", {65}},
      {"\\u{41}", {65}},
      {"\\u{1F600}", {0x1F600}},
      {"\\u{0}", {0}},
      {"\\u{00000}", {0}},
      {"\\u{2ffff}", {0x2FFFF}},  // the last code point of the alphabet
      {"\\u0009", {9}},
      {"\\u00411", {65, '1'}},  // a fifth digit is ordinary text
      {"\\n", {'\\', 'n'}},
      {"\\\\u0041", {'\\', 65}},
      {"\\", {'\\'}},
      {"x\\", {'x', '\\'}},
      // Not escapes: kept as written.
      {"\\u{30000}", {'\\', 'u', '{', '3', '0', '0', '0', '0', '}'}},
      {"\\u{30001}", {'\\', 'u', '{', '3', '0', '0', '0', '1', '}'}},
      {"\\u{}", {'\\', 'u', '{', '}'}},
      {"\\u12", {'\\', 'u', '1', '2'}},
      {"\\u12G4", {'\\', 'u', '1', '2', 'G', '4'}},
      {"\\u", {'\\', 'u'}},
      {"\\u{12", {'\\', 'u', '{', '1', '2'}},
      // A sixth digit ends the escape after itself; the "}" is then text.
      {"\\u{123456}", {'\\', 'u', '{', '1', '2', '3', '4', '5', '6', '}'}},
      // A "}" ending a braceless escape is consumed with it.
      {"\\u12}a", {'\\', 'u', '1', '2', '}', 'a'}},
      // The character that ends a failed escape may start a new one.
      {"\\u1\\u0041", {'\\', 'u', '1', 65}},
      {"\\u{4\\u{42}", {'\\', 'u', '{', '4', 66}},
      {"\x7f", {0x7f}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(String(std::string(c.text), true).getVec(), c.expected) << c.text;
  }
  EXPECT_EQ(S("\\u0041").size(), 6u);  // escapes off
}

TEST(String, RejectsBytesOutsidePrintableAscii)
{
  const char* bad[] = {"a\tb", "\xc3\xa9", "\x1f", "\x80"};
  for (const char* text : bad)
  {
    for (bool esc : {false, true})
    {
      try
      {
        String s(std::string(text), esc);
        ADD_FAILURE() << "accepted " << text;
      }
      catch (const Exception& e)
      {
        std::string first(1, text[text[0] == 'a' ? 1 : 0]);
        EXPECT_EQ(e.getMessage(), "Illegal string character: \"" + first +
                                      "\", must use escape sequence");
      }
    }
  }
  EXPECT_THROW(String(std::string("a\0b", 3)), Exception);
}

TEST(String, WritesEscapesThatReadBack)
{
  EXPECT_EQ(V({'a', '\\', 10, 126, 127, 0x1F600}).toString(),
            "a\\u{5c}\\u{a}~\\u{7f}\\u{1f600}");
  EXPECT_EQ(S("ab").toString(true), "\\u{61}\\u{62}");
  EXPECT_EQ(V({0}).toString(), "\\u{0}");
  std::ostringstream os;
  os << S("a\\b");
  EXPECT_EQ(os.str(), "a\\u{5c}b");
  const unsigned edges[] = {0,   1,      31,     32,      '"',     '\\',   126,
                            127, 0xD800, 0xFFFF, 0x10000, 0x2FFFE, 0x2FFFF};
  for (unsigned c : edges)
  {
    String s = V({'x', c, 'y'});
    EXPECT_EQ(String(s.toString(), true), s) << c;
    EXPECT_EQ(String(s.toString(true), true), s) << c;
  }
  std::mt19937 rng(3);
  for (int i = 0; i < 200; ++i)
  {
    std::vector<unsigned> v;
    for (int k = rng() % 8; k > 0; --k)
    {
      unsigned r = rng();
      v.push_back(r % 3 == 0 ? r % String::kAlphabetSize : 32 + r % 96);
    }
    String s(v);
    ASSERT_EQ(String(s.toString(), true), s) << s.toString();
  }
  // Code points beyond the alphabet print but are not read back.
  EXPECT_EQ(V({0x30000}).toString(), "\\u{30000}");
  EXPECT_EQ(String(V({0x30000}).toString(), true).size(), 9u);
}

TEST(String, WideTextUsesOneCodePointPerUnit)
{
  // A UTF-16 surrogate pair stays two code points.
  String pair(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)});
  EXPECT_EQ(pair.getVec(), (std::vector<unsigned>{0xD83D, 0xDE00}));
  EXPECT_EQ(String(std::wstring(L"a\\u0041")).size(), 7u);
  // A non-BMP code point becomes one wide character.
  std::wstring w = V({0x1F600, 'a', 0}).toWideString();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(static_cast<unsigned>(w[0]), 0x1F600u);
  EXPECT_EQ(String(w), V({0x1F600, 'a', 0}));
  EXPECT_TRUE(String().toWideString().empty());
}

TEST(String, OrderByLengthAndLexicographically)
{
  EXPECT_EQ(S("b").cmp(S("aa")), -1);
  EXPECT_EQ(S("ab").cmp(S("aa")), 1);
  EXPECT_EQ(S("ab").cmp(S("ab")), 0);
  EXPECT_TRUE(S("b") < S("aa"));
  EXPECT_TRUE(V({5}) < V({0x2FFFF}));
  struct Case
  {
    String a, b;
    bool leq;
  };
  const Case cases[] = {
      {S(""), S(""), true},       {S(""), S("a"), true},
      {S("a"), S(""), false},     {S("ab"), S("abc"), true},
      {S("abc"), S("ab"), false}, {S("b"), S("aa"), false},
      {S("aa"), S("b"), true},    {V({0x2FFFF}), V({'a'}), false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.a.lexicographicLeq(c.b), c.leq) << c.a << " <= " << c.b;
    EXPECT_EQ(c.a.lexicographicLeq(c.b), c.leq);
  }
}

TEST(String, FindAndReverseFind)
{
  String s = S("abcabc");
  struct Case
  {
    const char* y;
    size_t start, find, rfind;
  };
  const Case cases[] = {
      {"bc", 0, 1, 0},
      {"bc", 2, 4, 3},
      {"ab", 0, 0, 1},
      {"ab", 2, 3, 4},
      {"", 4, 4, 4},
      {"", 6, 6, 6},
      {"", 7, String::npos, String::npos},
      {"abc", 4, String::npos, String::npos},
      {"x", 0, String::npos, String::npos},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(s.find(S(c.y), c.start), c.find) << c.y << " " << c.start;
    EXPECT_EQ(s.rfind(S(c.y), c.start), c.rfind) << c.y << " " << c.start;
  }
}

TEST(String, PrefixesSuffixesAndOverlaps)
{
  EXPECT_TRUE(S("abc").hasPrefix(S("ab")));
  EXPECT_FALSE(S("ab").hasPrefix(S("abc")));
  EXPECT_TRUE(S("abc").hasSuffix(S("bc")));
  EXPECT_TRUE(S("abc").hasSuffix(S("")));
  int pos = 99;
  EXPECT_TRUE(S("abc").findSuffix(S("bc"), pos));
  EXPECT_EQ(pos, 1);
  EXPECT_TRUE(S("bc").findSuffix(S("abc"), pos));
  EXPECT_EQ(pos, -1);
  EXPECT_TRUE(S("abc").findSuffix(S(""), pos));
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(S("abc").findSuffix(S("xc"), pos));
  EXPECT_EQ(S("abcd").overlap(S("cde")), 2u);
  EXPECT_EQ(S("aaa").overlap(S("aa")), 2u);
  EXPECT_EQ(S("abc").overlap(S("x")), 0u);
  EXPECT_EQ(S("cde").roverlap(S("abcd")), 2u);
  EXPECT_EQ(S("").roverlap(S("a")), 0u);
}

TEST(String, StrncmpFromEitherEnd)
{
  struct Case
  {
    const char* a;
    const char* b;
    size_t n;
    bool front, back;
  };
  const Case cases[] = {
      {"abcd", "abxd", 2, true, false},
      {"abcd", "abxd", 3, false, false},
      {"abcd", "xbcd", 3, false, true},
      {"abc", "abcd", 4, false, false},  // n beyond the shorter length
      {"abc", "abc", 9, true, true},     // equal lengths: n is cut
      {"abc", "abd", 9, false, false},
      {"", "", 1, true, true},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(S(c.a).strncmp(S(c.b), c.n), c.front) << c.a << " " << c.b;
    EXPECT_EQ(S(c.a).rstrncmp(S(c.b), c.n), c.back) << c.a << " " << c.b;
  }
}

TEST(String, BuildingOperations)
{
  EXPECT_EQ(S("ab").concat(S("cd")), S("abcd"));
  EXPECT_EQ(S("abcd").substr(1, 2), S("bc"));
  EXPECT_EQ(S("abcd").substr(4, 0), S(""));
  EXPECT_THROW(S("abcd").substr(3, 2), std::invalid_argument);
  EXPECT_THROW(S("abcd").substr(5, 0), std::invalid_argument);
  EXPECT_EQ(S("abcd").suffix(1), S("bcd"));
  EXPECT_EQ(S("abcd").suffix(4), S(""));
  EXPECT_THROW(S("abcd").suffix(5), std::invalid_argument);
  EXPECT_EQ(S("abcd").update(1, S("XY")), S("aXYd"));
  EXPECT_EQ(S("abcd").update(3, S("XY")), S("abcX"));
  EXPECT_EQ(S("abcd").update(4, S("XY")), S("abcd"));
  EXPECT_EQ(S("abcd").update(0, S("")), S("abcd"));
  EXPECT_EQ(S("abcbc").replace(S("bc"), S("X")), S("aXbc"));
  EXPECT_EQ(S("abc").replace(S(""), S("X")), S("Xabc"));
  EXPECT_EQ(S("abc").replace(S("x"), S("X")), S("abc"));
  EXPECT_EQ(S("ab").front(), unsigned('a'));
  EXPECT_EQ(S("ab").back(), unsigned('b'));
  EXPECT_THROW(String().front(), std::invalid_argument);
  EXPECT_THROW(String().back(), std::invalid_argument);
  EXPECT_TRUE(S("").isRepeated());
  EXPECT_TRUE(S("aaa").isRepeated());
  EXPECT_FALSE(S("aab").isRepeated());
}

TEST(String, Digits)
{
  EXPECT_TRUE(S("0123").isDigitString());
  EXPECT_TRUE(S("7").isDigitString());
  EXPECT_FALSE(S("").isDigitString());
  EXPECT_FALSE(S("1a").isDigitString());
  EXPECT_FALSE(S("-1").isDigitString());
  EXPECT_EQ(S("0042").toIntegerValue(), 42);
  EXPECT_EQ(S("123456789012345678901234567890").toIntegerValue(),
            Rational(Integer("123456789012345678901234567890")));
  try
  {
    S("1a").toIntegerValue();
    ADD_FAILURE() << "converted a non-number";
  }
  catch (const std::invalid_argument& e)
  {
    EXPECT_STREQ(e.what(), "mpq_set_str");
  }
  EXPECT_TRUE(String::isDigitCodePoint('0'));
  EXPECT_FALSE(String::isDigitCodePoint('0' + 10));
  EXPECT_EQ(String::maximumLength(), 4294967295u);
}

TEST(String, HashIsFnv1aOverCodePoints)
{
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned c : {97u, 0x1F600u})
  {
    h = (h ^ c) * 0x100000001b3ULL;
  }
  EXPECT_EQ(V({97, 0x1F600}).hash(), h);
  EXPECT_EQ(String().hash(), 0xcbf29ce484222325ULL);
  EXPECT_NE(S("ab").hash(), S("ba").hash());
  EXPECT_EQ(StringHashFunction()(S("ab")), S("ab").hash());
}

}  // namespace
}  // namespace quzo::internal
