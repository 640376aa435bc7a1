/*
 * The tokens of the SMT-LIB and SyGuS lexer and command parser. The lexer
 * produces the lexical tokens; the command tokens come from the command
 * parser's keyword table, which maps the text of a SYMBOL to them.
 */
#ifndef QUZO__PARSER__TOKENS_H
#define QUZO__PARSER__TOKENS_H

#include <cstddef>
#include <iosfwd>

namespace quzo::parser
{

enum Token
{
#define QUZO_TOKEN(name) name,
#include "parser/tokens.def"
#undef QUZO_TOKEN
};

/** The number of tokens. */
inline constexpr size_t kNumTokens = 0
#define QUZO_TOKEN(name) +1
#include "parser/tokens.def"
#undef QUZO_TOKEN
    ;
static_assert(kNumTokens == 86 && NONE == 85 && RPAREN_TOK == 73,
              "token numbering is part of the parser's interface");

/** The identifier of a token, or nullptr for a number that is no token. */
const char* tokenName(Token t);

/**
 * Writes the token's identifier ("RPAREN_TOK"); a number that is no token is
 * written as "Unknown Token (" number ")".
 */
std::ostream& operator<<(std::ostream& os, Token t);

}  // namespace quzo::parser

#endif
