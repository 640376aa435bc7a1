/* Type rules of the bit-vector kinds. */
#include "theory/bv/theory_bv_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "util/bitvector.h"
#include "util/rational.h"

namespace quzo::internal::theory::bv
{

namespace
{

TypeNode typeOf(TNode n)
{
  return NodeManager::getType(n);
}

bool maybeBoolean(const TypeNode& t)
{
  return t.isBoolean() || t.isFullyAbstract();
}

bool checkMaybeBitVector(const TypeNode& t, std::ostream* errOut)
{
  if (t.isMaybeKind(kind::BITVECTOR_TYPE)) return true;
  if (errOut != nullptr) *errOut << "expecting a bit-vector term";
  return false;
}

TypeNode abstractToBitVector(NodeManager* nm, const TypeNode& t)
{
  return t.isFullyAbstract() ? nm->mkAbstractType(kind::BITVECTOR_TYPE) : t;
}

TNode op(TNode n)
{
  return TNode(n.getNodeValue()->getOperator());
}

/** A computed width that does not fit 32 bits is refused. */
TypeNode widthType(NodeManager* nm, uint64_t width, std::ostream* errOut)
{
  if (width > 0xffffffffULL)
  {
    if (errOut != nullptr) *errOut << "bit-vector width too large";
    return TypeNode();
  }
  return nm->mkBitVectorType(static_cast<uint32_t>(width));
}

}  // namespace

TypeNode BitVectorConstantTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode BitVectorConstantTypeRule::computeType(NodeManager* nm, TNode n,
                                                bool check,
                                                std::ostream* errOut)
{
  uint32_t w = n.getConst<BitVector>().getSize();
  if (check && w == 0)
  {
    if (errOut != nullptr) *errOut << "constant of size 0";
    return TypeNode();
  }
  return nm->mkBitVectorType(w);
}

TypeNode BitVectorConstantSymbolicTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode BitVectorConstantSymbolicTypeRule::computeType(NodeManager* nm,
                                                        TNode n, bool check,
                                                        std::ostream* errOut)
{
  if (check)
  {
    for (TNode c : n)
    {
      TypeNode t = typeOf(c);
      if (!t.isInteger() && !t.isFullyAbstract())
      {
        if (errOut != nullptr)
        {
          *errOut << "expecting integer argument to symbolic bitvector "
                     "constant";
        }
        return TypeNode();
      }
    }
  }
  if (n.getNumChildren() == 2 && n[1].getKind() == kind::CONST_INTEGER)
  {
    const Rational& w = n[1].getConst<Rational>();
    if (w.isIntegral() && w.sgn() > 0 && w.getNumerator().fitsUnsignedInt())
    {
      return nm->mkBitVectorType(w.getNumerator().getUnsignedInt());
    }
  }
  return nm->mkAbstractType(kind::BITVECTOR_TYPE);
}

TypeNode BitVectorSameWidthTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode BitVectorSameWidthTypeRule::computeType(NodeManager* nm, TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  TypeNode t;
  for (TNode c : n)
  {
    TypeNode ct = typeOf(c);
    if (check && !checkMaybeBitVector(ct, errOut)) return TypeNode();
    if (t.isNull())
    {
      t = ct;
      continue;
    }
    t = t.leastUpperBound(ct);
    if (t.isNull())
    {
      if (errOut != nullptr) *errOut << "expecting comparable bit-vector terms";
      return TypeNode();
    }
  }
  if (t.isFullyAbstract()) return nm->mkAbstractType(kind::BITVECTOR_TYPE);
  return t;
}

TypeNode BitVectorPredicateTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode BitVectorPredicateTypeRule::computeType(NodeManager* nm, TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  if (check && n.getNumChildren() > 0)
  {
    TypeNode t0 = typeOf(n[0]);
    if (!checkMaybeBitVector(t0, errOut)) return TypeNode();
    if (n.getNumChildren() >= 2 && !t0.isComparableTo(typeOf(n[1])))
    {
      if (errOut != nullptr) *errOut << "expecting comparable bit-vector terms";
      return TypeNode();
    }
  }
  return nm->booleanType();
}

TypeNode BitVectorReductionTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->mkBitVectorType(1);
}

