/*
 * Evaluation rules of the Boolean connectives, equality, if-then-else,
 * uninterpreted-sort values and the integer and real operators. Arithmetic
 * values are rationals; integer operators read the numerator.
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

bool Evaluator::evalBooleanArith(TNode t, TNode v, Walk& w) const
{
  Kind k = v.getKind();
  switch (k)
  {
    case kind::CONST_BOOLEAN:
      w.values[t] = EvalValue(v.getConst<bool>());
      return true;
    case kind::UNINTERPRETED_SORT_VALUE:
      w.values[t] = EvalValue(v.getConst<UninterpretedSortValue>());
      return true;
    case kind::CONST_RATIONAL:
    case kind::CONST_INTEGER:
      w.values[t] = EvalValue(v.getConst<Rational>());
      return true;

    case kind::NOT:
    case kind::AND:
    case kind::OR:
    case kind::XOR:
    {
      if (!w.allArgs(v, EvalValueTag::BOOLEAN))
      {
        break;
      }
      bool res;
      if (k == kind::NOT)
      {
        res = !w.arg(v, 0).getBool();
      }
      else if (k == kind::AND)
      {
        res = true;
        for (size_t i = 0, n = v.getNumChildren(); i < n && res; ++i)
        {
          res = w.arg(v, i).getBool();
        }
      }
      else if (k == kind::OR)
      {
        res = false;
        for (size_t i = 0, n = v.getNumChildren(); i < n && !res; ++i)
        {
          res = w.arg(v, i).getBool();
        }
      }
      else
      {
        res = w.arg(v, 0).getBool();
        for (size_t i = 1, n = v.getNumChildren(); i < n; ++i)
        {
          res = res != w.arg(v, i).getBool();
        }
      }
      w.values[t] = EvalValue(res);
      return true;
    }

    case kind::ITE:
    {
      if (w.arg(v, 0).getTag() != EvalValueTag::BOOLEAN)
      {
        break;
      }
      EvalValue res = w.arg(v, 0).getBool() ? w.arg(v, 1) : w.arg(v, 2);
      w.values[t] = std::move(res);
      return true;
    }

    case kind::EQUAL:
    {
      const EvalValue& a = w.arg(v, 0);
      const EvalValue& b = w.arg(v, 1);
      if (a.getTag() != b.getTag())
      {
        break;
      }
      w.values[t] = EvalValue(equalValues(a, b));
      return true;
    }

    case kind::ADD:
    case kind::MULT:
    case kind::NONLINEAR_MULT:
    case kind::SUB:
    case kind::NEG:
    case kind::ABS:
    case kind::LT:
    case kind::LEQ:
    case kind::GT:
    case kind::GEQ:
    case kind::IS_INTEGER:
    case kind::TO_INTEGER:
    case kind::TO_REAL:
    case kind::POW2:
    case kind::INTS_ISPOW2:
    case kind::INTS_LOG2:
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
    case kind::INTS_DIVISION:
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS:
    case kind::INTS_MODULUS_TOTAL:
    {
      if (!w.allArgs(v, EvalValueTag::RATIONAL))
      {
        break;
      }
      const Rational& a = w.arg(v, 0).getRational();
      switch (k)
      {
        case kind::ADD:
        {
          Rational res = a;
          for (size_t i = 1, n = v.getNumChildren(); i < n; ++i)
          {
            res += w.arg(v, i).getRational();
          }
          w.values[t] = EvalValue(res);
          return true;
        }
        case kind::MULT:
        case kind::NONLINEAR_MULT:
        {
          Rational res = a;
          for (size_t i = 1, n = v.getNumChildren(); i < n; ++i)
          {
            res *= w.arg(v, i).getRational();
          }
          w.values[t] = EvalValue(res);
          return true;
        }
        case kind::SUB:
          w.values[t] = EvalValue(a - w.arg(v, 1).getRational());
          return true;
        case kind::NEG:
          w.values[t] = EvalValue(-a);
          return true;
        case kind::ABS:
          w.values[t] = EvalValue(a.sgn() >= 0 ? a : -a);
          return true;
        case kind::LT:
          w.values[t] = EvalValue(a < w.arg(v, 1).getRational());
          return true;
        case kind::LEQ:
          w.values[t] = EvalValue(a <= w.arg(v, 1).getRational());
          return true;
        case kind::GT:
          w.values[t] = EvalValue(a > w.arg(v, 1).getRational());
          return true;
        case kind::GEQ:
          w.values[t] = EvalValue(a >= w.arg(v, 1).getRational());
          return true;
        case kind::IS_INTEGER:
          w.values[t] = EvalValue(a.isIntegral());
          return true;
        case kind::TO_INTEGER:
          w.values[t] = EvalValue(Rational(a.floor()));
          return true;
        case kind::TO_REAL:
          w.values[t] = EvalValue(a);
          return true;
        case kind::POW2:
        {
          Integer x = a.getNumerator();
          if (x.isNegative())
          {
            w.values[t] = EvalValue(Rational(0));
            return true;
          }
          if (x > Integer(kMaxPow2Exponent))
          {
            markUnevaluated(t, v, w, true);
            return true;
          }
          uint32_t e = static_cast<uint32_t>(x.getUnsignedLong());
          w.values[t] = EvalValue(Rational(Integer(2).pow(e)));
          return true;
        }
        case kind::INTS_ISPOW2:
          w.values[t] = EvalValue(a.getNumerator().isPow2() != 0);
          return true;
        case kind::INTS_LOG2:
        {
          Integer x = a.getNumerator();
          if (x.isNegative())
          {
            w.values[t] = EvalValue(Rational(0));
            return true;
          }
          uint64_t digits = x.length();
          w.values[t] = EvalValue(Rational(Integer(digits - 1)));
          return true;
        }
        default:
          evalDivision(t, v, w);
          return true;
      }
    }

    default:
      return false;
  }
  // A child's value has a tag the operator cannot take (only an ill-typed
  // substitution gets here): the term keeps its node form.
  markUnevaluated(t, v, w, true);
  return true;
}

void Evaluator::evalDivision(TNode t, TNode v, Walk& w) const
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
      markUnevaluated(t, v, w, true);
      return;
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
  w.values[t] = EvalValue(res);
}

}  // namespace quzo::internal::theory
