/*
 * The SMT-LIB 2.6 and SyGuS 2 lexer.
 */
#include "parser/smt2_lexer.h"

#include <cstring>

namespace quzo::parser
{

const char* const Smt2Lexer::s_symbolCharacters = "+-/*=%?!.$_~&^<>@";

const char* const Smt2Lexer::s_printableCharacters =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~ \t\r\n";

Smt2Lexer::Smt2Lexer(bool isStrict, bool isSygus)
    : d_isStrict(isStrict), d_isSygus(isSygus)
{
  d_charClass.fill(0);
  for (int ch = 'a'; ch <= 'z'; ++ch)
  {
    d_charClass[ch] |= SYMBOL_START | SYMBOL_CHAR;
  }
  for (int ch = 'A'; ch <= 'Z'; ++ch)
  {
    d_charClass[ch] |= SYMBOL_START | SYMBOL_CHAR;
  }
  for (int ch = '0'; ch <= '9'; ++ch)
  {
    d_charClass[ch] |= DECIMAL_DIGIT | HEXADECIMAL_DIGIT | SYMBOL_CHAR;
  }
  d_charClass['0'] |= BIT;
  d_charClass['1'] |= BIT;
  for (int ch = 'a'; ch <= 'f'; ++ch)
  {
    d_charClass[ch] |= HEXADECIMAL_DIGIT;
    d_charClass[ch - 'a' + 'A'] |= HEXADECIMAL_DIGIT;
  }
  for (const char* p = s_symbolCharacters; *p != '\0'; ++p)
  {
    d_charClass[static_cast<unsigned char>(*p)] |= SYMBOL_START | SYMBOL_CHAR;
  }
  for (const char* p = s_printableCharacters; *p != '\0'; ++p)
  {
    d_charClass[static_cast<unsigned char>(*p)] |= PRINTABLE;
  }
  for (const char ch : {' ', '\t', '\n', '\r'})
  {
    d_charClass[static_cast<unsigned char>(ch)] |= WHITESPACE;
  }
  d_token.push_back('\0');
}

Token Smt2Lexer::nextTokenInternal()
{
  d_token.clear();
  Token t = computeNextToken();
  d_token.push_back('\0');
  return t;
}

Token Smt2Lexer::computeNextToken()
{
  markTokenStart();
  int32_t ch;
  // Skip white space and comments.
  for (;;)
  {
    ch = nextChar();
    if (ch == -1) return EOF_TOK;
    if (isCharacterClass(ch, WHITESPACE)) continue;
    if (ch == ';')
    {
      do
      {
        ch = nextChar();
        if (ch == -1) return EOF_TOK;
      } while (ch != '\n');
      continue;
    }
    break;
  }
  markTokenStart();
  append(ch);
  switch (ch)
  {
    case '(':
      return LPAREN_TOK;
    case ')':
      return RPAREN_TOK;
    case '"':
      for (;;)
      {
        ch = nextChar();
        if (ch == -1) return UNTERMINATED_STRING_LITERAL;
        if (!isCharacterClass(ch, PRINTABLE))
        {
          parseError("Non-printable character in string literal");
        }
        append(ch);
        if (ch == '"')
        {
          // A doubled quote stands for one quote and stays in the text.
          ch = nextChar();
          if (ch != '"')
          {
            saveChar(ch);
            return STRING_LITERAL;
          }
          append(ch);
        }
      }
    case '#':
      ch = nextChar();
      switch (ch)
      {
        case 'b':
          append(ch);
          if (!parseNonEmptyCharList(BIT))
          {
            parseError("Error expected bit string");
          }
          return BINARY_LITERAL;
        case 'x':
          append(ch);
          if (!parseNonEmptyCharList(HEXADECIMAL_DIGIT))
          {
            parseError("Error expected hexadecimal string");
          }
          return HEX_LITERAL;
        case 'f':
          append(ch);
          if (!parseNonEmptyCharList(DECIMAL_DIGIT))
          {
            parseError("Error expected decimal for finite field value");
          }
          if (!parseLiteralChar('m'))
          {
            parseError("Error bad syntax for finite field value");
          }
          if (!parseNonEmptyCharList(DECIMAL_DIGIT))
          {
            parseError("Error expected decimal for finite field size");
          }
          return FIELD_LITERAL;
        default:
          parseError("Error finding token following #");
      }
    case ':':
      if (!parseChar(SYMBOL_START))
      {
        parseError("Error expected symbol following :");
      }
      parseCharList(SYMBOL_CHAR);
      return KEYWORD;
    case '|':
      for (;;)
      {
        ch = nextChar();
        if (ch == -1) return UNTERMINATED_QUOTED_SYMBOL;
        append(ch);
        if (ch == '|') return QUOTED_SYMBOL;
      }
    default:
      break;
  }
  if (isCharacterClass(ch, DECIMAL_DIGIT))
  {
    parseCharList(DECIMAL_DIGIT);
    ch = nextChar();
    if (ch == '.' || ch == '/')
    {
      const bool isDecimal = ch == '.';
      append(ch);
      if (!parseNonEmptyCharList(DECIMAL_DIGIT))
      {
        parseError("Error expected decimal string following .");
      }
      return isDecimal ? DECIMAL_LITERAL : RATIONAL_LITERAL;
    }
    saveChar(ch);
    return INTEGER_LITERAL;
  }
  if (isCharacterClass(ch, SYMBOL_START))
  {
    parseCharList(SYMBOL_CHAR);
    return tokenizeCurrentSymbol();
  }
  parseError("Error finding token");
}

Token Smt2Lexer::tokenizeCurrentSymbol() const
{
  const char* t = d_token.data();
  const size_t n = d_token.size();
  if (n == 1)
  {
    if (t[0] == '!') return ATTRIBUTE_TOK;
    if (t[0] == '_') return INDEX_TOK;
  }
  else if (n == 2 && std::memcmp(t, "as", 2) == 0)
  {
    return AS_TOK;
  }
  else if (n == 3 && std::memcmp(t, "let", 3) == 0)
  {
    return LET_TOK;
  }
  else if (n == 3 && std::memcmp(t, "par", 3) == 0)
  {
    return PAR_TOK;
  }
  else if (n == 5 && std::memcmp(t, "match", 5) == 0)
  {
    return MATCH_TOK;
  }
  if (t[0] == '-' && !d_isStrict && n >= 2)
  {
    // A minus followed by a numeral, decimal or rational is a literal
    // outside strict mode.
    Token result = INTEGER_LITERAL;
    for (size_t i = 1; i < n; ++i)
    {
      const bool last = i + 1 == n;
      if (isCharacterClass(static_cast<unsigned char>(t[i]), DECIMAL_DIGIT))
      {
        if (last) return result;
        continue;
      }
      if (result != INTEGER_LITERAL || last || (t[i] != '.' && t[i] != '/'))
      {
        return SYMBOL;
      }
      result = t[i] == '.' ? DECIMAL_LITERAL : RATIONAL_LITERAL;
    }
  }
  return SYMBOL;
}

void Smt2Lexer::parseCharList(CharacterClass cc)
{
  for (;;)
  {
    const int32_t ch = nextChar();
    if (!isCharacterClass(ch, cc))
    {
      saveChar(ch);
      return;
    }
    append(ch);
  }
}

bool Smt2Lexer::parseChar(CharacterClass cc)
{
  const int32_t ch = nextChar();
  if (!isCharacterClass(ch, cc))
  {
    saveChar(ch);
    return false;
  }
  append(ch);
  return true;
}

bool Smt2Lexer::parseNonEmptyCharList(CharacterClass cc)
{
  if (!parseChar(cc)) return false;
  parseCharList(cc);
  return true;
}

bool Smt2Lexer::parseLiteralChar(int32_t ch)
{
  const int32_t c = nextChar();
  if (c != ch)
  {
    saveChar(c);
    return false;
  }
  append(c);
  return true;
}

}  // namespace quzo::parser
