/*
 * Evaluation rules of the string operators and of the conversions between
 * strings, integers and code points. Positions count code points from 0.
 * Integer arguments are compared with the bounds as whole numbers before they
 * are used as positions or counts, so arguments of any size are safe.
 */
#include "theory/evaluator.h"

#include <algorithm>
#include <vector>

#include "expr/kind.h"
#include "util/integer.h"

namespace quzo::internal::theory
{

namespace
{

/**
 * The smallest position q >= p where t occurs in s; String::npos when none
 * (in particular when p + |t| > |s|). An empty t is found at p when p <= |s|.
 */
size_t search(const String& s, const String& t, const Integer& p)
{
  Integer ls(static_cast<uint64_t>(s.size()));
  Integer lt(static_cast<uint64_t>(t.size()));
  if (p.isNegative() || p + lt > ls)
  {
    return String::npos;
  }
  size_t start = static_cast<size_t>(p.getUnsignedLong());
  if (t.empty())
  {
    return start;
  }
  const std::vector<unsigned>& sv = s.getVec();
  const std::vector<unsigned>& tv = t.getVec();
  auto it = std::search(sv.begin() + start, sv.end(), tv.begin(), tv.end());
  return it == sv.end() ? String::npos : static_cast<size_t>(it - sv.begin());
}

/** The code points [from, to) of s. */
String slice(const String& s, size_t from, size_t to)
{
  const std::vector<unsigned>& sv = s.getVec();
  return String(std::vector<unsigned>(sv.begin() + from, sv.begin() + to));
}

/** Whether 0 <= i < size. */
bool inRange(const Integer& i, size_t size)
{
  return !i.isNegative() && i < Integer(static_cast<uint64_t>(size));
}

Rational rational(size_t n)
{
  return Rational(Integer(uint64_t{n}));
}

/** The strings and whole numbers among the values of v's children (W is
 * the evaluator's walk). */
template <class W>
struct StringArgs
{
  TNode d_v;
  const W& d_w;
  const String& str(size_t i) const { return d_w.arg(d_v, i).getString(); }
  Integer num(size_t i) const
  {
    return d_w.arg(d_v, i).getRational().getNumerator();
  }
};
template <class W>
StringArgs(TNode, const W&) -> StringArgs<W>;

}  // namespace

Evaluator::Value Evaluator::evalStringBuild(TNode v, const Walk& w) const
{
  StringArgs a{v, w};
  const Kind k = v.getKind();
  std::vector<unsigned> r;
  if (k == kind::STRING_CONCAT)
  {
    for (size_t i = 0, n = v.getNumChildren(); i < n; ++i)
    {
      const std::vector<unsigned>& s = a.str(i).getVec();
      r.insert(r.end(), s.begin(), s.end());
    }
    return EvalValue(String(std::move(r)));
  }
  r = a.str(0).getVec();
  if (k == kind::STRING_REV)
  {
    std::reverse(r.begin(), r.end());
    return EvalValue(String(std::move(r)));
  }
  // Case conversion of the ASCII letters.
  for (unsigned& c : r)
  {
    if (k == kind::STRING_TO_LOWER && c >= 65 && c <= 90)
    {
      c += 32;
    }
    else if (k == kind::STRING_TO_UPPER && c >= 97 && c <= 122)
    {
      c -= 32;
    }
  }
  return EvalValue(String(std::move(r)));
}

Evaluator::Value Evaluator::evalStringQuery(TNode v, const Walk& w) const
{
  StringArgs a{v, w};
  switch (v.getKind())
  {
    case kind::STRING_LENGTH: return EvalValue(rational(a.str(0).size()));
    case kind::STRING_CONTAINS:
      return EvalValue(search(a.str(0), a.str(1), Integer(0)) != String::npos);
    case kind::STRING_LEQ:
      return EvalValue(a.str(0).lexicographicLeq(a.str(1)));
    default:
    {
      // STRING_PREFIX, STRING_SUFFIX: whether the first is one of the second.
      const std::vector<unsigned>& s = a.str(0).getVec();
      const std::vector<unsigned>& u = a.str(1).getVec();
      bool prefix = v.getKind() == kind::STRING_PREFIX;
      return EvalValue(s.size() <= u.size() &&
                       (prefix ? std::equal(s.begin(), s.end(), u.begin())
                               : std::equal(s.begin(), s.end(),
                                            u.end() - s.size())));
    }
  }
}

Evaluator::Value Evaluator::evalStringPosition(TNode v, const Walk& w) const
{
  StringArgs a{v, w};
  const String& s = a.str(0);
  switch (v.getKind())
  {
    case kind::STRING_SUBSTR:
    {
      Integer i = a.num(1);
      Integer j = a.num(2);
      if (j.isNegative() || !inRange(i, s.size())) return EvalValue(String());
      size_t from = static_cast<size_t>(i.getUnsignedLong());
      Integer end = i + j;
      size_t to = end > Integer(uint64_t{s.size()})
                      ? s.size()
                      : static_cast<size_t>(end.getUnsignedLong());
      return EvalValue(slice(s, from, to));
    }
    case kind::STRING_UPDATE:
    {
      Integer i = a.num(1);
      if (!inRange(i, s.size())) return EvalValue(s);
      return EvalValue(
          s.update(static_cast<size_t>(i.getUnsignedLong()), a.str(2)));
    }
    case kind::STRING_CHARAT:
    {
      Integer i = a.num(1);
      if (!inRange(i, s.size())) return EvalValue(String());
      size_t p = static_cast<size_t>(i.getUnsignedLong());
      return EvalValue(slice(s, p, p + 1));
    }
    case kind::STRING_INDEXOF:
    {
      size_t q = search(s, a.str(1), a.num(2));
      return EvalValue(q == String::npos ? Rational(-1) : rational(q));
    }
    default:
    {
      // SEQ_NTH over a string: the code point at the position, or -1.
      Integer i = a.num(1);
      return EvalValue(
          inRange(i, s.size())
              ? Rational(Integer(uint64_t{
                    s.getVec()[static_cast<size_t>(i.getUnsignedLong())]}))
              : Rational(-1));
    }
  }
}

Evaluator::Value Evaluator::evalStringReplace(TNode v, const Walk& w) const
{
  StringArgs a{v, w};
  const String& s = a.str(0);
  const String& p = a.str(1);
  if (v.getKind() == kind::STRING_REPLACE)
  {
    size_t q = search(s, p, Integer(0));
    if (q == String::npos) return EvalValue(s);
    return EvalValue(slice(s, 0, q).concat(a.str(2)).concat(
        slice(s, q + p.size(), s.size())));
  }
  if (s.empty() || p.empty()) return EvalValue(s);
  const std::vector<unsigned>& sv = s.getVec();
  const std::vector<unsigned>& uv = a.str(2).getVec();
  std::vector<unsigned> r;
  size_t from = 0;
  for (;;)
  {
    size_t q = search(s, p, Integer(uint64_t{from}));
    if (q == String::npos)
    {
      r.insert(r.end(), sv.begin() + from, sv.end());
      break;
    }
    r.insert(r.end(), sv.begin() + from, sv.begin() + q);
    r.insert(r.end(), uv.begin(), uv.end());
    from = q + p.size();
  }
  return EvalValue(String(std::move(r)));
}

Evaluator::Value Evaluator::evalStringConversion(TNode v, const Walk& w) const
{
  StringArgs a{v, w};
  switch (v.getKind())
  {
    case kind::STRING_ITOS:
    {
      Integer i = a.num(0);
      return EvalValue(i.isNegative() ? String()
                                      : String(i.toString(10), false));
    }
    case kind::STRING_STOI:
    {
      const String& s = a.str(0);
      return EvalValue(s.isDigitString() ? s.toIntegerValue() : Rational(-1));
    }
    case kind::STRING_TO_CODE:
    {
      const String& s = a.str(0);
      return EvalValue(s.size() == 1 ? Rational(Integer(uint64_t{s.front()}))
                                     : Rational(-1));
    }
    default:
    {
      // STRING_FROM_CODE: the one-character string of a code point of the
      // alphabet, else the empty string.
      Integer i = a.num(0);
      if (!inRange(i, d_alphaCard)) return EvalValue(String());
      std::vector<unsigned> cp{static_cast<unsigned>(i.getUnsignedLong())};
      return EvalValue(String(std::move(cp)));
    }
  }
}

}  // namespace quzo::internal::theory
