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

}  // namespace

bool Evaluator::evalString(TNode t, TNode v, Walk& w) const
{
  Kind k = v.getKind();
  switch (k)
  {
    case kind::CONST_STRING:
      w.values[t] = EvalValue(v.getConst<String>());
      return true;

    case kind::STRING_CONCAT:
    case kind::STRING_LENGTH:
    case kind::STRING_SUBSTR:
    case kind::STRING_UPDATE:
    case kind::STRING_CHARAT:
    case kind::STRING_CONTAINS:
    case kind::STRING_LEQ:
    case kind::STRING_INDEXOF:
    case kind::STRING_REPLACE:
    case kind::STRING_REPLACE_ALL:
    case kind::STRING_PREFIX:
    case kind::STRING_SUFFIX:
    case kind::STRING_ITOS:
    case kind::STRING_STOI:
    case kind::STRING_TO_CODE:
    case kind::STRING_FROM_CODE:
    case kind::STRING_TO_LOWER:
    case kind::STRING_TO_UPPER:
    case kind::STRING_REV:
    case kind::SEQ_NTH:
    {
      // The expected tag of each argument: 'S' string, 'I' integer.
      const char* sig;
      switch (k)
      {
        case kind::STRING_SUBSTR:
          sig = "SII";
          break;
        case kind::STRING_UPDATE:
          sig = "SIS";
          break;
        case kind::STRING_CHARAT:
        case kind::SEQ_NTH:
          sig = "SI";
          break;
        case kind::STRING_INDEXOF:
          sig = "SSI";
          break;
        case kind::STRING_ITOS:
        case kind::STRING_FROM_CODE:
          sig = "I";
          break;
        default:
          sig = nullptr;
          break;
      }
      for (size_t i = 0, n = v.getNumChildren(); i < n; ++i)
      {
        char c = sig == nullptr ? 'S' : sig[i];
        EvalValueTag want =
            c == 'S' ? EvalValueTag::STRING : EvalValueTag::RATIONAL;
        if (c == '\0' || w.arg(v, i).getTag() != want)
        {
          markUnevaluated(t, v, w, true);
          return true;
        }
      }
      auto str = [&](size_t i) -> const String&
      { return w.arg(v, i).getString(); };
      auto num = [&](size_t i) -> Integer
      { return w.arg(v, i).getRational().getNumerator(); };
      EvalValue res;
      switch (k)
      {
        case kind::STRING_CONCAT:
        {
          std::vector<unsigned> r;
          for (size_t i = 0, n = v.getNumChildren(); i < n; ++i)
          {
            const std::vector<unsigned>& s = str(i).getVec();
            r.insert(r.end(), s.begin(), s.end());
          }
          res = EvalValue(String(std::move(r)));
          break;
        }
        case kind::STRING_LENGTH:
          res = EvalValue(rational(str(0).size()));
          break;
        case kind::STRING_SUBSTR:
        {
          const String& s = str(0);
          Integer i = num(1);
          Integer j = num(2);
          if (j.isNegative() || !inRange(i, s.size()))
          {
            res = EvalValue(String());
            break;
          }
          size_t from = static_cast<size_t>(i.getUnsignedLong());
          Integer end = i + j;
          size_t to = end > Integer(uint64_t{s.size()})
                          ? s.size()
                          : static_cast<size_t>(end.getUnsignedLong());
          res = EvalValue(slice(s, from, to));
          break;
        }
        case kind::STRING_UPDATE:
        {
          const String& s = str(0);
          Integer i = num(1);
          if (!inRange(i, s.size()))
          {
            res = EvalValue(s);
            break;
          }
          res = EvalValue(
              s.update(static_cast<size_t>(i.getUnsignedLong()), str(2)));
          break;
        }
        case kind::STRING_CHARAT:
        {
          const String& s = str(0);
          Integer i = num(1);
          if (!inRange(i, s.size()))
          {
            res = EvalValue(String());
            break;
          }
          size_t p = static_cast<size_t>(i.getUnsignedLong());
          res = EvalValue(slice(s, p, p + 1));
          break;
        }
        case kind::STRING_CONTAINS:
          res = EvalValue(search(str(0), str(1), Integer(0)) != String::npos);
          break;
        case kind::STRING_LEQ:
          res = EvalValue(str(0).lexicographicLeq(str(1)));
          break;
        case kind::STRING_INDEXOF:
        {
          size_t q = search(str(0), str(1), num(2));
          res = EvalValue(q == String::npos ? Rational(-1) : rational(q));
          break;
        }
        case kind::STRING_REPLACE:
        {
          const String& s = str(0);
          const String& p = str(1);
          size_t q = search(s, p, Integer(0));
          if (q == String::npos)
          {
            res = EvalValue(s);
            break;
          }
          res = EvalValue(slice(s, 0, q).concat(str(2)).concat(
              slice(s, q + p.size(), s.size())));
          break;
        }
        case kind::STRING_REPLACE_ALL:
        {
          const String& s = str(0);
          const String& p = str(1);
          if (s.empty() || p.empty())
          {
            res = EvalValue(s);
            break;
          }
          const std::vector<unsigned>& sv = s.getVec();
          const std::vector<unsigned>& uv = str(2).getVec();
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
          res = EvalValue(String(std::move(r)));
          break;
        }
        case kind::STRING_PREFIX:
        case kind::STRING_SUFFIX:
        {
          const std::vector<unsigned>& s = str(0).getVec();
          const std::vector<unsigned>& u = str(1).getVec();
          bool r = s.size() <= u.size() &&
                   (k == kind::STRING_PREFIX
                        ? std::equal(s.begin(), s.end(), u.begin())
                        : std::equal(s.begin(), s.end(), u.end() - s.size()));
          res = EvalValue(r);
          break;
        }
        case kind::STRING_ITOS:
        {
          Integer i = num(0);
          res = EvalValue(i.isNegative() ? String()
                                         : String(i.toString(10), false));
          break;
        }
        case kind::STRING_STOI:
        {
          const String& s = str(0);
          res = EvalValue(s.isDigitString() ? s.toIntegerValue() : Rational(-1));
          break;
        }
        case kind::STRING_TO_CODE:
        {
          const String& s = str(0);
          res = EvalValue(s.size() == 1 ? Rational(Integer(uint64_t{s.front()}))
                                        : Rational(-1));
          break;
        }
        case kind::STRING_FROM_CODE:
        {
          Integer i = num(0);
          if (!inRange(i, d_alphaCard))
          {
            res = EvalValue(String());
            break;
          }
          std::vector<unsigned> cp{static_cast<unsigned>(i.getUnsignedLong())};
          res = EvalValue(String(std::move(cp)));
          break;
        }
        case kind::STRING_TO_LOWER:
        case kind::STRING_TO_UPPER:
        {
          std::vector<unsigned> r = str(0).getVec();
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
          res = EvalValue(String(std::move(r)));
          break;
        }
        case kind::STRING_REV:
        {
          std::vector<unsigned> r = str(0).getVec();
          std::reverse(r.begin(), r.end());
          res = EvalValue(String(std::move(r)));
          break;
        }
        default:
        {
          // SEQ_NTH over a string: the code point at the position, or -1.
          const String& s = str(0);
          Integer i = num(1);
          res = EvalValue(
              inRange(i, s.size())
                  ? Rational(Integer(uint64_t{
                        s.getVec()[static_cast<size_t>(i.getUnsignedLong())]}))
                  : Rational(-1));
          break;
        }
      }
      w.values[t] = std::move(res);
      return true;
    }

    default:
      return false;
  }
}

}  // namespace quzo::internal::theory
