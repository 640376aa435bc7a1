/*
 * Strings of code points: the values of the string theory.
 *
 * A `String` is an immutable sequence of unsigned 32-bit code points. The
 * theory's alphabet is 0 .. 0x2FFFF (`kAlphabetSize` code points); the
 * constructors from code-point vectors and wide text do not check it.
 *
 * Text conversion: `String(text, true)` reads the SMT-LIB escapes "\u" + four
 * hexadecimal digits and "\u{" + one to five digits + "}" (a value inside the
 * alphabet); `toString()` writes every code point outside 32..126, and the
 * backslash, as "\u{hex}", so the two round-trip for every code point of the
 * alphabet.
 */
#ifndef QUZO__UTIL__STRING_H
#define QUZO__UTIL__STRING_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "util/rational.h"

namespace quzo::internal
{

class String
{
 public:
  /** "Not found" for `find` and `rfind` (all ones). */
  static constexpr size_t npos = static_cast<size_t>(-1);
  /** The number of code points of the alphabet, 0 .. 0x2FFFF. */
  static constexpr uint32_t kAlphabetSize = 196608;

  /** The largest length of a string value. */
  static constexpr uint32_t maximumLength() { return 4294967295u; }
  /** Whether `c` is a decimal digit (48 .. 57). */
  static bool isDigitCodePoint(unsigned c) { return c >= 48 && c <= 57; }

  /** The empty string. */
  String() = default;
  /** The given code points, unchecked. */
  explicit String(const std::vector<unsigned>& s) : d_str(s) {}
  explicit String(std::vector<unsigned>&& s) : d_str(std::move(s)) {}
  /**
   * Reads `s` byte by byte. A byte that is not a backslash (any byte when
   * `useEscSequences` is false) must lie in 0x20 .. 0x7F and becomes one code
   * point. With escapes, a backslash not followed by "u" is ordinary; "\u"
   * and four hexadecimal digits, or "\u{" with one to five digits and "}"
   * denoting a value below 0x30000, become that code point; any other
   * sequence is kept as the characters written.
   * @throws Exception "Illegal string character: \"c\", must use escape
   *         sequence" for another byte.
   */
  explicit String(const std::string& s, bool useEscSequences = false);
  /** As above; a null pointer raises std::invalid_argument. */
  explicit String(const char* s, bool useEscSequences = false);
  /**
   * One code point per element, with the element's value: UTF-16 text gives
   * one code point per 16-bit unit, surrogate pairs are not combined, and no
   * escapes are read.
   */
  explicit String(const std::wstring& s);

  size_t size() const { return d_str.size(); }
  bool empty() const { return d_str.empty(); }
  const std::vector<unsigned>& getVec() const { return d_str; }
  /** The first code point. @throws std::invalid_argument when empty. */
  unsigned front() const;
  /** The last code point. @throws std::invalid_argument when empty. */
  unsigned back() const;

  /**
   * The text, each code point outside 32 .. 126 and the backslash written as
   * "\u{" + lower-case hex + "}"; with `useEscSequences` every code point.
   */
  std::string toString(bool useEscSequences = false) const;
  /**
   * One wchar_t per code point by plain conversion (no surrogate pairs; a
   * 16-bit wchar_t keeps the low 16 bits only).
   */
  std::wstring toWideString() const;

  // ---------------------------------------------------------------------
  // Order
  // ---------------------------------------------------------------------

  /** Shorter first, then code point by code point: -1, 0 or 1. */
  int cmp(const String& y) const;
  bool operator==(const String& y) const { return d_str == y.d_str; }
  bool operator!=(const String& y) const { return d_str != y.d_str; }
  /** The order of `cmp` (length first), as used for ordered maps. */
  bool operator<(const String& y) const { return cmp(y) < 0; }
  bool operator<=(const String& y) const { return cmp(y) <= 0; }
  bool operator>(const String& y) const { return cmp(y) > 0; }
  bool operator>=(const String& y) const { return cmp(y) >= 0; }
  /**
   * Lexicographic order: the first differing code point decides (unsigned);
   * a proper prefix is smaller; equal strings give true.
   */
  bool lexicographicLeq(const String& y) const;

  // ---------------------------------------------------------------------
  // Word operations
  // ---------------------------------------------------------------------

  String concat(const String& y) const;
  /** The n code points from i. @throws unless i + n <= size(). */
  String substr(size_t i, size_t n) const;
  /** The code points from i to the end. @throws unless i <= size(). */
  String suffix(size_t i) const;
  /**
   * The first position p >= start where y occurs; `npos` when none or when
   * size() < start + |y|; start itself for an empty y.
   */
  size_t find(const String& y, size_t start = 0) const;
  /**
   * The search of `find` from the end: the least p >= start such that an
   * occurrence of y ends p code points before the end; `npos` when none or
   * when size() < start + |y|; start for an empty y.
   */
  size_t rfind(const String& y, size_t start = 0) const;
  bool hasPrefix(const String& y) const;
  bool hasSuffix(const String& y) const;
  /**
   * Compares this string and s from their ends. True with
   * pos = size() - |s| when s is a suffix of this string, or (pos negative)
   * when this string is a suffix of s; false at the first mismatch.
   * @throws std::invalid_argument when pos does not fit an int.
   */
  bool findSuffix(const String& s, int& pos) const;
  /** The largest n with the last n code points equal to y's first n. */
  size_t overlap(const String& y) const;
  /** The largest n with the first n code points equal to y's last n. */
  size_t roverlap(const String& y) const;
  /**
   * Whether the first n code points agree; with s, b the smaller and larger
   * length, n > s gives false when b != s and is cut to s otherwise.
   */
  bool strncmp(const String& y, size_t n) const;
  /** `strncmp` on the last n code points. */
  bool rstrncmp(const String& y, size_t n) const;
  /**
   * The code points from i on overwritten by those of t, the length kept;
   * unchanged when i >= size().
   */
  String update(size_t i, const String& t) const;
  /** The first occurrence of y (an empty y occurs at 0) replaced by t. */
  String replace(const String& y, const String& t) const;
  /** At most one distinct code point. */
  bool isRepeated() const;

  // ---------------------------------------------------------------------
  // Digits
  // ---------------------------------------------------------------------

  /** Non-empty and every code point a decimal digit. */
  bool isDigitString() const;
  /**
   * The number a digit string denotes in base 10 (leading zeros allowed).
   * @throws std::invalid_argument "mpq_set_str" unless `isDigitString()`.
   */
  Rational toIntegerValue() const;

  /** 64-bit FNV-1a over the code points. */
  size_t hash() const;

 private:
  /** The code points. */
  std::vector<unsigned> d_str;
};

struct StringHashFunction
{
  size_t operator()(const String& s) const { return s.hash(); }
};

/** Writes `toString(false)`. */
std::ostream& operator<<(std::ostream& os, const String& s);

}  // namespace quzo::internal

#endif
