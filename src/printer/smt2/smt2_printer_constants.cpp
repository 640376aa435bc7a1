/*
 * The SMT-LIB printer's constants: the values of every theory, the type
 * constants and sized types, and the payloads of indexed operators.
 */
#include <ostream>

#include "expr/abstract_type.h"
#include "expr/array_store_all.h"
#include "expr/cardinality_constraint.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/generic_op.h"
#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/sequence.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"
#include "printer/smt2/smt2_printer.h"
#include "support/check.h"
#include "theory/strings/theory_strings_utils.h"
#include "theory/uf/function_const.h"
#include "util/bitvector.h"
#include "util/divisible.h"
#include "util/finite_field_value.h"
#include "util/floatingpoint.h"
#include "util/floatingpoint_size.h"
#include "util/indexed_root_predicate.h"
#include "util/rational.h"
#include "util/regexp.h"
#include "util/roundingmode.h"
#include "util/string.h"

namespace quzo::internal::printer::smt2
{

namespace
{

/** A bit-vector value: "(_ bvN W)" when indexed, else "#b" and its bits. */
void writeBitVector(std::ostream& out, const BitVector& bv, bool indexed)
{
  if (indexed)
  {
    out << "(_ bv" << bv.getValue().toString(10) << " " << bv.getSize()
        << ")";
  }
  else
  {
    out << "#b" << bv.toString(2);
  }
}

/** The SMT-LIB constant of a rounding mode; any other value is fatal. */
const char* roundingModeName(RoundingMode rm)
{
  switch (rm)
  {
#define QUZO_ROUNDING_MODE(name, value, smt) \
  case RoundingMode::name:                   \
    return smt;
#include "util/roundingmode.def"
#undef QUZO_ROUNDING_MODE
  }
  /* The value itself: printing an invalid mode by name would end the
   * process before this message is written. */
  Unreachable() << "Invalid value of rounding mode constant ("
                << static_cast<uint32_t>(rm) << ")";
}

}  // namespace

void Smt2Printer::toStreamRational(std::ostream& out,
                                   const Rational& r,
                                   bool isReal)
{
  bool neg = r.sgn() < 0;
  bool token = options::ioutils::getPrintArithLitToken(out);
  Integer num = r.getNumerator().abs();
  std::string numText = num.toString(10);
  if (r.isIntegral())
  {
    if (token)
    {
      out << (neg ? "-" : "") << numText << (isReal ? "/1" : "");
    }
    else if (neg)
    {
      out << "(- " << numText << (isReal ? ".0" : "") << ")";
    }
    else
    {
      out << numText << (isReal ? ".0" : "");
    }
    return;
  }
  std::string denText = r.getDenominator().toString(10);
  if (token)
  {
    out << (neg ? "-" : "") << numText << "/" << denText;
  }
  else if (neg)
  {
    out << "(/ (- " << numText << ") " << denText << ")";
  }
  else
  {
    out << "(/ " << numText << " " << denText << ")";
  }
}

void Smt2Printer::toStreamConstant(std::ostream& out,
                                   TNode n,
                                   const LetBinding* lbind,
                                   int64_t toDepth) const
{
  bool indexedBv = options::ioutils::getBvPrintConstsAsIndexedSymbols(out);
  Kind k = n.getKind();
  switch (k)
  {
    case kind::CONST_BOOLEAN:
      out << (n.getConst<bool>() ? "true" : "false");
      return;
    case kind::CONST_RATIONAL:
    case kind::CONST_INTEGER:
      toStreamRational(out, n.getConst<Rational>(), k == kind::CONST_RATIONAL);
      return;
    case kind::CONST_BITVECTOR:
      writeBitVector(out, n.getConst<BitVector>(), indexedBv);
      return;
    case kind::CONST_FLOATINGPOINT:
      out << n.getConst<FloatingPoint>().toString(indexedBv);
      return;
    case kind::CONST_ROUNDINGMODE:
      out << roundingModeName(n.getConst<RoundingMode>());
      return;
    case kind::CONST_FINITE_FIELD:
    {
      const FiniteFieldValue& v = n.getConst<FiniteFieldValue>();
      out << "#f" << v.getValue().toString(10) << "m"
          << v.getFieldSize().toString(10);
      return;
    }
    case kind::CONST_STRING:
    {
      out << '"';
      for (char c : n.getConst<String>().toString(false))
      {
        out << c;
        if (c == '"')
        {
          out << c;
        }
      }
      out << '"';
      return;
    }
    case kind::CONST_SEQUENCE:
      if (n.getConst<Sequence>().empty())
      {
        out << "(as seq.empty ";
        toStreamType(out, n.getType());
        out << ")";
        return;
      }
      toStream(out,
               theory::strings::utils::mkConcatOfSequenceUnits(n),
               lbind,
               toDepth,
               true);
      return;
    case kind::UNINTERPRETED_SORT_VALUE:
      out << "(as " << n.getConst<UninterpretedSortValue>() << " ";
      toStreamType(out, n.getType());
      out << ")";
      return;
    case kind::STORE_ALL:
    {
      const ArrayStoreAll& sa = n.getConst<ArrayStoreAll>();
      out << "((as const ";
      toStreamType(out, sa.getType());
      out << ") ";
      int64_t d = toDepth < 0 ? toDepth : toDepth - 1;
      toStream(out, sa.getValue(), lbind, d, true);
      out << ")";
      return;
    }
    case kind::SET_EMPTY:
      out << "(as set.empty ";
      toStreamType(out, n.getConst<EmptySet>().getType());
      out << ")";
      return;
    case kind::BAG_EMPTY:
      out << "(as bag.empty ";
      toStreamType(out, n.getConst<EmptyBag>().getType());
      out << ")";
      return;
    case kind::FUNCTION_ARRAY_CONST:
      toStream(out,
               theory::uf::FunctionConst::toLambda(n),
               lbind,
               toDepth,
               true);
      return;
    case kind::TYPE_CONSTANT:
      switch (n.getConst<TypeConstant>())
      {
        case BOOLEAN_TYPE: out << "Bool"; return;
        case REAL_TYPE: out << "Real"; return;
        case INTEGER_TYPE: out << "Int"; return;
        case ROUNDINGMODE_TYPE: out << "RoundingMode"; return;
        case STRING_TYPE: out << "String"; return;
        case REGEXP_TYPE: out << "RegLan"; return;
        default: out << n.getConst<TypeConstant>(); return;
      }
    case kind::BITVECTOR_TYPE:
      out << "(_ BitVec " << n.getConst<BitVectorSize>().d_size << ")";
      return;
    case kind::FLOATINGPOINT_TYPE:
    {
      const FloatingPointSize& fs = n.getConst<FloatingPointSize>();
      out << "(_ FloatingPoint " << fs.exponentWidth() << " "
          << fs.significandWidth() << ")";
      return;
    }
    case kind::FINITE_FIELD_TYPE:
      out << "(_ FiniteField "
          << n.getConst<FiniteFieldSize>().d_size.toString(10) << ")";
      return;
    case kind::ABSTRACT_TYPE:
    {
      Kind ak = n.getConst<AbstractType>().getKind();
      out << "?";
      if (ak != kind::ABSTRACT_TYPE)
      {
        out << smtKindString(ak);
      }
      return;
    }
    case kind::BUILTIN:
      out << smtKindString(n.getConst<Kind>());
      return;
    case kind::APPLY_INDEXED_SYMBOLIC_OP:
      out << smtKindString(n.getConst<GenericOp>().getKind());
      return;
    case kind::BITVECTOR_EXTRACT_OP:
    {
      const BitVectorExtract& e = n.getConst<BitVectorExtract>();
      out << "(_ extract " << e.d_high << " " << e.d_low << ")";
      return;
    }
    case kind::BITVECTOR_REPEAT_OP:
      out << "(_ repeat " << n.getConst<BitVectorRepeat>().d_repeatAmount
          << ")";
      return;
    case kind::BITVECTOR_ROTATE_LEFT_OP:
      out << "(_ rotate_left "
          << n.getConst<BitVectorRotateLeft>().d_rotateLeftAmount << ")";
      return;
    case kind::BITVECTOR_ROTATE_RIGHT_OP:
      out << "(_ rotate_right "
          << n.getConst<BitVectorRotateRight>().d_rotateRightAmount << ")";
      return;
    case kind::BITVECTOR_SIGN_EXTEND_OP:
      out << "(_ sign_extend "
          << n.getConst<BitVectorSignExtend>().d_signExtendAmount << ")";
      return;
    case kind::BITVECTOR_ZERO_EXTEND_OP:
      out << "(_ zero_extend "
          << n.getConst<BitVectorZeroExtend>().d_zeroExtendAmount << ")";
      return;
    case kind::INT_TO_BITVECTOR_OP:
      out << "(_ int2bv " << n.getConst<IntToBitVector>().d_size << ")";
      return;
    case kind::DIVISIBLE_OP:
      out << "(_ divisible " << n.getConst<Divisible>().d_divisor.toString(10)
          << ")";
      return;
    case kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV_OP:
    case kind::FLOATINGPOINT_TO_FP_FROM_FP_OP:
    case kind::FLOATINGPOINT_TO_FP_FROM_REAL_OP:
    case kind::FLOATINGPOINT_TO_FP_FROM_SBV_OP:
    case kind::FLOATINGPOINT_TO_FP_FROM_UBV_OP:
    {
      const FloatingPointSize& fs =
          k == kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV_OP
              ? n.getConst<FloatingPointToFPIEEEBitVector>().d_fpSize
          : k == kind::FLOATINGPOINT_TO_FP_FROM_FP_OP
              ? n.getConst<FloatingPointToFPFloatingPoint>().d_fpSize
          : k == kind::FLOATINGPOINT_TO_FP_FROM_REAL_OP
              ? n.getConst<FloatingPointToFPReal>().d_fpSize
          : k == kind::FLOATINGPOINT_TO_FP_FROM_SBV_OP
              ? n.getConst<FloatingPointToFPSignedBitVector>().d_fpSize
              : n.getConst<FloatingPointToFPUnsignedBitVector>().d_fpSize;
      out << (k == kind::FLOATINGPOINT_TO_FP_FROM_UBV_OP ? "(_ to_fp_unsigned "
                                                         : "(_ to_fp ")
          << fs.exponentWidth() << " " << fs.significandWidth() << ")";
      return;
    }
    case kind::FLOATINGPOINT_TO_UBV_OP:
      out << "(_ fp.to_ubv " << n.getConst<FloatingPointToUBV>().d_bvSize
          << ")";
      return;
    case kind::FLOATINGPOINT_TO_UBV_TOTAL_OP:
      out << "(_ fp.to_ubv_total "
          << n.getConst<FloatingPointToUBVTotal>().d_bvSize << ")";
      return;
    case kind::FLOATINGPOINT_TO_SBV_OP:
      out << "(_ fp.to_sbv " << n.getConst<FloatingPointToSBV>().d_bvSize
          << ")";
      return;
    case kind::FLOATINGPOINT_TO_SBV_TOTAL_OP:
      out << "(_ fp.to_sbv_total "
          << n.getConst<FloatingPointToSBVTotal>().d_bvSize << ")";
      return;
    case kind::REGEXP_REPEAT_OP:
      out << "(_ re.^ " << n.getConst<RegExpRepeat>().d_repeatAmount << ")";
      return;
    case kind::REGEXP_LOOP_OP:
    {
      const RegExpLoop& l = n.getConst<RegExpLoop>();
      out << "(_ re.loop " << l.d_loopMinOcc << " " << l.d_loopMaxOcc << ")";
      return;
    }
    case kind::CARDINALITY_CONSTRAINT_OP:
    {
      const CardinalityConstraint& cc = n.getConst<CardinalityConstraint>();
      out << "(_ fmf.card ";
      toStreamType(out, cc.getType());
      out << " " << cc.getUpperBound().toString(10) << ")";
      return;
    }
    case kind::COMBINED_CARDINALITY_CONSTRAINT_OP:
      out << "(_ fmf.combined_card "
          << n.getConst<CombinedCardinalityConstraint>()
                 .getUpperBound()
                 .toString(10)
          << ")";
      return;
    case kind::INDEXED_ROOT_PREDICATE_OP:
      out << "(_ root_predicate " << n.getConst<IndexedRootPredicate>().d_index
          << ")";
      return;
    case kind::TUPLE_PROJECT_OP:
    case kind::RELATION_GROUP_OP:
    case kind::RELATION_AGGREGATE_OP:
    case kind::RELATION_PROJECT_OP:
    case kind::RELATION_TABLE_JOIN_OP:
    case kind::TABLE_PROJECT_OP:
    case kind::TABLE_AGGREGATE_OP:
    case kind::TABLE_JOIN_OP:
    case kind::TABLE_GROUP_OP:
    {
      const std::vector<uint32_t>& indices =
          n.getConst<ProjectOp>().getIndices();
      std::string name = smtKindString(kind::metakind::operatorKindOf(k));
      if (indices.empty())
      {
        out << name;
        return;
      }
      out << "(_ " << name;
      for (uint32_t i : indices)
      {
        out << " " << i;
      }
      out << ")";
      return;
    }
    default:
      break;
  }
  kind::metakind::nodeValueConstantToStream(out, n.getNodeValue());
}

}  // namespace quzo::internal::printer::smt2
