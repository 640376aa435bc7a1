/*
 * The SMT-LIB lexer: tokens and their texts, lexical errors with their
 * positions, the token protocol (push-back, eat, choice), and reading in
 * blocks and character by character.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "parser/input.h"
#include "parser/parser_exception.h"
#include "parser/smt2_lexer.h"
#include "support/output.h"

namespace quzo::parser
{
namespace
{

using Tokens = std::vector<std::pair<Token, std::string>>;

/** Scans text to the end of the input. */
Tokens scan(const std::string& text, bool strict = false)
{
  auto input = Input::mkStringInput(text);
  Smt2Lexer lexer(strict, false);
  lexer.initialize(input.get(), "in");
  Tokens result;
  for (;;)
  {
    Token t = lexer.nextToken();
    if (t == EOF_TOK) return result;
    result.emplace_back(t, lexer.tokenStr());
  }
}

/** What a parse error reported. */
struct Error
{
  std::string message;
  bool endOfFile = false;
  ParserException exception;
};

/** Scans text and returns the parse error it raises. */
Error scanError(const std::string& text, bool strict = false)
{
  try
  {
    scan(text, strict);
  }
  catch (const ParserException& e)
  {
    return {e.what(),
            dynamic_cast<const ParserEndOfFileException*>(&e) != nullptr, e};
  }
  ADD_FAILURE() << "no error for " << text;
  return {};
}

TEST(Smt2Lexer, TokensAndTexts)
{
  struct Case
  {
    std::string text;
    bool strict;
    Tokens expected;
  };
  const std::vector<Case> cases = {
      {"123abc", false, {{INTEGER_LITERAL, "123"}, {SYMBOL, "abc"}}},
      {"1.5 1/2 007",
       false,
       {{DECIMAL_LITERAL, "1.5"},
        {RATIONAL_LITERAL, "1/2"},
        {INTEGER_LITERAL, "007"}}},
      {"#b101 #xFf #f5m7",
       false,
       {{BINARY_LITERAL, "#b101"},
        {HEX_LITERAL, "#xFf"},
        {FIELD_LITERAL, "#f5m7"}}},
      {"\"a\"\"b\"", false, {{STRING_LITERAL, "\"a\"\"b\""}}},
      {"\"line\nbreak\"", false, {{STRING_LITERAL, "\"line\nbreak\""}}},
      {"|a b| |\n\\|",
       false,
       {{QUOTED_SYMBOL, "|a b|"}, {QUOTED_SYMBOL, "|\n\\|"}}},
      {"|a", false, {{UNTERMINATED_QUOTED_SYMBOL, "|a"}}},
      {"\"ab", false, {{UNTERMINATED_STRING_LITERAL, "\"ab"}}},
      {":a)", false, {{KEYWORD, ":a"}, {RPAREN_TOK, ")"}}},
      {"! _ as let par match !x lets",
       false,
       {{ATTRIBUTE_TOK, "!"},
        {INDEX_TOK, "_"},
        {AS_TOK, "as"},
        {LET_TOK, "let"},
        {PAR_TOK, "par"},
        {MATCH_TOK, "match"},
        {SYMBOL, "!x"},
        {SYMBOL, "lets"}}},
      {"-12 -1.5 -.5 -1/2 - -1. -1.2.3 -a",
       false,
       {{INTEGER_LITERAL, "-12"},
        {DECIMAL_LITERAL, "-1.5"},
        {DECIMAL_LITERAL, "-.5"},
        {RATIONAL_LITERAL, "-1/2"},
        {SYMBOL, "-"},
        {SYMBOL, "-1."},
        {SYMBOL, "-1.2.3"},
        {SYMBOL, "-a"}}},
      {"-5", true, {{SYMBOL, "-5"}}},
      {"(assert ; comment\n x)",
       false,
       {{LPAREN_TOK, "("},
        {SYMBOL, "assert"},
        {SYMBOL, "x"},
        {RPAREN_TOK, ")"}}},
      {"x ; comment without line feed", false, {{SYMBOL, "x"}}},
      {"|a\xc8\xff|", false, {{QUOTED_SYMBOL, "|a\xc8\xff|"}}},
      {"include", false, {{SYMBOL, "include"}}},
      {"", false, {}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(scan(c.text, c.strict), c.expected) << c.text;
  }
}

TEST(Smt2Lexer, LexicalErrors)
{
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1. ", "Error expected decimal string following ."},
      {"1/x", "Error expected decimal string following ."},
      {"#b2", "Error expected bit string"},
      {"#B1", "Error finding token following #"},
      {"#", "Error finding token following #"},
      {"#xg", "Error expected hexadecimal string"},
      {"#fm7", "Error expected decimal for finite field value"},
      {"#f5 ", "Error bad syntax for finite field value"},
      {"#f5m", "Error expected decimal for finite field size"},
      {":1", "Error expected symbol following :"},
      {"[", "Error finding token"},
      {"{", "Error finding token"},
      {",", "Error finding token"},
      {"\xc8", "Error finding token"},
      {"\"a\xc8\"", "Non-printable character in string literal"},
      {"\"a\x01\"", "Non-printable character in string literal"},
  };
  for (const auto& [text, msg] : cases)
  {
    Error e = scanError(text);
    EXPECT_EQ(e.message, msg) << text;
    EXPECT_FALSE(e.endOfFile) << text;
  }
}

