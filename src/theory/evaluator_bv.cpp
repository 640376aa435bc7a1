/*
 * Evaluation rules of the bit-vector operators and of the conversions between
 * bit-vectors and integers. A value of width w is an integer in [0, 2^w);
 * every result is reduced modulo 2^w of its width.
 */
#include "theory/evaluator.h"

#include <functional>

#include "expr/kind.h"
#include "util/integer.h"

namespace quzo::internal::theory
{

namespace
{

/** Whether every bit-vector operand has the width of the first: operands of
 * another width only come from an ill-typed substitution. */
bool sameWidths(TNode v, const BitVector& a,
                const std::function<const BitVector&(size_t)>& arg)
{
  for (size_t i = 1, n = v.getNumChildren(); i < n; ++i)
  {
    if (arg(i).getSize() != a.getSize()) return false;
  }
  return true;
}

}  // namespace

Evaluator::Value Evaluator::evalBvSize(TNode v, const Walk&) const
{
  TypeNode ct = v[0].getType();
  if (!ct.isBitVector()) return std::nullopt;
  return EvalValue(Rational(Integer(ct.getBitVectorSize())));
}

Evaluator::Value Evaluator::evalIntToBv(TNode v, const Walk& w) const
{
  Integer value = w.arg(v, 0).getRational().getNumerator();
  uint32_t n;
  if (v.getKind() == kind::INT_TO_BITVECTOR)
  {
    n = v.getOperator().getConst<IntToBitVector>().d_size;
  }
  else
  {
    // CONST_BITVECTOR_SYMBOLIC: the width is the second argument.
    Integer width = w.arg(v, 1).getRational().getNumerator();
    if (!width.fitsUnsignedInt()) return std::nullopt;
    n = static_cast<uint32_t>(width.getUnsignedLong());
  }
  return EvalValue(BitVector(n, value.modByPow2(n)));
}

Evaluator::Value Evaluator::evalBvFold(TNode v, const Walk& w) const
{
  const Kind k = v.getKind();
  auto arg = [&](size_t i) -> const BitVector& {
    return w.arg(v, i).getBitVector();
  };
  BitVector r = arg(0);
  if (k != kind::BITVECTOR_CONCAT && !sameWidths(v, r, arg)) return std::nullopt;
  for (size_t i = 1, n = v.getNumChildren(); i < n; ++i)
  {
    const BitVector& next = arg(i);
    switch (k)
    {
      case kind::BITVECTOR_CONCAT: r = r.concat(next); break;
      case kind::BITVECTOR_AND: r = r & next; break;
      case kind::BITVECTOR_OR: r = r | next; break;
      case kind::BITVECTOR_XOR: r = r ^ next; break;
      case kind::BITVECTOR_MULT: r = r * next; break;
      default: r = r + next; break;
    }
  }
  return EvalValue(r);
}

Evaluator::Value Evaluator::evalBvUnary(TNode v, const Walk& w) const
{
  const BitVector& a = w.arg(v, 0).getBitVector();
  switch (v.getKind())
  {
    case kind::BITVECTOR_TO_NAT: return EvalValue(Rational(a.toInteger()));
    case kind::BITVECTOR_NOT: return EvalValue(~a);
    case kind::BITVECTOR_NEG: return EvalValue(-a);
    case kind::BITVECTOR_EXTRACT:
    {
      const BitVectorExtract& e = v.getOperator().getConst<BitVectorExtract>();
      if (e.d_high < e.d_low || e.d_high >= a.getSize()) return std::nullopt;
      return EvalValue(a.extract(e.d_high, e.d_low));
    }
    case kind::BITVECTOR_ZERO_EXTEND:
      return EvalValue(a.zeroExtend(
          v.getOperator().getConst<BitVectorZeroExtend>().d_zeroExtendAmount));
    default:
      return EvalValue(a.signExtend(
          v.getOperator().getConst<BitVectorSignExtend>().d_signExtendAmount));
  }
}

Evaluator::Value Evaluator::evalBvBinary(TNode v, const Walk& w) const
{
  const BitVector& a = w.arg(v, 0).getBitVector();
  const BitVector& b = w.arg(v, 1).getBitVector();
  if (a.getSize() != b.getSize()) return std::nullopt;
  switch (v.getKind())
  {
    case kind::BITVECTOR_UDIV: return EvalValue(a.divideUnsignedTotal(b));
    case kind::BITVECTOR_UREM: return EvalValue(a.remainderUnsignedTotal(b));
    case kind::BITVECTOR_SHL: return EvalValue(a.leftShift(b));
    default: return EvalValue(a.arithmeticRightShift(b));
  }
}

Evaluator::Value Evaluator::evalBvCompare(TNode v, const Walk& w) const
{
  const BitVector& a = w.arg(v, 0).getBitVector();
  const BitVector& b = w.arg(v, 1).getBitVector();
  if (a.getSize() != b.getSize()) return std::nullopt;
  switch (v.getKind())
  {
    case kind::BITVECTOR_ULT: return EvalValue(a.unsignedLessThan(b));
    case kind::BITVECTOR_ULE: return EvalValue(a.unsignedLessThanEq(b));
    case kind::BITVECTOR_UGT: return EvalValue(b.unsignedLessThan(a));
    case kind::BITVECTOR_UGE: return EvalValue(b.unsignedLessThanEq(a));
    case kind::BITVECTOR_SLT: return EvalValue(a.signedLessThan(b));
    case kind::BITVECTOR_SLE: return EvalValue(a.signedLessThanEq(b));
    case kind::BITVECTOR_SGT: return EvalValue(b.signedLessThan(a));
    default: return EvalValue(b.signedLessThanEq(a));
  }
}

}  // namespace quzo::internal::theory
