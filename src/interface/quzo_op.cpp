/*
 * Op: the operator handle, its kind, its indices and its text.
 */
#include "interface/quzo_term.h"

#include <ostream>

#include "expr/node_manager.h"
#include "expr/payload_classes.h"
#include "interface/check.h"
#include "interface/kind_tables.h"

namespace quzo
{

using internal::Node;
namespace ikind = internal::kind;

namespace
{

/** The target format of a conversion-to-floating-point operator constant. */
const internal::FloatingPointSize& fpSizeOf(const Node& n)
{
  switch (n.getKind())
  {
    case ikind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV_OP:
      return n.getConst<internal::FloatingPointToFPIEEEBitVector>().d_fpSize;
    case ikind::FLOATINGPOINT_TO_FP_FROM_FP_OP:
      return n.getConst<internal::FloatingPointToFPFloatingPoint>().d_fpSize;
    case ikind::FLOATINGPOINT_TO_FP_FROM_REAL_OP:
      return n.getConst<internal::FloatingPointToFPReal>().d_fpSize;
    case ikind::FLOATINGPOINT_TO_FP_FROM_SBV_OP:
      return n.getConst<internal::FloatingPointToFPSignedBitVector>().d_fpSize;
    default:
      return n.getConst<internal::FloatingPointToFPUnsignedBitVector>()
          .d_fpSize;
  }
}

}  // namespace

Op::Op() : Op(nullptr, Kind::NULL_TERM) {}

Op::Op(TermManager* tm, Kind k)
    : d_tm(tm), d_kind(k), d_node(std::make_shared<Node>())
{
}

Op::Op(TermManager* tm, Kind k, const Node& n)
    : d_tm(tm), d_kind(k), d_node(std::make_shared<Node>(n))
{
}

Op::~Op() { d_node.reset(); }

bool Op::operator==(const Op& t) const
{
  if (d_node->isNull() && t.d_node->isNull()) return d_kind == t.d_kind;
  if (d_node->isNull() || t.d_node->isNull()) return false;
  return d_kind == t.d_kind && *d_node == *t.d_node;
}

bool Op::operator!=(const Op& t) const { return !(*this == t); }

Kind Op::getKind() const
{
  QUZO_API_CHECK(d_kind != Kind::NULL_TERM) << "expected a non-null Kind";
  return d_kind;
}

bool Op::isNullHelper() const
{
  return d_node->isNull() && d_kind == Kind::NULL_TERM;
}

bool Op::isIndexedHelper() const { return !d_node->isNull(); }

bool Op::isNull() const { return isNullHelper(); }

bool Op::isIndexed() const { return isIndexedHelper(); }

const Node& Op::getNode() const { return *d_node; }

size_t Op::getNumIndicesHelper() const
{
  if (!isIndexedHelper()) return 0;
  /* The kind of the operator constant decides, not the stored kind. */
  Kind k = internal::toInterfaceKind(d_node->getKind());
  int32_t n = internal::numIndicesOfKind(k);
  if (n == -1)
  {
    return d_node->getConst<internal::ProjectOp>().getIndices().size();
  }
  QUZO_API_CHECK(n > 0) << "Unhandled kind " << k;
  return static_cast<size_t>(n);
}

size_t Op::getNumIndices() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "operator");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "size_t quzo::Op::getNumIndices() const");
  return getNumIndicesHelper();
  QUZO_API_TRY_CATCH_END;
}

Term Op::operator[](size_t i) const { return getIndexHelper(i); }

