/* Strings of code points: escapes, word operations and hashing. */
#include "util/string.h"

#include <algorithm>
#include <climits>
#include <ostream>
#include <stdexcept>

#include "support/exception.h"
#include "util/hash.h"

namespace quzo::internal
{

namespace
{

int hexValue(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

String::String(const std::string& s, bool useEscSequences)
{
  d_str.reserve(s.size());
  const size_t n = s.size();
  auto copyRaw = [&](size_t from, size_t to)
  {
    for (size_t k = from; k < to; ++k)
    {
      d_str.push_back(static_cast<unsigned char>(s[k]));
    }
  };
  size_t i = 0;
  while (i < n)
  {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (!useEscSequences || c != '\\')
    {
      if (c < 0x20 || c > 0x7f)
      {
        throw Exception(std::string("Illegal string character: \"") +
                        static_cast<char>(c) + "\", must use escape sequence");
      }
      d_str.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 >= n || s[i + 1] != 'u')
    {
      // A backslash that starts no escape is an ordinary character.
      d_str.push_back(c);
      ++i;
      continue;
    }
    size_t j = i + 2;
    unsigned value = 0;
    unsigned digits = 0;
    if (j < n && s[j] == '{')
    {
      ++j;
      while (j < n && digits < 5 && hexValue(s[j]) >= 0)
      {
        value = value * 16 + static_cast<unsigned>(hexValue(s[j]));
        ++digits;
        ++j;
      }
      bool closed = j < n && s[j] == '}';
      if (closed && digits > 0 && value < kAlphabetSize)
      {
        d_str.push_back(value);
        i = j + 1;
      }
      else if (j < n && (closed || hexValue(s[j]) >= 0))
      {
        // "\u{}", a value outside the alphabet, or a sixth digit: the text
        // up to and including that character is kept as written.
        copyRaw(i, j + 1);
        i = j + 1;
      }
      else
      {
        // Ended by another character (read again by the same rules) or by
        // the end of the text.
        copyRaw(i, j);
        i = j;
      }
      continue;
    }
    while (j < n && digits < 4 && hexValue(s[j]) >= 0)
    {
      value = value * 16 + static_cast<unsigned>(hexValue(s[j]));
      ++digits;
      ++j;
    }
    if (digits == 4)
    {
      d_str.push_back(value);
      i = j;
    }
    else if (j < n && s[j] == '}')
    {
      copyRaw(i, j + 1);
      i = j + 1;
    }
    else
    {
      copyRaw(i, j);
      i = j;
    }
  }
}

String::String(const char* s, bool useEscSequences)
{
  if (s == nullptr)
  {
    throw std::invalid_argument("String: null text");
  }
  *this = String(std::string(s), useEscSequences);
}

String::String(const std::wstring& s)
{
  d_str.reserve(s.size());
  for (wchar_t c : s)
  {
    d_str.push_back(static_cast<unsigned>(c));
  }
}

unsigned String::front() const
{
  if (d_str.empty())
  {
    throw std::invalid_argument("String::front: the string is empty");
  }
  return d_str.front();
}

unsigned String::back() const
{
  if (d_str.empty())
  {
    throw std::invalid_argument("String::back: the string is empty");
  }
  return d_str.back();
}

std::string String::toString(bool useEscSequences) const
{
  static const char* const hexDigits = "0123456789abcdef";
  std::string out;
  out.reserve(d_str.size());
  for (unsigned c : d_str)
  {
    if (!useEscSequences && c >= 32 && c <= 126 && c != '\\')
    {
      out.push_back(static_cast<char>(c));
      continue;
    }
    out += "\\u{";
    char buf[8];
    int k = 0;
    do
    {
      buf[k++] = hexDigits[c & 15];
      c >>= 4;
    } while (c != 0);
    while (k > 0)
    {
      out.push_back(buf[--k]);
    }
    out.push_back('}');
  }
  return out;
}

std::wstring String::toWideString() const
{
  std::wstring out;
  out.reserve(d_str.size());
  for (unsigned c : d_str)
  {
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

int String::cmp(const String& y) const
{
  if (d_str.size() != y.d_str.size())
  {
    return d_str.size() < y.d_str.size() ? -1 : 1;
  }
  for (size_t i = 0, n = d_str.size(); i < n; ++i)
  {
    if (d_str[i] != y.d_str[i])
    {
      return d_str[i] < y.d_str[i] ? -1 : 1;
    }
  }
  return 0;
}

bool String::lexicographicLeq(const String& y) const
{
  return !std::lexicographical_compare(y.d_str.begin(), y.d_str.end(),
                                       d_str.begin(), d_str.end());
}

String String::concat(const String& y) const
{
  std::vector<unsigned> v;
  v.reserve(d_str.size() + y.d_str.size());
  v.insert(v.end(), d_str.begin(), d_str.end());
  v.insert(v.end(), y.d_str.begin(), y.d_str.end());
  return String(std::move(v));
}

String String::substr(size_t i, size_t n) const
{
  if (i > d_str.size() || n > d_str.size() - i)
  {
    throw std::invalid_argument("String::substr: " + std::to_string(n) +
                                " code points from " + std::to_string(i) +
                                " in a string of length " +
                                std::to_string(d_str.size()));
  }
  return String(
      std::vector<unsigned>(d_str.begin() + i, d_str.begin() + i + n));
}

String String::suffix(size_t i) const
{
  if (i > d_str.size())
  {
    throw std::invalid_argument("String::suffix: position " +
                                std::to_string(i) + " in a string of length " +
                                std::to_string(d_str.size()));
  }
  return String(std::vector<unsigned>(d_str.begin() + i, d_str.end()));
}

size_t String::find(const String& y, size_t start) const
{
  size_t n = d_str.size(), m = y.d_str.size();
  if (start > n || m > n - start)
  {
    return npos;
  }
  if (m == 0)
  {
    return start;
  }
  auto it = std::search(d_str.begin() + start, d_str.end(), y.d_str.begin(),
                        y.d_str.end());
  return it == d_str.end() ? npos : static_cast<size_t>(it - d_str.begin());
}

size_t String::rfind(const String& y, size_t start) const
{
  size_t n = d_str.size(), m = y.d_str.size();
  if (start > n || m > n - start)
  {
    return npos;
  }
  if (m == 0)
  {
    return start;
  }
  // Search y reversed in this string reversed, from position start.
  auto it = std::search(d_str.rbegin() + start, d_str.rend(), y.d_str.rbegin(),
                        y.d_str.rend());
  return it == d_str.rend() ? npos : static_cast<size_t>(it - d_str.rbegin());
}

bool String::hasPrefix(const String& y) const
{
  return y.d_str.size() <= d_str.size() &&
         std::equal(y.d_str.begin(), y.d_str.end(), d_str.begin());
}

bool String::hasSuffix(const String& y) const
{
  return y.d_str.size() <= d_str.size() &&
         std::equal(y.d_str.rbegin(), y.d_str.rend(), d_str.rbegin());
}

bool String::findSuffix(const String& s, int& pos) const
{
  size_t n = d_str.size(), m = s.d_str.size();
  size_t k = std::min(n, m);
  if (!std::equal(d_str.rbegin(), d_str.rbegin() + k, s.d_str.rbegin()))
  {
    return false;
  }
  size_t diff = n >= m ? n - m : m - n;
  if (diff > static_cast<size_t>(INT_MAX))
  {
    throw std::invalid_argument(
        "String::findSuffix: the length difference does not fit an int");
  }
  pos = n >= m ? static_cast<int>(diff) : -static_cast<int>(diff);
  return true;
}

size_t String::overlap(const String& y) const
{
  size_t n = d_str.size();
  for (size_t k = std::min(n, y.d_str.size()); k > 0; --k)
  {
    if (std::equal(d_str.end() - k, d_str.end(), y.d_str.begin()))
    {
      return k;
    }
  }
  return 0;
}

size_t String::roverlap(const String& y) const
{
  size_t m = y.d_str.size();
  for (size_t k = std::min(d_str.size(), m); k > 0; --k)
  {
    if (std::equal(d_str.begin(), d_str.begin() + k, y.d_str.end() - k))
    {
      return k;
    }
  }
  return 0;
}

bool String::strncmp(const String& y, size_t n) const
{
  size_t s = std::min(d_str.size(), y.d_str.size());
  size_t b = std::max(d_str.size(), y.d_str.size());
  if (n > s)
  {
    if (b != s)
    {
      return false;
    }
    n = s;
  }
  return std::equal(d_str.begin(), d_str.begin() + n, y.d_str.begin());
}

bool String::rstrncmp(const String& y, size_t n) const
{
  size_t s = std::min(d_str.size(), y.d_str.size());
  size_t b = std::max(d_str.size(), y.d_str.size());
  if (n > s)
  {
    if (b != s)
    {
      return false;
    }
    n = s;
  }
  return std::equal(d_str.rbegin(), d_str.rbegin() + n, y.d_str.rbegin());
}

String String::update(size_t i, const String& t) const
{
  size_t n = d_str.size();
  if (i >= n)
  {
    return *this;
  }
  std::vector<unsigned> v(d_str);
  size_t k = std::min(t.d_str.size(), n - i);
  std::copy(t.d_str.begin(), t.d_str.begin() + k, v.begin() + i);
  return String(std::move(v));
}

String String::replace(const String& y, const String& t) const
{
  size_t p = find(y, 0);
  if (p == npos)
  {
    return *this;
  }
  std::vector<unsigned> v;
  v.reserve(d_str.size() - y.d_str.size() + t.d_str.size());
  v.insert(v.end(), d_str.begin(), d_str.begin() + p);
  v.insert(v.end(), t.d_str.begin(), t.d_str.end());
  v.insert(v.end(), d_str.begin() + p + y.d_str.size(), d_str.end());
  return String(std::move(v));
}

bool String::isRepeated() const
{
  return std::all_of(d_str.begin(), d_str.end(),
                     [this](unsigned c) { return c == d_str.front(); });
}

bool String::isDigitString() const
{
  return !d_str.empty() &&
         std::all_of(d_str.begin(), d_str.end(), isDigitCodePoint);
}

Rational String::toIntegerValue() const
{
  if (!isDigitString())
  {
    throw std::invalid_argument("mpq_set_str");
  }
  std::string digits(d_str.begin(), d_str.end());
  return Rational(digits, 10);
}

size_t String::hash() const
{
  uint64_t h = fnv1a::kOffsetBasis;
  for (unsigned c : d_str)
  {
    h = fnv1a::fnv1a_64(c, h);
  }
  return static_cast<size_t>(h);
}

std::ostream& operator<<(std::ostream& os, const String& s)
{
  return os << s.toString(false);
}

}  // namespace quzo::internal
