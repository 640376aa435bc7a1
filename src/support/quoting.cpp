/* Quoting of strings, symbols and s-expression atoms. */
#include "support/quoting.h"

#include <ostream>

namespace quzo::internal
{

std::string quoteString(const std::string& s)
{
  std::string r = "\"";
  for (char c : s)
  {
    if (c == '"') r += '"';
    r += c;
  }
  r += '"';
  return r;
}

namespace
{

bool isSimpleSymbolChar(char c)
{
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
      (c >= '0' && c <= '9'))
  {
    return true;
  }
  for (const char* p = "~!@$%^&*_-+=<>.?/"; *p != '\0'; ++p)
  {
    if (*p == c) return true;
  }
  return false;
}

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

/** Digits only, at least one. */
bool isDigits(const std::string& s, size_t from, size_t to)
{
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
  {
    if (!isDigit(s[i])) return false;
  }
  return true;
}

/** An optional '-' followed by digits. */
bool isDecimalInteger(const std::string& s, size_t from, size_t to)
{
  if (from < to && s[from] == '-') ++from;
  return isDigits(s, from, to);
}

/**
 * The reserved words of SMT-LIB 2.6, command names included: spelled as a
 * simple symbol, such a name would be read as the reserved word.
 */
bool isReservedWord(const std::string& s)
{
  static const char* const kReserved[] = {
      "!", "_", "as", "BINARY", "DECIMAL", "exists", "HEXADECIMAL", "forall",
      "let", "match", "NUMERAL", "par", "STRING", "assert", "check-sat",
      "check-sat-assuming", "declare-const", "declare-datatype",
      "declare-datatypes", "declare-fun", "declare-sort", "define-fun",
      "define-fun-rec", "define-funs-rec", "define-sort", "echo", "exit",
      "get-assertions", "get-assignment", "get-info", "get-model",
      "get-option", "get-proof", "get-unsat-assumptions", "get-unsat-core",
      "get-value", "pop", "push", "reset", "reset-assertions", "set-info",
      "set-logic", "set-option"};
  for (const char* w : kReserved)
  {
    if (s == w) return true;
  }
  return false;
}

}  // namespace

bool isSimpleSymbol(const std::string& s)
{
  if (s.empty() || isDigit(s[0])) return false;
  for (char c : s)
  {
    if (!isSimpleSymbolChar(c)) return false;
  }
  return true;
}

std::string quoteSymbol(const std::string& s)
{
  if (s.empty()) return "||";
  if (isSimpleSymbol(s)) return isReservedWord(s) ? "|" + s + "|" : s;
  size_t from = 0, to = s.size();
  if (s.size() > 1 && s.front() == '|' && s.back() == '|')
  {
    ++from;
    --to;
  }
  std::string r = "|";
  for (size_t i = from; i < to; ++i)
  {
    r += (s[i] == '\\' || s[i] == '|') ? '_' : s[i];
  }
  r += '|';
  return r;
}

std::string quoteSymbolRemovingBars(const std::string& s)
{
  if (isSimpleSymbol(s)) return s;
  if (s.size() > 1 && s.front() == '|' && s.back() == '|' &&
      s.find_first_of("|\\", 1) == s.size() - 1)
  {
    return s;
  }
  std::string r = "|";
  for (char c : s)
  {
    if (c != '\\' && c != '|') r += c;
  }
  r += '|';
  return r;
}

std::ostream& writeSExprAtom(std::ostream& os, const std::string& s)
{
  bool plain = s == "true" || s == "false" || isDecimalInteger(s, 0, s.size());
  if (!plain)
  {
    // A fraction with a zero denominator is not a number: it is written as
    // a string like any other text.
    size_t slash = s.find('/');
    plain = slash != std::string::npos && isDecimalInteger(s, 0, slash) &&
            isDigits(s, slash + 1, s.size()) &&
            s.find_first_not_of('0', slash + 1) != std::string::npos;
  }
  if (plain) return os << s;
  return os << '"' << s << '"';
}

}  // namespace quzo::internal
