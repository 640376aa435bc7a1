/* The SMT-LIB printer of terms, types and constants. */
#include "printer/smt2/smt2_printer.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "expr/array_store_all.h"
#include "expr/dtype.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "support/exception.h"
#include "support/quoting.h"
#include "util/bitvector.h"
#include "util/divisible.h"
#include "util/iand.h"
#include "util/rational.h"
#include "util/regexp.h"
#include "util/roundingmode.h"
#include "util/string.h"

namespace quzo::internal::printer::smt2
{

namespace
{

constexpr const char* s_smtNames[] = {
    nullptr,
#define QUZO_KIND(NAME, TH, MK, MIN, MAX, AP, PAYLOAD, SMT, ...) SMT,
#include "expr/kinds.def"
};

/** Writes a rational as an SMT-LIB term of its kind's sort. */
void printRational(std::ostream& out, const Rational& r, bool isInt)
{
  bool neg = r.sgn() < 0;
  Rational a = neg ? -r : r;
  if (neg) out << "(- ";
  if (a.isIntegral())
  {
    out << a.getNumerator().toString(10);
    if (!isInt) out << ".0";
  }
  else
  {
    out << "(/ " << a.getNumerator().toString(10) << " "
        << a.getDenominator().toString(10) << ")";
  }
  if (neg) out << ")";
}

/** Writes a leaf; false when n is an application. */
bool printLeaf(std::ostream& out, TNode n)
{
  if (n.isNull())
  {
    out << "null";
    return true;
  }
  Kind k = n.getKind();
  switch (n.getMetaKind())
  {
    case kind::metakind::VARIABLE:
      if (k == kind::DATATYPE_TYPE &&
          NodeManager::hasAttribute(n, expr::DatatypeIndexAttr()))
      {
        out << quoteSymbol(n.getNodeManager()->getDTypeFor(n).getName());
      }
      else if (n.hasName())
      {
        out << quoteSymbol(n.getName());
      }
      else if (k == kind::VARIABLE)
      {
        out << "var_" << n.getId();
      }
      else
      {
        out << kind::kindToString(k) << "_" << n.getId();
      }
      return true;
    case kind::metakind::NULLARY_OPERATOR:
      /* The operators that exist for every sort carry their sort. */
      if (k == kind::SEP_NIL || k == kind::SET_UNIVERSE)
      {
        out << "(as " << Smt2Printer::smtKindString(k) << " " << n.getType()
            << ")";
      }
      else
      {
        out << Smt2Printer::smtKindString(k);
      }
      return true;
    case kind::metakind::CONSTANT:
      break;
    default:
      if (n.getNodeValue()->getNumSlots() == 0)
      {
        out << Smt2Printer::smtKindString(k);
        return true;
      }
      return false;
  }
  switch (k)
  {
    case kind::CONST_BOOLEAN:
      out << (n.getConst<bool>() ? "true" : "false");
      return true;
    case kind::CONST_INTEGER:
      printRational(out, n.getConst<Rational>(), true);
      return true;
    case kind::CONST_RATIONAL:
      printRational(out, n.getConst<Rational>(), false);
      return true;
    case kind::CONST_BITVECTOR:
      out << "#b" << n.getConst<BitVector>().toString(2);
      return true;
    case kind::CONST_STRING:
      out << quoteString(n.getConst<String>().toString(false));
      return true;
    case kind::CONST_ROUNDINGMODE:
      out << smtName(n.getConst<RoundingMode>());
      return true;
    case kind::SET_EMPTY:
      out << "(as set.empty " << n.getConst<EmptySet>().getType() << ")";
      return true;
    case kind::BAG_EMPTY:
      out << "(as bag.empty " << n.getConst<EmptyBag>().getType() << ")";
      return true;
    case kind::STORE_ALL:
    {
      const ArrayStoreAll& sa = n.getConst<ArrayStoreAll>();
      out << "((as const " << sa.getType() << ") " << sa.getValue() << ")";
      return true;
    }
    case kind::CONST_SEQUENCE:
    {
      const Sequence& sq = n.getConst<Sequence>();
      TypeNode st = n.getNodeManager()->mkSequenceType(sq.getType());
      if (sq.empty())
      {
        out << "(as seq.empty " << st << ")";
        return true;
      }
      if (sq.size() > 1) out << "(seq.++";
      for (const Node& e : sq.getVec())
      {
        out << (sq.size() > 1 ? " " : "") << "(seq.unit " << e << ")";
      }
      if (sq.size() > 1) out << ")";
      return true;
    }
    case kind::TYPE_CONSTANT:
      switch (n.getConst<TypeConstant>())
      {
        case BOOLEAN_TYPE:
          out << "Bool";
          return true;
        case INTEGER_TYPE:
          out << "Int";
          return true;
        case REAL_TYPE:
          out << "Real";
          return true;
        case STRING_TYPE:
          out << "String";
          return true;
        case REGEXP_TYPE:
          out << "RegLan";
          return true;
        case ROUNDINGMODE_TYPE:
          out << "RoundingMode";
          return true;
        default:
          out << n.getConst<TypeConstant>();
          return true;
      }
    case kind::BITVECTOR_TYPE:
      out << "(_ BitVec " << n.getConst<BitVectorSize>().d_size << ")";
      return true;
    case kind::BUILTIN:
      out << Smt2Printer::smtKindString(n.getConst<Kind>());
      return true;
    case kind::ABSTRACT_TYPE:
    {
      Kind ak = TypeNode::fromNode(n).getAbstractedKind();
      out << "?";
      if (ak != kind::ABSTRACT_TYPE) out << Smt2Printer::smtKindString(ak);
      return true;
    }
    case kind::BITVECTOR_EXTRACT_OP:
    {
      const BitVectorExtract& e = n.getConst<BitVectorExtract>();
      out << "(_ extract " << e.d_high << " " << e.d_low << ")";
      return true;
    }
    case kind::BITVECTOR_REPEAT_OP:
      out << "(_ repeat " << n.getConst<BitVectorRepeat>().d_repeatAmount
          << ")";
      return true;
    case kind::BITVECTOR_ZERO_EXTEND_OP:
      out << "(_ zero_extend "
          << n.getConst<BitVectorZeroExtend>().d_zeroExtendAmount << ")";
      return true;
    case kind::BITVECTOR_SIGN_EXTEND_OP:
      out << "(_ sign_extend "
          << n.getConst<BitVectorSignExtend>().d_signExtendAmount << ")";
      return true;
    case kind::BITVECTOR_ROTATE_LEFT_OP:
      out << "(_ rotate_left "
          << n.getConst<BitVectorRotateLeft>().d_rotateLeftAmount << ")";
      return true;
    case kind::BITVECTOR_ROTATE_RIGHT_OP:
      out << "(_ rotate_right "
          << n.getConst<BitVectorRotateRight>().d_rotateRightAmount << ")";
      return true;
    case kind::INT_TO_BITVECTOR_OP:
      out << "(_ int2bv " << n.getConst<IntToBitVector>().d_size << ")";
      return true;
    default:
      break;
  }
  kind::metakind::nodeValueConstantToStream(out, n.getNodeValue());
  return true;
}

/** One item of the printing work list: a term or a literal text. */
struct Item
{
  Item(TNode n) : d_node(n), d_isText(false) {}
  Item(std::string s) : d_text(std::move(s)), d_isText(true) {}
  TNode d_node;
  std::string d_text;
  bool d_isText;
};

}  // namespace

std::string Smt2Printer::smtKindString(Kind k)
{
  if (k > kind::NULL_KIND && k < kind::LAST_KIND && s_smtNames[k] != nullptr)
  {
    return s_smtNames[k];
  }
  return kind::kindToString(k);
}

std::string Smt2Printer::smtKindStringOf(TNode n)
{
  Kind k = n.getKind();
  bool onSequence = false;
  bool stringKind = false;
  switch (k)
  {
    case kind::STRING_CONCAT:
    case kind::STRING_LENGTH:
    case kind::STRING_SUBSTR:
    case kind::STRING_UPDATE:
    case kind::STRING_CHARAT:
    case kind::STRING_CONTAINS:
    case kind::STRING_INDEXOF:
    case kind::STRING_REPLACE:
    case kind::STRING_REPLACE_ALL:
    case kind::STRING_PREFIX:
    case kind::STRING_SUFFIX:
    case kind::STRING_REV:
      stringKind = true;
      break;
    default:
      break;
  }
  if (stringKind && n.getNumChildren() > 0)
  {
    /* Printing never fails on a term whose type cannot be computed. */
    try
    {
      onSequence = NodeManager::getType(n[0]).getKind() == kind::SEQUENCE_TYPE;
    }
    catch (const Exception&)
    {
    }
  }
  if (onSequence)
  {
    switch (k)
    {
      case kind::STRING_CONCAT:
        return "seq.++";
      case kind::STRING_LENGTH:
        return "seq.len";
      case kind::STRING_SUBSTR:
        return "seq.extract";
      case kind::STRING_UPDATE:
        return "seq.update";
      case kind::STRING_CHARAT:
        return "seq.at";
      case kind::STRING_CONTAINS:
        return "seq.contains";
      case kind::STRING_INDEXOF:
        return "seq.indexof";
      case kind::STRING_REPLACE:
        return "seq.replace";
      case kind::STRING_REPLACE_ALL:
        return "seq.replace_all";
      case kind::STRING_PREFIX:
        return "seq.prefixof";
      case kind::STRING_SUFFIX:
        return "seq.suffixof";
      case kind::STRING_REV:
        return "seq.rev";
      default:
        break;
    }
  }
  return smtKindString(k);
}

void Smt2Printer::toStream(std::ostream& out, Kind k) const
{
  out << smtKindString(k);
}

void Smt2Printer::toStream(std::ostream& out, TNode root) const
{
  /* A work list of terms and texts, so that deep terms need no deep call
   * stack. Items are pushed in reverse order of output. */
  std::vector<Item> work{root};
  while (!work.empty())
  {
    Item item = std::move(work.back());
    work.pop_back();
    if (item.d_isText)
    {
      out << item.d_text;
      continue;
    }
    TNode n = item.d_node;
    if (printLeaf(out, n)) continue;
    Kind k = n.getKind();
    std::vector<Item> parts;
    if (kind::isClosure(k) && n.getNumChildren() >= 2 &&
        n[0].getKind() == kind::BOUND_VAR_LIST)
    {
      parts.push_back("(" + smtKindString(k) + " (");
      bool first = true;
      for (TNode v : n[0])
      {
        parts.push_back(std::string(first ? "(" : " ("));
        parts.push_back(v);
        parts.push_back(std::string(" "));
        parts.push_back(TNode(NodeManager::getType(v).getNodeValue()));
        parts.push_back(std::string(")"));
        first = false;
      }
      parts.push_back(std::string(")"));
      for (uint32_t i = 1; i < n.getNumChildren(); ++i)
      {
        parts.push_back(std::string(" "));
        parts.push_back(n[i]);
      }
      parts.push_back(std::string(")"));
    }
    else if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      TNode op(n.getNodeValue()->getOperator());
      if (n.getNumChildren() == 0)
      {
        parts.push_back(op);
      }
      else
      {
        parts.push_back(std::string("("));
        parts.push_back(op);
        for (TNode c : n)
        {
          parts.push_back(std::string(" "));
          parts.push_back(c);
        }
        parts.push_back(std::string(")"));
      }
    }
    else
    {
      std::string name;
      if (k == kind::INSTANTIATED_SORT_TYPE || k == kind::PARAMETRIC_DATATYPE)
      {
        /* The head is the sort constructor or the datatype itself. */
        parts.push_back(std::string("("));
        bool first = true;
        for (TNode c : n)
        {
          if (!first) parts.push_back(std::string(" "));
          parts.push_back(c);
          first = false;
        }
        parts.push_back(std::string(")"));
      }
      else
      {
        parts.push_back("(" + smtKindStringOf(n));
        for (TNode c : n)
        {
          parts.push_back(std::string(" "));
          parts.push_back(c);
        }
        parts.push_back(std::string(")"));
      }
    }
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
    {
      work.push_back(std::move(*it));
    }
  }
}

}  // namespace quzo::internal::printer::smt2
