/*
 * Names of the parser's tokens.
 */
#include "parser/tokens.h"

#include <ostream>

namespace quzo::parser
{

namespace
{

const char* const s_tokenNames[] = {
#define QUZO_TOKEN(name) #name,
#include "parser/tokens.def"
#undef QUZO_TOKEN
};
static_assert(sizeof(s_tokenNames) / sizeof(s_tokenNames[0]) == kNumTokens);

}  // namespace

const char* tokenName(Token t)
{
  const auto i = static_cast<long>(t);
  if (i < 0 || i >= static_cast<long>(kNumTokens)) return nullptr;
  return s_tokenNames[i];
}

std::ostream& operator<<(std::ostream& os, Token t)
{
  const char* name = tokenName(t);
  if (name == nullptr)
  {
    return os << "Unknown Token (" << static_cast<long>(t) << ")";
  }
  return os << name;
}

}  // namespace quzo::parser
