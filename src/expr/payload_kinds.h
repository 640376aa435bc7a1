/*
 * The map from a constant payload class to the one kind it makes, generated
 * from the kind table. Classes that serve several kinds (Rational, ProjectOp)
 * map to UNDEFINED_KIND: their constants are made with an explicit kind.
 *
 * Only declarations of the payload classes are needed here; their
 * definitions live with the numbers (util/) and the node kernel (expr/).
 */
#ifndef QUZO__EXPR__PAYLOAD_KINDS_H
#define QUZO__EXPR__PAYLOAD_KINDS_H

#include <cstdint>
#include <type_traits>

#include "expr/kind.h"

namespace quzo::internal
{

class UninterpretedSortValue;
class AbstractType;
class GenericOp;
class SortToTerm;
class CardinalityConstraint;
class CombinedCardinalityConstraint;
class FunctionArrayConst;
struct IntToBitVector;
struct Divisible;
class Rational;
class RealAlgebraicNumber;
struct IndexedRootPredicate;
struct IntAnd;
struct BitVectorSize;
class BitVector;
struct BitVectorBit;
struct BitVectorExtract;
struct BitVectorRepeat;
struct BitVectorRotateLeft;
struct BitVectorRotateRight;
struct BitVectorSignExtend;
struct BitVectorZeroExtend;
struct FiniteFieldSize;
class FiniteFieldValue;
class FloatingPoint;
enum class RoundingMode : uint32_t;
class FloatingPointSize;
struct FloatingPointToFPIEEEBitVector;
struct FloatingPointToFPFloatingPoint;
struct FloatingPointToFPReal;
struct FloatingPointToFPSignedBitVector;
struct FloatingPointToFPUnsignedBitVector;
struct FloatingPointToUBV;
struct FloatingPointToUBVTotal;
struct FloatingPointToSBV;
struct FloatingPointToSBVTotal;
class ArrayStoreAll;
class AscriptionType;
class ProjectOp;
class CodatatypeBoundVariable;
class EmptySet;
class EmptyBag;
class String;
class Sequence;
struct RegExpRepeat;
struct RegExpLoop;

namespace kind::metakind
{

/** The single kind whose payload class is T, or UNDEFINED_KIND. */
template <class T>
constexpr Kind constantKindOf()
{
  Kind result = UNDEFINED_KIND;
  int count = 0;
#define QUZO_KIND(NAME, THEORY, MK, MIN, MAX, APPLIES, PAYLOAD, ...) \
  if constexpr (std::is_same_v<T, PAYLOAD>)                          \
  {                                                                  \
    result = kind::NAME;                                             \
    ++count;                                                         \
  }
#include "expr/kinds.def"
  return count == 1 ? result : UNDEFINED_KIND;
}

}  // namespace kind::metakind

}  // namespace quzo::internal

#endif