TEST(Smt2Lexer, ErrorsReportTheStartOfTheToken)
{
  ParserException e = scanError("(x\n  #b2)").exception;
  EXPECT_EQ(e.getFilename(), "in");
  EXPECT_EQ(e.getLine(), 2u);
  EXPECT_EQ(e.getColumn(), 3u);
  std::stringstream ss;
  e.toStream(ss);
  EXPECT_EQ(ss.str(), "Parse Error: in:2.3: Error expected bit string");
}

class LexerProtocol : public ::testing::Test
{
 protected:
  void open(const std::string& text)
  {
    d_input = Input::mkStringInput(text);
    d_lexer.initialize(d_input.get(), "name");
  }
  std::unique_ptr<Input> d_input;
  Smt2Lexer d_lexer{false, false};
};

TEST_F(LexerProtocol, PositionOfTokens)
{
  open("  (\nx");
  EXPECT_EQ(d_lexer.nextToken(), LPAREN_TOK);
  EXPECT_EQ(d_lexer.getSpan().start.line, 1u);
  EXPECT_EQ(d_lexer.getSpan().start.column, 3u);
  EXPECT_EQ(d_lexer.nextToken(), SYMBOL);
  EXPECT_EQ(d_lexer.getSpan().start.line, 2u);
  EXPECT_EQ(d_lexer.getSpan().start.column, 1u);
  try
  {
    d_lexer.unexpectedTokenError(SYMBOL, "Expected a RPAREN_TOK");
    FAIL();
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(), "Expected a RPAREN_TOK, got `x` (SYMBOL).");
    EXPECT_EQ(e.getLine(), 2u);
    EXPECT_EQ(e.getColumn(), 1u);
  }
}

TEST_F(LexerProtocol, EndOfInputAfterLastToken)
{
  open("(assert");
  EXPECT_EQ(d_lexer.nextToken(), LPAREN_TOK);
  EXPECT_EQ(d_lexer.nextToken(), SYMBOL);
  EXPECT_EQ(d_lexer.nextToken(), EOF_TOK);
  try
  {
    d_lexer.unexpectedTokenError(EOF_TOK, "Expected SMT-LIBv2 term");
    FAIL();
  }
  catch (const ParserEndOfFileException& e)
  {
    EXPECT_STREQ(e.what(), "Expected SMT-LIBv2 term, got `` (EOF_TOK).");
    EXPECT_EQ(e.getLine(), 1u);
    EXPECT_EQ(e.getColumn(), 8u);
  }
}

TEST_F(LexerProtocol, EmptyInputIsEndOfFile)
{
  open("");
  EXPECT_EQ(d_lexer.nextToken(), EOF_TOK);
  EXPECT_EQ(d_lexer.nextToken(), EOF_TOK);
  EXPECT_THROW(d_lexer.eatToken(LPAREN_TOK), ParserEndOfFileException);
}

