/*
 * Evaluation rules of the bit-vector operators and of the conversions between
 * bit-vectors and integers. A value of width w is an integer in [0, 2^w);
 * every result is reduced modulo 2^w of its width.
 */
#include "theory/evaluator.h"

#include "expr/kind.h"
#include "util/integer.h"

namespace quzo::internal::theory
{

bool Evaluator::evalBitVector(TNode t, TNode v, Walk& w) const
{
  Kind k = v.getKind();
  switch (k)
  {
    case kind::CONST_BITVECTOR:
      w.values[t] = EvalValue(v.getConst<BitVector>());
      return true;

    case kind::BITVECTOR_SIZE:
    {
      TypeNode ct = v[0].getType();
      if (!ct.isBitVector())
      {
        break;
      }
      w.values[t] = EvalValue(Rational(Integer(ct.getBitVectorSize())));
      return true;
    }

    case kind::CONST_BITVECTOR_SYMBOLIC:
    {
      if (!w.allArgs(v, EvalValueTag::RATIONAL))
      {
        break;
      }
      Integer value = w.arg(v, 0).getRational().getNumerator();
      Integer width = w.arg(v, 1).getRational().getNumerator();
      if (!width.fitsUnsignedInt())
      {
        break;
      }
      uint32_t n = static_cast<uint32_t>(width.getUnsignedLong());
      w.values[t] = EvalValue(BitVector(n, value.modByPow2(n)));
      return true;
    }

    case kind::INT_TO_BITVECTOR:
    {
      if (!w.allArgs(v, EvalValueTag::RATIONAL))
      {
        break;
      }
      uint32_t n = v.getOperator().getConst<IntToBitVector>().d_size;
      Integer value = w.arg(v, 0).getRational().getNumerator();
      w.values[t] = EvalValue(BitVector(n, value.modByPow2(n)));
      return true;
    }

    case kind::BITVECTOR_TO_NAT:
    case kind::BITVECTOR_CONCAT:
    case kind::BITVECTOR_AND:
    case kind::BITVECTOR_OR:
    case kind::BITVECTOR_XOR:
    case kind::BITVECTOR_NOT:
    case kind::BITVECTOR_MULT:
    case kind::BITVECTOR_NEG:
    case kind::BITVECTOR_ADD:
    case kind::BITVECTOR_UDIV:
    case kind::BITVECTOR_UREM:
    case kind::BITVECTOR_ASHR:
    case kind::BITVECTOR_SHL:
    case kind::BITVECTOR_ULE:
    case kind::BITVECTOR_ULT:
    case kind::BITVECTOR_UGE:
    case kind::BITVECTOR_UGT:
    case kind::BITVECTOR_SLE:
    case kind::BITVECTOR_SLT:
    case kind::BITVECTOR_SGE:
    case kind::BITVECTOR_SGT:
    case kind::BITVECTOR_EXTRACT:
    case kind::BITVECTOR_SIGN_EXTEND:
    case kind::BITVECTOR_ZERO_EXTEND:
    {
      if (!w.allArgs(v, EvalValueTag::BITVECTOR))
      {
        break;
      }
      const BitVector& a = w.arg(v, 0).getBitVector();
      size_t n = v.getNumChildren();
      // Operands of a width other than the first one's only come from an
      // ill-typed substitution; such a term keeps its node form.
      if (k != kind::BITVECTOR_CONCAT)
      {
        bool sameWidth = true;
        for (size_t i = 1; i < n; ++i)
        {
          sameWidth =
              sameWidth && w.arg(v, i).getBitVector().getSize() == a.getSize();
        }
        if (!sameWidth)
        {
          break;
        }
      }
      auto b = [&]() -> const BitVector& { return w.arg(v, 1).getBitVector(); };
      EvalValue res;
      switch (k)
      {
        case kind::BITVECTOR_TO_NAT:
          res = EvalValue(Rational(a.toInteger()));
          break;
        case kind::BITVECTOR_CONCAT:
        case kind::BITVECTOR_AND:
        case kind::BITVECTOR_OR:
        case kind::BITVECTOR_XOR:
        case kind::BITVECTOR_MULT:
        case kind::BITVECTOR_ADD:
        {
          BitVector r = a;
          for (size_t i = 1; i < n; ++i)
          {
            const BitVector& next = w.arg(v, i).getBitVector();
            switch (k)
            {
              case kind::BITVECTOR_CONCAT:
                r = r.concat(next);
                break;
              case kind::BITVECTOR_AND:
                r = r & next;
                break;
              case kind::BITVECTOR_OR:
                r = r | next;
                break;
              case kind::BITVECTOR_XOR:
                r = r ^ next;
                break;
              case kind::BITVECTOR_MULT:
                r = r * next;
                break;
              default:
                r = r + next;
                break;
            }
          }
          res = EvalValue(r);
          break;
        }
        case kind::BITVECTOR_NOT:
          res = EvalValue(~a);
          break;
        case kind::BITVECTOR_NEG:
          res = EvalValue(-a);
          break;
        case kind::BITVECTOR_UDIV:
          res = EvalValue(a.divideUnsignedTotal(b()));
          break;
        case kind::BITVECTOR_UREM:
          res = EvalValue(a.remainderUnsignedTotal(b()));
          break;
        case kind::BITVECTOR_SHL:
          res = EvalValue(a.leftShift(b()));
          break;
        case kind::BITVECTOR_ASHR:
          res = EvalValue(a.arithmeticRightShift(b()));
          break;
        case kind::BITVECTOR_ULT:
          res = EvalValue(a.unsignedLessThan(b()));
          break;
        case kind::BITVECTOR_ULE:
          res = EvalValue(a.unsignedLessThanEq(b()));
          break;
        case kind::BITVECTOR_UGT:
          res = EvalValue(b().unsignedLessThan(a));
          break;
        case kind::BITVECTOR_UGE:
          res = EvalValue(b().unsignedLessThanEq(a));
          break;
        case kind::BITVECTOR_SLT:
          res = EvalValue(a.signedLessThan(b()));
          break;
        case kind::BITVECTOR_SLE:
          res = EvalValue(a.signedLessThanEq(b()));
          break;
        case kind::BITVECTOR_SGT:
          res = EvalValue(b().signedLessThan(a));
          break;
        case kind::BITVECTOR_SGE:
          res = EvalValue(b().signedLessThanEq(a));
          break;
        case kind::BITVECTOR_EXTRACT:
        {
          const BitVectorExtract& e =
              v.getOperator().getConst<BitVectorExtract>();
          if (e.d_high < e.d_low || e.d_high >= a.getSize())
          {
            markUnevaluated(t, v, w, true);
            return true;
          }
          res = EvalValue(a.extract(e.d_high, e.d_low));
          break;
        }
        case kind::BITVECTOR_ZERO_EXTEND:
          res = EvalValue(a.zeroExtend(v.getOperator()
                                           .getConst<BitVectorZeroExtend>()
                                           .d_zeroExtendAmount));
          break;
        default:
          res = EvalValue(a.signExtend(v.getOperator()
                                           .getConst<BitVectorSignExtend>()
                                           .d_signExtendAmount));
          break;
      }
      w.values[t] = std::move(res);
      return true;
    }

    default:
      return false;
  }
  markUnevaluated(t, v, w, true);
  return true;
}

}  // namespace quzo::internal::theory