Term Op::getIndexHelper(size_t i) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "operator");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "quzo::Term quzo::Op::getIndexHelper(size_t)");
  QUZO_API_CHECK(!d_node->isNull())
      << "expected a non-null internal expression. This Op is not indexed.";
  QUZO_API_CHECK(i < getNumIndicesHelper()) << "index out of bound";
  const Node& n = *d_node;
  internal::Integer value;
  switch (internal::toInterfaceKind(n.getKind()))
  {
    case Kind::IAND: value = n.getConst<internal::IntAnd>().d_size; break;
    case Kind::DIVISIBLE:
      value = n.getConst<internal::Divisible>().d_divisor;
      break;
    case Kind::BITVECTOR_EXTRACT:
    {
      const auto& e = n.getConst<internal::BitVectorExtract>();
      value = i == 0 ? e.d_high : e.d_low;
      break;
    }
    case Kind::BITVECTOR_REPEAT:
      value = uint32_t(n.getConst<internal::BitVectorRepeat>());
      break;
    case Kind::BITVECTOR_ZERO_EXTEND:
      value = uint32_t(n.getConst<internal::BitVectorZeroExtend>());
      break;
    case Kind::BITVECTOR_SIGN_EXTEND:
      value = uint32_t(n.getConst<internal::BitVectorSignExtend>());
      break;
    case Kind::BITVECTOR_ROTATE_LEFT:
      value = uint32_t(n.getConst<internal::BitVectorRotateLeft>());
      break;
    case Kind::BITVECTOR_ROTATE_RIGHT:
      value = uint32_t(n.getConst<internal::BitVectorRotateRight>());
      break;
    case Kind::INT_TO_BITVECTOR:
      value = uint32_t(n.getConst<internal::IntToBitVector>());
      break;
    case Kind::BITVECTOR_BIT:
      value = uint32_t(n.getConst<internal::BitVectorBit>());
      break;
    case Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV:
    case Kind::FLOATINGPOINT_TO_FP_FROM_FP:
    case Kind::FLOATINGPOINT_TO_FP_FROM_REAL:
    case Kind::FLOATINGPOINT_TO_FP_FROM_SBV:
    case Kind::FLOATINGPOINT_TO_FP_FROM_UBV:
    {
      const internal::FloatingPointSize& size = fpSizeOf(n);
      value = i == 0 ? size.exponentWidth() : size.significandWidth();
      break;
    }
    case Kind::FLOATINGPOINT_TO_UBV:
      value = uint32_t(n.getConst<internal::FloatingPointToUBV>());
      break;
    case Kind::FLOATINGPOINT_TO_SBV:
      value = uint32_t(n.getConst<internal::FloatingPointToSBV>());
      break;
    case Kind::TUPLE_PROJECT:
    case Kind::RELATION_TABLE_JOIN:
    case Kind::RELATION_GROUP:
    case Kind::RELATION_AGGREGATE:
    case Kind::RELATION_PROJECT:
    case Kind::TABLE_PROJECT:
    case Kind::TABLE_AGGREGATE:
    case Kind::TABLE_JOIN:
    case Kind::TABLE_GROUP:
      value = n.getConst<internal::ProjectOp>().getIndices()[i];
      break;
    case Kind::REGEXP_REPEAT:
      value = n.getConst<internal::RegExpRepeat>().d_repeatAmount;
      break;
    case Kind::REGEXP_LOOP:
    {
      const auto& l = n.getConst<internal::RegExpLoop>();
      value = i == 0 ? l.d_loopMinOcc : l.d_loopMaxOcc;
      break;
    }
    default:
      QUZO_API_CHECK(false) << "Unhandled kind "
                            << internal::toInterfaceKind(n.getKind());
  }
  Node c = n.getNodeManager()->mkConstInt(internal::Rational(value));
  c.getType(true);
  return Term(d_tm, c);
  QUZO_API_TRY_CATCH_END;
}

std::string Op::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "operator");
  return d_node->isNull() ? std::to_string(d_kind) : d_node->toString();
  QUZO_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const Op& op)
{
  return out << op.toString();
}

}  // namespace quzo

size_t std::hash<quzo::Op>::operator()(const quzo::Op& op) const
{
  if (op.isIndexedHelper()) return static_cast<size_t>(op.getNode().getId());
  return static_cast<size_t>(static_cast<int64_t>(op.d_kind));
}