TEST_F(LexerProtocol, EatTokenMessages)
{
  open("x x");
  try
  {
    d_lexer.eatToken(RPAREN_TOK);
    FAIL();
  }
  catch (const ParserEndOfFileException&)
  {
    FAIL() << "not an end-of-file error";
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(), "Expected a RPAREN_TOK, got `x` (SYMBOL).");
  }
  try
  {
    d_lexer.eatTokenChoice(LPAREN_TOK, RPAREN_TOK);
    FAIL();
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(),
                 "Expected LPAREN_TOK or RPAREN_TOK, got `x` (SYMBOL).");
  }
}

TEST_F(LexerProtocol, PushBackIsLastInFirstOut)
{
  open("(a)");
  EXPECT_EQ(d_lexer.peekToken(), LPAREN_TOK);
  EXPECT_EQ(d_lexer.nextToken(), LPAREN_TOK);
  EXPECT_EQ(d_lexer.nextToken(), SYMBOL);
  d_lexer.reinsertToken(SYMBOL);
  d_lexer.reinsertToken(LPAREN_TOK);
  EXPECT_EQ(d_lexer.nextToken(), LPAREN_TOK);
  EXPECT_EQ(d_lexer.nextToken(), SYMBOL);
  // The text is still that of the token scanned last.
  EXPECT_STREQ(d_lexer.tokenStr(), "a");
  EXPECT_TRUE(d_lexer.eatTokenChoice(RPAREN_TOK, LPAREN_TOK));
  EXPECT_EQ(d_lexer.nextToken(), EOF_TOK);
}

TEST_F(LexerProtocol, ReinitialiseDiscardsTheOldInput)
{
  open("(abc def");
  EXPECT_EQ(d_lexer.nextToken(), LPAREN_TOK);
  d_lexer.reinsertToken(RPAREN_TOK);
  auto other = Input::mkStringInput("ghi");
  d_lexer.initialize(other.get(), "other");
  EXPECT_EQ(d_lexer.nextToken(), SYMBOL);
  EXPECT_STREQ(d_lexer.tokenStr(), "ghi");
  EXPECT_EQ(d_lexer.getSpan().start.column, 1u);
  EXPECT_EQ(d_lexer.nextToken(), EOF_TOK);
}

TEST_F(LexerProtocol, WarningCarriesThePosition)
{
  std::stringstream out;
  std::ostream* old = internal::WarningChannel.d_os;
  internal::WarningChannel.setStream(&out);
  open("\n  foo");
  d_lexer.nextToken();
  d_lexer.warning("careful");
  internal::WarningChannel.setStream(&internal::null_os);
  d_lexer.warning("dropped");
  internal::WarningChannel.setStream(old);
  EXPECT_EQ(out.str(), "name:2.3: careful\n");
}

/** A stream buffer that hands out its text one character per request. */
class TrickleBuf : public std::streambuf
{
 public:
  explicit TrickleBuf(std::string text) : d_text(std::move(text)) {}
  size_t d_requested = 0;

 protected:
  int_type underflow() override
  {
    if (d_pos >= d_text.size()) return traits_type::eof();
    d_ch = d_text[d_pos];
    setg(&d_ch, &d_ch, &d_ch + 1);
    return traits_type::to_int_type(d_ch);
  }
  int_type uflow() override
  {
    ++d_requested;
    int_type c = underflow();
    if (c != traits_type::eof())
    {
      ++d_pos;
      setg(nullptr, nullptr, nullptr);
    }
    return c;
  }

 private:
  std::string d_text;
  size_t d_pos = 0;
  char d_ch = 0;
};

TEST(LexerReading, StreamInputReadsCharacterByCharacter)
{
  TrickleBuf buf("(x)(y)");
  std::istream is(&buf);
  auto input = Input::mkStreamInput(is);
  EXPECT_TRUE(input->isInteractive());
  Smt2Lexer lexer(false, false);
  lexer.initialize(input.get(), "stdin");
  EXPECT_EQ(lexer.nextToken(), LPAREN_TOK);
  EXPECT_EQ(lexer.nextToken(), SYMBOL);
  EXPECT_EQ(lexer.nextToken(), RPAREN_TOK);
  // The closing parenthesis was the last character asked of the stream.
  EXPECT_EQ(buf.d_requested, 3u);
}