TypeNode BitVectorReductionTypeRule::computeType(NodeManager* nm, TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  if (check && n.getNumChildren() > 0 &&
      !checkMaybeBitVector(typeOf(n[0]), errOut))
  {
    return TypeNode();
  }
  return nm->mkBitVectorType(1);
}

TypeNode BitVectorBitComparisonTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->mkBitVectorType(1);
}

TypeNode BitVectorBitComparisonTypeRule::computeType(NodeManager* nm, TNode n,
                                                     bool check,
                                                     std::ostream* errOut)
{
  if (check && n.getNumChildren() >= 2)
  {
    TypeNode a = typeOf(n[0]);
    TypeNode b = typeOf(n[1]);
    if (!checkMaybeBitVector(a, errOut) || !checkMaybeBitVector(b, errOut))
    {
      return TypeNode();
    }
    if (!a.isComparableTo(b))
    {
      if (errOut != nullptr) *errOut << "expecting comparable bit-vector terms";
      return TypeNode();
    }
  }
  return nm->mkBitVectorType(1);
}

TypeNode BitVectorSizeTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->integerType();
}

TypeNode BitVectorSizeTypeRule::computeType(NodeManager* nm, TNode n,
                                            bool check, std::ostream* errOut)
{
  if (n.getNumChildren() == 0 ||
      !checkMaybeBitVector(NodeManager::getType(n[0], check, nullptr), errOut))
  {
    return TypeNode();
  }
  return nm->integerType();
}

TypeNode BitVectorConcatTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode BitVectorConcatTypeRule::computeType(NodeManager* nm, TNode n, bool,
                                              std::ostream* errOut)
{
  uint64_t width = 0;
  bool abstract = false;
  for (TNode c : n)
  {
    TypeNode t = typeOf(c);
    if (!checkMaybeBitVector(t, errOut)) return TypeNode();
    if (t.isAbstract())
    {
      abstract = true;
    }
    else
    {
      width += t.getBitVectorSize();
    }
  }
  if (abstract) return nm->mkAbstractType(kind::BITVECTOR_TYPE);
  return widthType(nm, width, errOut);
}

TypeNode BitVectorFromBoolsTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->mkBitVectorType(n.getNumChildren());
}

TypeNode BitVectorFromBoolsTypeRule::computeType(NodeManager* nm, TNode n, bool,
                                                 std::ostream* errOut)
{
  for (TNode c : n)
  {
    if (!maybeBoolean(typeOf(c)))
    {
      if (errOut != nullptr) *errOut << "expecting Boolean terms";
      return TypeNode();
    }
  }
  return nm->mkBitVectorType(n.getNumChildren());
}

TypeNode BitVectorIteTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode BitVectorIteTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                           std::ostream* errOut)
{
  if (n.getNumChildren() != 3)
  {
    if (errOut != nullptr) *errOut << "BITVECTOR_ITE expects three children";
    return TypeNode();
  }
  TypeNode t = typeOf(n[1]).leastUpperBound(typeOf(n[2]));
  if (check && !nm->mkBitVectorType(1).isComparableTo(typeOf(n[0])))
  {
    if (errOut != nullptr)
    {
      *errOut << "expecting condition to be comparable with bit-vector term "
                 "size 1";
    }
    return TypeNode();
  }
  if (t.isNull())
  {
    if (errOut != nullptr)
    {
      *errOut << "expecting then and else parts to have comparable types";
    }
    return TypeNode();
  }
  return t;
}

TypeNode BitVectorEagerAtomTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode BitVectorEagerAtomTypeRule::computeType(NodeManager* nm, TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  if (check && (n.getNumChildren() == 0 || !typeOf(n[0]).isBoolean()))
  {
    if (errOut != nullptr) *errOut << "expecting boolean term";
    return TypeNode();
  }
  return nm->booleanType();
}

TypeNode BitVectorAckermannizeUdivTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode BitVectorAckermannizeUdivTypeRule::computeType(NodeManager* nm,
                                                        TNode n, bool check,
                                                        std::ostream* errOut)
{
  if (n.getNumChildren() == 0) return TypeNode();
  TypeNode t = typeOf(n[0]);
  if (check && !checkMaybeBitVector(t, errOut)) return TypeNode();
  return abstractToBitVector(nm, t);
}

TypeNode BitVectorBitTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode BitVectorBitTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                           std::ostream* errOut)
{
  if (check && n.getNumChildren() > 0)
  {
    TypeNode t = typeOf(n[0]);
    if (!checkMaybeBitVector(t, errOut)) return TypeNode();
    if (t.isBitVector() &&
        op(n).getConst<BitVectorBit>().d_bitIndex >= t.getBitVectorSize())
    {
      if (errOut != nullptr)
      {
        *errOut << "extract index is larger than the bitvector size";
      }
      return TypeNode();
    }
  }
  return nm->booleanType();
}

TypeNode BitVectorExtractTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  const BitVectorExtract& e = op(n).getConst<BitVectorExtract>();
  if (e.d_high < e.d_low) return TypeNode();
  return widthType(nm, uint64_t(e.d_high) - e.d_low + 1, nullptr);
}

TypeNode BitVectorExtractTypeRule::computeType(NodeManager* nm, TNode n,
                                               bool check, std::ostream* errOut)
{
  const BitVectorExtract& e = op(n).getConst<BitVectorExtract>();
  if (e.d_high < e.d_low)
  {
    if (errOut != nullptr)
    {
      *errOut << "high extract index is smaller than the low extract index";
    }
    return TypeNode();
  }
  if (check && n.getNumChildren() > 0)
  {
    TypeNode t = typeOf(n[0]);
    if (!checkMaybeBitVector(t, errOut)) return TypeNode();
    if (t.isBitVector() && e.d_high >= t.getBitVectorSize())
    {
      if (errOut != nullptr)
      {
        *errOut << "high extract index is bigger than the size of the "
                   "bit-vector";
      }
      return TypeNode();
    }
  }
  return widthType(nm, uint64_t(e.d_high) - e.d_low + 1, errOut);
}

TypeNode BitVectorRepeatTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode BitVectorRepeatTypeRule::computeType(NodeManager* nm, TNode n, bool,
                                              std::ostream* errOut)
{
  if (n.getNumChildren() == 0) return TypeNode();
  TypeNode t = typeOf(n[0]);
  if (!checkMaybeBitVector(t, errOut)) return TypeNode();
  uint32_t count = op(n).getConst<BitVectorRepeat>().d_repeatAmount;
  if (count == 0)
  {
    if (errOut != nullptr) *errOut << "expecting number of repeats > 0";
    return TypeNode();
  }
  if (t.isAbstract()) return abstractToBitVector(nm, t);
  return widthType(nm, uint64_t(count) * t.getBitVectorSize(), errOut);
}

TypeNode BitVectorExtendTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode BitVectorExtendTypeRule::computeType(NodeManager* nm, TNode n, bool,
                                              std::ostream* errOut)
{
  if (n.getNumChildren() == 0) return TypeNode();
  TypeNode t = typeOf(n[0]);
  if (!checkMaybeBitVector(t, errOut)) return TypeNode();
  if (t.isAbstract()) return abstractToBitVector(nm, t);
  uint32_t amount =
      n.getKind() == kind::BITVECTOR_SIGN_EXTEND
          ? op(n).getConst<BitVectorSignExtend>().d_signExtendAmount
          : op(n).getConst<BitVectorZeroExtend>().d_zeroExtendAmount;
  return widthType(nm, uint64_t(t.getBitVectorSize()) + amount, errOut);
}

}  // namespace quzo::internal::theory::bv
