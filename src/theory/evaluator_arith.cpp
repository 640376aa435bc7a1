/*
 * Evaluation rules of the constants, the Boolean connectives, equality,
 * if-then-else and the integer and real operators. Arithmetic values are
 * rationals; integer operators read the numerator.
 */
#include "theory/evaluator.h"

#include "expr/kind.h"
#include "util/integer.h"

namespace quzo::internal::theory
{

namespace
{

/** The largest exponent that int.pow2 computes. */
constexpr uint32_t kMaxPow2Exponent = 256;

/** Equality of two values of the same tag. */
bool equalValues(const EvalValue& a, const EvalValue& b)
{
  switch (a.getTag())
  {
    case EvalValueTag::BOOLEAN:
      return a.getBool() == b.getBool();
    case EvalValueTag::BITVECTOR:
      return a.getBitVector() == b.getBitVector();
    case EvalValueTag::RATIONAL:
      return a.getRational() == b.getRational();
    case EvalValueTag::STRING:
      return a.getString().cmp(b.getString()) == 0;
    case EvalValueTag::SORT_VALUE:
      return a.getSortValue() == b.getSortValue();
    case EvalValueTag::NONE:
      return false;
  }
  return false;
}

}  // namespace

Evaluator::Value Evaluator::evalConstant(TNode v, const Walk&) const
{
  switch (v.getKind())
  {
    case kind::CONST_BOOLEAN: return EvalValue(v.getConst<bool>());
    case kind::UNINTERPRETED_SORT_VALUE:
      return EvalValue(v.getConst<UninterpretedSortValue>());
    case kind::CONST_BITVECTOR: return EvalValue(v.getConst<BitVector>());
    case kind::CONST_STRING: return EvalValue(v.getConst<String>());
    default: return EvalValue(v.getConst<Rational>());
  }
}

Evaluator::Value Evaluator::evalBoolean(TNode v, const Walk& w) const
{
  const size_t n = v.getNumChildren();
  switch (v.getKind())
  {
    case kind::NOT: return EvalValue(!w.arg(v, 0).getBool());
    case kind::AND:
    {
      bool res = true;
      for (size_t i = 0; i < n && res; ++i) res = w.arg(v, i).getBool();
      return EvalValue(res);
    }
    case kind::OR:
    {
      bool res = false;
      for (size_t i = 0; i < n && !res; ++i) res = w.arg(v, i).getBool();
      return EvalValue(res);
    }
    default:
    {
      bool res = w.arg(v, 0).getBool();
      for (size_t i = 1; i < n; ++i) res = res != w.arg(v, i).getBool();
      return EvalValue(res);
    }
  }
}

Evaluator::Value Evaluator::evalIte(TNode v, const Walk& w) const
{
  return w.arg(v, 0).getBool() ? w.arg(v, 1) : w.arg(v, 2);
}

Evaluator::Value Evaluator::evalEqual(TNode v, const Walk& w) const
{
  const EvalValue& a = w.arg(v, 0);
  const EvalValue& b = w.arg(v, 1);
  if (a.getTag() != b.getTag()) return std::nullopt;
  return EvalValue(equalValues(a, b));
}

Evaluator::Value Evaluator::evalArithFold(TNode v, const Walk& w) const
{
  const bool add = v.getKind() == kind::ADD;
  Rational res = w.arg(v, 0).getRational();
  for (size_t i = 1, n = v.getNumChildren(); i < n; ++i)
  {
    const Rational& x = w.arg(v, i).getRational();
    if (add)
    {
      res += x;
    }
    else
    {
      res *= x;
    }
  }
  return EvalValue(res);
}

Evaluator::Value Evaluator::evalArithBinary(TNode v, const Walk& w) const
{
  const Rational& a = w.arg(v, 0).getRational();
  const Rational& b = w.arg(v, 1).getRational();
  switch (v.getKind())
  {
    case kind::SUB: return EvalValue(a - b);
    case kind::LT: return EvalValue(a < b);
    case kind::LEQ: return EvalValue(a <= b);
    case kind::GT: return EvalValue(a > b);
    default: return EvalValue(a >= b);
  }
}

Evaluator::Value Evaluator::evalArithUnary(TNode v, const Walk& w) const
{
  const Rational& a = w.arg(v, 0).getRational();
  switch (v.getKind())
  {
    case kind::NEG: return EvalValue(-a);
    case kind::ABS: return EvalValue(a.sgn() >= 0 ? a : -a);
    case kind::IS_INTEGER: return EvalValue(a.isIntegral());
    case kind::TO_INTEGER: return EvalValue(Rational(a.floor()));
    case kind::TO_REAL: return EvalValue(a);
    case kind::POW2:
    {
      Integer x = a.getNumerator();
      if (x.isNegative()) return EvalValue(Rational(0));
      if (x > Integer(kMaxPow2Exponent)) return std::nullopt;
      uint32_t e = static_cast<uint32_t>(x.getUnsignedLong());
      return EvalValue(Rational(Integer(2).pow(e)));
    }
    case kind::INTS_ISPOW2: return EvalValue(a.getNumerator().isPow2() != 0);
    default:
    {
      // INTS_LOG2: the index of the highest set bit; 0 below 1.
      Integer x = a.getNumerator();
      if (x.isNegative()) return EvalValue(Rational(0));
      uint64_t digits = x.length();
      return EvalValue(Rational(Integer(digits - 1)));
    }
  }
}

Evaluator::Value Evaluator::evalDivision(TNode v, const Walk& w) const
{
  Kind k = v.getKind();
  Rational res = w.arg(v, 0).getRational();
  for (size_t i = 1, n = v.getNumChildren(); i < n; ++i)
  {
    const Rational& d = w.arg(v, i).getRational();
    if (d.isZero())
    {
      if (k == kind::DIVISION_TOTAL || k == kind::INTS_DIVISION_TOTAL)
      {
        res = Rational(0);
        continue;
      }
      if (k == kind::INTS_MODULUS_TOTAL)
      {
        continue;
      }
      // The partial forms have no value at zero.
      return std::nullopt;
    }
    switch (k)
    {
      case kind::DIVISION:
      case kind::DIVISION_TOTAL:
        res = res / d;
        break;
      case kind::INTS_DIVISION:
      case kind::INTS_DIVISION_TOTAL:
        res = Rational(
            res.getNumerator().euclidianDivideQuotient(d.getNumerator()));
        break;
      default:
        res = Rational(
            res.getNumerator().euclidianDivideRemainder(d.getNumerator()));
        break;
    }
  }
  return EvalValue(res);
}

}  // namespace quzo::internal::theory