TEST(LexerReading, ByteOf255IsAnOrdinaryCharacterInBothModes)
{
  const std::string text = "|a\xff b| c";
  std::stringstream ss(text);
  auto streamInput = Input::mkStreamInput(ss);
  auto stringInput = Input::mkStringInput(text);
  for (Input* input : {streamInput.get(), stringInput.get()})
  {
    Smt2Lexer lexer(false, false);
    lexer.initialize(input, "in");
    EXPECT_EQ(lexer.nextToken(), QUOTED_SYMBOL);
    EXPECT_STREQ(lexer.tokenStr(), "|a\xff b|");
    EXPECT_EQ(lexer.nextToken(), SYMBOL);
    EXPECT_EQ(lexer.nextToken(), EOF_TOK);
  }
}

TEST(LexerReading, TokensAcrossBlockBoundaries)
{
  // Symbols of 7 characters and a blank: tokens straddle the 32768-byte
  // blocks, and the line and column count runs on.
  std::string text;
  const size_t n = 20000;
  for (size_t i = 0; i < n; ++i)
  {
    text += "s" + std::to_string(1000000 + i).substr(1) + " ";
  }
  text += "\n(";
  auto input = Input::mkStringInput(text);
  Smt2Lexer lexer(false, false);
  lexer.initialize(input.get(), "big");
  for (size_t i = 0; i < n; ++i)
  {
    ASSERT_EQ(lexer.nextToken(), SYMBOL);
    ASSERT_EQ(std::string(lexer.tokenStr()),
              "s" + std::to_string(1000000 + i).substr(1));
  }
  EXPECT_EQ(lexer.nextToken(), LPAREN_TOK);
  EXPECT_EQ(lexer.getSpan().start.line, 2u);
  EXPECT_EQ(lexer.getSpan().start.column, 1u);
  EXPECT_EQ(lexer.nextToken(), EOF_TOK);
}

TEST(InputSources, FilesThatCannotBeOpened)
{
  const std::string missing = "/nonexistent/dir/file.smt2";
  try
  {
    Input::mkFileInput(missing);
    FAIL();
  }
  catch (const ParserException& e)
  {
    EXPECT_EQ(std::string(e.what()), "Couldn't open file: " + missing);
    EXPECT_EQ(e.getLine(), 0u);
  }
  const std::string dir = std::filesystem::temp_directory_path().string();
  EXPECT_THROW(Input::mkFileInput(dir), ParserException);
}

TEST(InputSources, StringInputCopiesItsText)
{
  std::string text = "abc";
  auto input = Input::mkStringInput(text);
  text = "xyz";
  Smt2Lexer lexer(false, false);
  lexer.initialize(input.get(), "s");
  EXPECT_EQ(lexer.nextToken(), SYMBOL);
  EXPECT_STREQ(lexer.tokenStr(), "abc");
}

TEST(Tokens, PrintedNames)
{
  std::stringstream ss;
  ss << EOF_TOK << " " << LPAREN_TOK << " " << SYMBOL << " " << NONE << " "
     << static_cast<Token>(86);
  EXPECT_EQ(ss.str(), "EOF_TOK LPAREN_TOK SYMBOL NONE Unknown Token (86)");
}

TEST(ParserExceptions, PrintedForms)
{
  std::stringstream a, b;
  ParserException("msg").toStream(a);
  ParserEndOfFileException("msg", "f.smt2", 3, 7).toStream(b);
  EXPECT_EQ(a.str(), "Parse Error: msg");
  EXPECT_EQ(b.str(), "Parse Error: f.smt2:3.7: msg");
  try
  {
    throw ParserEndOfFileException("eof", "f", 1, 2);
  }
  catch (const QUZOApiException& e)
  {
    EXPECT_STREQ(e.what(), "eof");
  }
}

}  // namespace
}  // namespace quzo::parser
