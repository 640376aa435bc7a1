/*
 * The operations of generic operators: converting between the concrete
 * operators of the indexed kinds and lists of index terms, and turning a
 * symbolic indexed application into the concrete one.
 */
#include <sstream>

#include "expr/dtype.h"
#include "expr/generic_op.h"
#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "support/check.h"
#include "support/exception.h"
#include "theory/evaluator.h"
#include "util/bitvector.h"
#include "util/divisible.h"
#include "util/floatingpoint.h"
#include "util/iand.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/regexp.h"

namespace quzo::internal
{

namespace
{

/** How an operator's payload holds its indices (see generic_op.def). */
enum class IndexForm
{
  ONE,
  TWO,
  FP_SIZE,
  INTEGER,
  LIST,
  TERM
};

struct GenericOpInfo
{
  Kind d_kind;
  Kind d_opKind;
  IndexForm d_form;
};

constexpr GenericOpInfo kGenericOps[] = {
#define QUZO_GENERIC_OP(K, OP, FORM) {kind::K, kind::OP, IndexForm::FORM},
#include "theory/builtin/generic_op.def"
#undef QUZO_GENERIC_OP
};
static_assert(std::size(kGenericOps) == 30, "the indexed kinds changed");

/** The row of k, or null when k takes no indices. */
const GenericOpInfo* infoOf(Kind k)
{
  for (const GenericOpInfo& i : kGenericOps)
  {
    if (i.d_kind == k) return &i;
  }
  return nullptr;
}

/** The index of an operator whose payload holds one number. */
uint32_t readOne(TNode op)
{
  switch (op.getKind())
  {
    case kind::INT_TO_BITVECTOR_OP:
      return op.getConst<IntToBitVector>();
    case kind::IAND_OP:
      return op.getConst<IntAnd>();
    case kind::BITVECTOR_BIT_OP:
      return op.getConst<BitVectorBit>();
    case kind::BITVECTOR_REPEAT_OP:
      return op.getConst<BitVectorRepeat>();
    case kind::BITVECTOR_ROTATE_LEFT_OP:
      return op.getConst<BitVectorRotateLeft>();
    case kind::BITVECTOR_ROTATE_RIGHT_OP:
      return op.getConst<BitVectorRotateRight>();
    case kind::BITVECTOR_SIGN_EXTEND_OP:
      return op.getConst<BitVectorSignExtend>();
    case kind::BITVECTOR_ZERO_EXTEND_OP:
      return op.getConst<BitVectorZeroExtend>();
    case kind::FLOATINGPOINT_TO_UBV_OP:
      return op.getConst<FloatingPointToUBV>();
    case kind::FLOATINGPOINT_TO_UBV_TOTAL_OP:
      return op.getConst<FloatingPointToUBVTotal>();
    case kind::FLOATINGPOINT_TO_SBV_OP:
      return op.getConst<FloatingPointToSBV>();
    case kind::FLOATINGPOINT_TO_SBV_TOTAL_OP:
      return op.getConst<FloatingPointToSBVTotal>();
    default:
      Unhandled() << "GenericOp: no single index in " << op.getKind();
  }
}

/** The operator of kind opKind whose payload holds the number i. */
Node mkOne(NodeManager* nm, Kind opKind, uint32_t i)
{
  switch (opKind)
  {
    case kind::INT_TO_BITVECTOR_OP:
      return nm->mkConst(IntToBitVector(i));
    case kind::IAND_OP:
      return nm->mkConst(IntAnd(i));
    case kind::BITVECTOR_BIT_OP:
      return nm->mkConst(BitVectorBit(i));
    case kind::BITVECTOR_REPEAT_OP:
      return nm->mkConst(BitVectorRepeat(i));
    case kind::BITVECTOR_ROTATE_LEFT_OP:
      return nm->mkConst(BitVectorRotateLeft(i));
    case kind::BITVECTOR_ROTATE_RIGHT_OP:
      return nm->mkConst(BitVectorRotateRight(i));
    case kind::BITVECTOR_SIGN_EXTEND_OP:
      return nm->mkConst(BitVectorSignExtend(i));
    case kind::BITVECTOR_ZERO_EXTEND_OP:
      return nm->mkConst(BitVectorZeroExtend(i));
    case kind::FLOATINGPOINT_TO_UBV_OP:
      return nm->mkConst(FloatingPointToUBV(i));
    case kind::FLOATINGPOINT_TO_UBV_TOTAL_OP:
      return nm->mkConst(FloatingPointToUBVTotal(i));
    case kind::FLOATINGPOINT_TO_SBV_OP:
      return nm->mkConst(FloatingPointToSBV(i));
    case kind::FLOATINGPOINT_TO_SBV_TOTAL_OP:
      return nm->mkConst(FloatingPointToSBVTotal(i));
    default:
      Unhandled() << "GenericOp: no single index in " << opKind;
  }
}

/** The format of a conversion to floating point. */
const FloatingPointSize& readFpSize(TNode op)
{
  switch (op.getKind())
  {
    case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV_OP:
      return op.getConst<FloatingPointToFPIEEEBitVector>().d_fpSize;
    case kind::FLOATINGPOINT_TO_FP_FROM_FP_OP:
      return op.getConst<FloatingPointToFPFloatingPoint>().d_fpSize;
    case kind::FLOATINGPOINT_TO_FP_FROM_REAL_OP:
      return op.getConst<FloatingPointToFPReal>().d_fpSize;
    case kind::FLOATINGPOINT_TO_FP_FROM_SBV_OP:
      return op.getConst<FloatingPointToFPSignedBitVector>().d_fpSize;
    case kind::FLOATINGPOINT_TO_FP_FROM_UBV_OP:
      return op.getConst<FloatingPointToFPUnsignedBitVector>().d_fpSize;
    default:
      Unhandled() << "GenericOp: no format in " << op.getKind();
  }
}

Node mkFpSize(NodeManager* nm, Kind opKind, const FloatingPointSize& fs)
{
  switch (opKind)
  {
    case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV_OP:
      return nm->mkConst(FloatingPointToFPIEEEBitVector(fs));
    case kind::FLOATINGPOINT_TO_FP_FROM_FP_OP:
      return nm->mkConst(FloatingPointToFPFloatingPoint(fs));
    case kind::FLOATINGPOINT_TO_FP_FROM_REAL_OP:
      return nm->mkConst(FloatingPointToFPReal(fs));
    case kind::FLOATINGPOINT_TO_FP_FROM_SBV_OP:
      return nm->mkConst(FloatingPointToFPSignedBitVector(fs));
    case kind::FLOATINGPOINT_TO_FP_FROM_UBV_OP:
      return nm->mkConst(FloatingPointToFPUnsignedBitVector(fs));
    default:
      Unhandled() << "GenericOp: no format in " << opKind;
  }
}

}  // namespace

bool GenericOp::takesIndices(Kind k)
{
  return infoOf(k) != nullptr;
}

bool GenericOp::takesNumeralIndices(Kind k)
{
  const GenericOpInfo* i = infoOf(k);
  return i != nullptr && i->d_form != IndexForm::TERM;
}

std::vector<Node> GenericOp::getIndicesForOperator(Kind k, Node op)
{
  const GenericOpInfo* info = infoOf(k);
  if (info == nullptr)
  {
    Unhandled() << "GenericOp::getOperatorIndices: unhandled kind " << k;
  }
  NodeManager* nm = NodeManager::currentNodeManager();
  auto num = [nm](uint32_t i) { return nm->mkConstInt(Rational(i)); };
  switch (info->d_form)
  {
    case IndexForm::ONE:
      return {num(readOne(op))};
    case IndexForm::TWO:
    {
      if (op.getKind() == kind::BITVECTOR_EXTRACT_OP)
      {
        const BitVectorExtract& e = op.getConst<BitVectorExtract>();
        return {num(e.d_high), num(e.d_low)};
      }
      const RegExpLoop& l = op.getConst<RegExpLoop>();
      return {num(l.d_loopMinOcc), num(l.d_loopMaxOcc)};
    }
    case IndexForm::FP_SIZE:
    {
      const FloatingPointSize& fs = readFpSize(op);
      return {num(fs.exponentWidth()), num(fs.significandWidth())};
    }
    case IndexForm::INTEGER:
      return {nm->mkConstInt(Rational(op.getConst<Divisible>().d_divisor))};
    case IndexForm::LIST:
    {
      std::vector<Node> res;
      for (uint32_t i : op.getConst<ProjectOp>().getIndices())
      {
        res.push_back(num(i));
      }
      return res;
    }
    case IndexForm::TERM:
    {
      // The tester of a constructor is indexed by the constructor, the
      // updater of a selector by the selector.
      const DType& dt = DType::datatypeOf(op);
      size_t i = DType::getOperatorIndex(op);
      if (k == kind::APPLY_TESTER)
      {
        return {dt[i].getConstructor()};
      }
      return {dt[DType::getOwnerConstructorIndex(op)][i].getSelector()};
    }
  }
  Unreachable();
}

bool GenericOp::readNumeralIndices(const std::vector<Node>& indices,
                                   std::vector<uint32_t>& out)
{
  theory::Evaluator ev(nullptr, 196608);
  for (const Node& idx : indices)
  {
    Node v = idx;
    if (v.getKind() != kind::CONST_INTEGER)
    {
      v = ev.eval(v, {}, {});
      if (v.isNull() || v.getKind() != kind::CONST_INTEGER)
      {
        return false;
      }
    }
    const Rational& r = v.getConst<Rational>();
    if (!r.isIntegral() || !r.getNumerator().fitsUnsignedInt())
    {
      return false;
    }
    out.push_back(r.getNumerator().getUnsignedInt());
  }
  return true;
}

Node GenericOp::getOperatorForIndices(NodeManager* nm, Kind k,
                                      const std::vector<Node>& indices)
{
  const GenericOpInfo* info = infoOf(k);
  if (info == nullptr)
  {
    Unhandled() << "GenericOp::getOperatorForIndices: unhandled kind" << k;
  }
  if (info->d_form == IndexForm::TERM)
  {
    // The index must be a constructor (for a tester) or a selector (for an
    // updater) of a datatype.
    if (indices.empty())
    {
      return Node::null();
    }
    const Node& t = indices[0];
    TypeNode tt = t.getType();
    if (k == kind::APPLY_TESTER ? !tt.isDatatypeConstructor()
                                : !tt.isDatatypeSelector())
    {
      return Node::null();
    }
    const DType& dt = DType::datatypeOf(t);
    size_t i = DType::getOperatorIndex(t);
    if (k == kind::APPLY_TESTER)
    {
      return dt[i].getTester();
    }
    return dt[DType::getOwnerConstructorIndex(t)][i].getUpdater();
  }
  std::vector<uint32_t> nums;
  if (!readNumeralIndices(indices, nums))
  {
    return Node::null();
  }
  // Numbers beyond those that the kind uses are ignored; too few give no
  // operator.
  switch (info->d_form)
  {
    case IndexForm::ONE:
      if (nums.empty()) return Node::null();
      return mkOne(nm, info->d_opKind, nums[0]);
    case IndexForm::INTEGER:
      if (nums.empty()) return Node::null();
      return nm->mkConst(Divisible(Integer(nums[0])));
    case IndexForm::TWO:
      if (nums.size() < 2) return Node::null();
      if (k == kind::BITVECTOR_EXTRACT)
      {
        return nm->mkConst(BitVectorExtract(nums[0], nums[1]));
      }
      return nm->mkConst(RegExpLoop(nums[0], nums[1]));
    case IndexForm::FP_SIZE:
      if (nums.size() < 2) return Node::null();
      return mkFpSize(nm, info->d_opKind, FloatingPointSize(nums[0], nums[1]));
    case IndexForm::LIST:
      return nm->mkConst(info->d_opKind, ProjectOp(nums));
    case IndexForm::TERM:
      break;
  }
  Unreachable();
}

Node GenericOp::toConcreteApplication(const Node& app)
{
  Kind k = app.getOperator().getConst<GenericOp>().getKind();
  // A generic operator of a kind without indices stands for nothing: the
  // application stays symbolic (and gets the fully abstract type).
  if (!takesIndices(k))
  {
    return app;
  }
  uint32_t m = kind::metakind::getMinArity(k);
  uint32_t n = app.getNumChildren();
  if (n < m)
  {
    return app;
  }
  std::vector<Node> indices(app.begin(), app.begin() + (n - m));
  std::vector<Node> args(app.begin() + (n - m), app.end());
  NodeManager* nm = NodeManager::currentNodeManager();
  Node opc = getOperatorForIndices(nm, k, indices);
  if (opc.isNull())
  {
    return app;
  }
  Node ret = nm->mkNode(opc, args);
  std::stringstream err;
  if (NodeManager::getType(ret, true, &err).isNull())
  {
    return app;
  }
  return ret;
}

}  // namespace quzo::internal
