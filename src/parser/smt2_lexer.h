/*
 * The SMT-LIB 2.6 and SyGuS 2 lexer: parentheses, numerals, decimals,
 * rationals, hexadecimal, binary and finite-field literals, string literals,
 * plain and quoted symbols, keywords and six reserved words. White space and
 * comments are skipped. Command names arrive as SYMBOL tokens; the command
 * parser maps them to command tokens.
 */
#ifndef QUZO__PARSER__SMT2_LEXER_H
#define QUZO__PARSER__SMT2_LEXER_H

#include <array>
#include <cstdint>
#include <vector>

#include "parser/lexer.h"

namespace quzo::parser
{

class Smt2Lexer : public Lexer
{
 public:
  /**
   * strict: the parser runs in strict mode (a leading minus does not make a
   * numeral); sygus: the input is SyGuS 2.
   */
  Smt2Lexer(bool isStrict, bool isSygus);

  const char* tokenStr() const override { return d_token.data(); }
  bool isStrict() const { return d_isStrict; }
  bool isSygus() const { return d_isSygus; }

  /** The characters that may start a symbol besides the letters. */
  static const char* const s_symbolCharacters;
  /**
   * The printable characters of string literals: "!" to "~", then space,
   * tab, carriage return and line feed.
   */
  static const char* const s_printableCharacters;

 protected:
  Token nextTokenInternal() override;

 private:
  /** Character classes, one bit each. */
  enum CharacterClass : uint8_t
  {
    WHITESPACE = 1,
    DECIMAL_DIGIT = 2,
    HEXADECIMAL_DIGIT = 4,
    BIT = 8,
    SYMBOL_START = 16,
    SYMBOL_CHAR = 32,
    PRINTABLE = 64,
  };

  Token computeNextToken();
  /** The kind of the symbol whose text has been read. */
  Token tokenizeCurrentSymbol() const;

  /** Appends characters of the class; pushes back the first other one. */
  void parseCharList(CharacterClass cc);
  /** Appends one character of the class (true) or pushes it back (false). */
  bool parseChar(CharacterClass cc);
  /** parseChar, then parseCharList on success. */
  bool parseNonEmptyCharList(CharacterClass cc);
  /** Appends the character ch (true) or pushes the one read back (false). */
  bool parseLiteralChar(int32_t ch);

  bool isCharacterClass(int32_t ch, CharacterClass cc) const
  {
    return ch >= 0 && (d_charClass[static_cast<size_t>(ch)] & cc) != 0;
  }
  void append(int32_t ch) { d_token.push_back(static_cast<char>(ch)); }

  /** The text of the current token, NUL-terminated once it is complete. */
  std::vector<char> d_token;
  bool d_isStrict;
  bool d_isSygus;
  std::array<uint8_t, 256> d_charClass;
};

}  // namespace quzo::parser

#endif
