/*
 * The SMT-LIB printer of terms and types: let wrapping of shared subterms,
 * the iterative walk with its depth limit, and the rules by kind.
 */
#include "printer/smt2/smt2_printer.h"

#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "expr/ascription_type.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/io_utils.h"
#include "printer/let_binding.h"
#include "support/exception.h"
#include "support/quoting.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/bitvector.h"
#include "util/real_algebraic_number.h"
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

/** The name prefix of let variables. */
constexpr const char* kLetPrefix = "_let_";

/** The depth of the children of a term printed at depth d. */
int64_t childDepth(int64_t d) { return d < 0 ? d : d - 1; }

/** Whether a kind prints as a plain list of its children. */
bool isPlainListKind(Kind k)
{
  switch (k)
  {
    case kind::INST_PATTERN:
    case kind::INST_NO_PATTERN:
    case kind::INST_PATTERN_LIST:
    case kind::SEXPR:
    case kind::INSTANTIATED_SORT_TYPE:
    case kind::PARAMETRIC_DATATYPE:
      return true;
    default:
      return false;
  }
}

/** One entry of the walk: a term, its depth, and its next child. */
struct Visit
{
  TNode d_node;
  int64_t d_depth;
  uint32_t d_next;
  /** Set once the part before the children is written. */
  bool d_started;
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
  const char* seqName = nullptr;
  switch (k)
  {
    case kind::STRING_CONCAT: seqName = "seq.++"; break;
    case kind::STRING_LENGTH: seqName = "seq.len"; break;
    case kind::STRING_SUBSTR: seqName = "seq.extract"; break;
    case kind::STRING_UPDATE: seqName = "seq.update"; break;
    case kind::STRING_CHARAT: seqName = "seq.at"; break;
    case kind::STRING_CONTAINS: seqName = "seq.contains"; break;
    case kind::STRING_INDEXOF: seqName = "seq.indexof"; break;
    case kind::STRING_REPLACE: seqName = "seq.replace"; break;
    case kind::STRING_REPLACE_ALL: seqName = "seq.replace_all"; break;
    case kind::STRING_PREFIX: seqName = "seq.prefixof"; break;
    case kind::STRING_SUFFIX: seqName = "seq.suffixof"; break;
    case kind::STRING_REV: seqName = "seq.rev"; break;
    default: break;
  }
  if (seqName != nullptr && n.getNumChildren() > 0)
  {
    /* Printing never fails on a term whose type cannot be computed. */
    try
    {
      if (n[0].getType().getKind() == kind::SEQUENCE_TYPE)
      {
        return seqName;
      }
    }
    catch (const Exception&)
    {
    }
  }
  return smtKindString(k);
}

void Smt2Printer::toStream(std::ostream& out, Kind k) const
{
  out << smtKindString(k);
}

void Smt2Printer::toStream(std::ostream& out, TNode n) const
{
  toStreamWithLetify(out,
                     n,
                     options::ioutils::getNodeDepth(out),
                     options::ioutils::getDagThresh(out));
}

void Smt2Printer::toStream(std::ostream& out,
                           TNode n,
                           const LetBinding* lbind,
                           bool lbindTop) const
{
  toStream(out, n, lbind, options::ioutils::getNodeDepth(out), lbindTop);
}

void Smt2Printer::toStreamType(std::ostream& out, const TypeNode& t)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  out << t;
}

void Smt2Printer::toStreamWithLetify(std::ostream& out,
                                     TNode n,
                                     int64_t toDepth,
                                     int64_t dagThresh) const
{
  if (dagThresh <= 0)
  {
    toStream(out, n, nullptr, toDepth, true);
    return;
  }
  uint32_t thresh = dagThresh >= std::numeric_limits<uint32_t>::max()
                        ? std::numeric_limits<uint32_t>::max()
                        : static_cast<uint32_t>(dagThresh) + 1;
  LetBinding lbind(LetBinding::prefixAvoidingSymbolsOf(kLetPrefix, n),
                   thresh);
  std::vector<Node> letList;
  lbind.letify(n, letList);
  std::string closing;
  for (const Node& s : letList)
  {
    out << "(let ((" << lbind.getPrefix() << lbind.getId(s) << " ";
    toStream(out, s, &lbind, toDepth, false);
    out << ")) ";
    closing += ")";
  }
  toStream(out, n, &lbind, toDepth, true);
  out << closing;
  lbind.popScope();
}

void Smt2Printer::toStream(std::ostream& out,
                           TNode n,
                           const LetBinding* lbind,
                           int64_t toDepth,
                           bool lbindTop) const
{
  /* With lbindTop false only the very first term escapes replacement by its
   * own let variable. */
  bool letCheck = lbindTop;
  std::vector<Visit> stack{Visit{n, toDepth, 0, false}};
  while (!stack.empty())
  {
    Visit& top = stack.back();
    TNode t = top.d_node;
    int64_t d = top.d_depth;
    if (!top.d_started)
    {
      top.d_started = true;
      if (lbind != nullptr)
      {
        uint32_t id = letCheck ? lbind->getId(t) : 0;
        letCheck = true;
        if (id != 0)
        {
          out << lbind->getPrefix() << id;
          stack.pop_back();
          continue;
        }
      }
      if (toStreamBase(out, t, lbind, d))
      {
        stack.pop_back();
        continue;
      }
      if (d == 0)
      {
        out << "(...)";
        if (t.getNumChildren() > 0)
        {
          out << ")";
        }
        stack.pop_back();
        continue;
      }
    }
    Visit& cur = stack.back();
    if (cur.d_next < t.getNumChildren())
    {
      if (cur.d_next > 0)
      {
        out << " ";
      }
      TNode c = t[cur.d_next];
      ++cur.d_next;
      stack.push_back(Visit{c, childDepth(d), 0, false});
    }
    else
    {
      out << ")";
      stack.pop_back();
    }
  }
}

bool Smt2Printer::toStreamBase(std::ostream& out,
                               TNode n,
                               const LetBinding* lbind,
                               int64_t toDepth) const
{
  if (n.isNull())
  {
    out << "null";
    return true;
  }
  Kind k = n.getKind();
  if (n.getMetaKind() == kind::metakind::CONSTANT)
  {
    toStreamConstant(out, n, lbind, toDepth);
    return true;
  }
  switch (k)
  {
    case kind::DATATYPE_TYPE:
      /* A datatype sort whose description is not made yet prints by name. */
      if (!NodeManager::hasAttribute(n, expr::DatatypeIndexAttr()))
      {
        break;
      }
      [[fallthrough]];
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
    {
      const DType& dt = TypeNode::fromNode(n).getDType();
      if (dt.isTuple())
      {
        const DTypeConstructor& cons = dt[0];
        if (cons.getNumSelectors() == 0)
        {
          out << "UnitTuple";
          return true;
        }
        out << "(Tuple";
        for (size_t i = 0, size = cons.getNumSelectors(); i < size; ++i)
        {
          out << " ";
          toStreamType(out, cons[i].getRangeType());
        }
        out << ")";
        return true;
      }
      if (dt.isNullable())
      {
        out << "(Nullable ";
        toStreamType(out, dt[1][0].getRangeType());
        out << ")";
        return true;
      }
      out << quoteSymbol(dt.getName());
      return true;
    }
    case kind::APPLY_TYPE_ASCRIPTION:
      out << "(as ";
      toStream(out, n[0], lbind, childDepth(toDepth), true);
      out << " ";
      toStreamType(out, n.getOperator().getConst<AscriptionType>().getType());
      out << ")";
      return true;
    default:
      break;
  }
  if (n.getMetaKind() == kind::metakind::VARIABLE)
  {
    SkolemId id;
    Node cacheVal;
    if (k == kind::SKOLEM && SkolemManager::isSkolem(n, id, cacheVal))
    {
      if (id != SkolemId::INTERNAL &&
          options::ioutils::getPrintSkolemDefinitions(out))
      {
        toStreamSkolem(out, cacheVal, id, false, toDepth, lbind);
        return true;
      }
      if (id == SkolemId::INTERNAL && SkolemManager::isAbstractValueSkolem(n))
      {
        out << "(as " << quoteSymbol(n.getName()) << " ";
        toStreamType(out, n.getType());
        out << ")";
        return true;
      }
    }
    if (n.hasName())
    {
      if (k == kind::RAW_SYMBOL)
      {
        out << n.getName();
      }
      else
      {
        out << quoteSymbol(n.getName());
      }
    }
    else if (k == kind::VARIABLE)
    {
      out << "var_" << n.getId();
    }
    else
    {
      out << k << "_" << n.getId();
    }
    return true;
  }
  switch (k)
  {
    case kind::APPLY_UF:
    {
      TNode op(n.getNodeValue()->getOperator());
      if (op.getMetaKind() != kind::metakind::VARIABLE)
      {
        Node chain = theory::uf::TheoryUfRewriter::getHoApplyForApplyUf(n);
        toStream(out, chain, lbind, toDepth, true);
        return true;
      }
      SkolemId id;
      Node cacheVal;
      if (op.getKind() == kind::SKOLEM
          && options::ioutils::getPrintSkolemDefinitions(out)
          && SkolemManager::isSkolem(op, id, cacheVal))
      {
        if (n.getNumChildren() > 0)
        {
          out << "(";
        }
        toStreamSkolem(out, cacheVal, id, true, toDepth, lbind);
        return false;
      }
      break;
    }
    case kind::CONSTRUCTOR_TYPE:
      toStream(out, n[n.getNumChildren() - 1], lbind, toDepth, true);
      return true;
    case kind::HO_APPLY:
    {
      if (!options::ioutils::getFlattenHOChains(out))
      {
        break;
      }
      std::vector<TNode> args;
      TNode head = n;
      while (head.getKind() == kind::HO_APPLY)
      {
        args.push_back(head[1]);
        head = head[0];
      }
      out << "(";
      toStream(out, head, lbind, toDepth, true);
      for (auto it = args.rbegin(); it != args.rend(); ++it)
      {
        out << " ";
        toStream(out, *it, lbind, toDepth, true);
      }
      out << ")";
      return true;
    }
    case kind::MATCH:
    {
      out << "(" << smtKindString(k) << " ";
      toStream(out, n[0], lbind, toDepth, true);
      out << " (";
      for (size_t i = 1, size = n.getNumChildren(); i < size; ++i)
      {
        if (i > 1)
        {
          out << " ";
        }
        toStream(out, n[i], lbind, toDepth, true);
      }
      out << "))";
      return true;
    }
    case kind::MATCH_CASE:
    case kind::MATCH_BIND_CASE:
    {
      size_t first = k == kind::MATCH_CASE ? 0 : 1;
      TNode pat = n[first];
      out << "(";
      if (pat.getKind() == kind::APPLY_CONSTRUCTOR)
      {
        Node op = pat.getOperator();
        const DType& dt = DType::datatypeOf(op);
        size_t cindex = DType::getOperatorIndex(op);
        bool hasArgs = pat.getNumChildren() > 0;
        if (hasArgs)
        {
          out << "(";
        }
        out << dt[cindex].getConstructor();
        for (TNode a : pat)
        {
          out << " ";
          toStream(out, a, lbind, toDepth, true);
        }
        if (hasArgs)
        {
          out << ")";
        }
      }
      else
      {
        toStream(out, pat, lbind, toDepth, true);
      }
      out << " ";
      toStream(out, n[first + 1], lbind, toDepth, true);
      out << ")";
      return true;
    }
    case kind::BOUND_VAR_LIST:
    {
      out << "(";
      for (size_t i = 0, size = n.getNumChildren(); i < size; ++i)
      {
        if (i > 0)
        {
          out << " ";
        }
        out << "(";
        toStream(out, n[i], nullptr, childDepth(toDepth), true);
        out << " ";
        toStreamType(out, n[i].getType());
        out << ")";
      }
      out << ")";
      return true;
    }
    case kind::SET_UNIVERSE:
    case kind::SEP_NIL:
      out << "(as " << smtKindString(k) << " ";
      toStreamType(out, n.getType());
      out << ")";
      return true;
    case kind::FORALL:
    case kind::EXISTS:
    case kind::LAMBDA:
    case kind::WITNESS:
      toStreamBinder(out, n, toDepth);
      return true;
    default:
      break;
  }

  /* An ordinary application: "(", the operator, a blank, then the walk
   * writes the children and ")". */
  bool hasChildren = n.getNumChildren() > 0;
  bool plainList = isPlainListKind(k);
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
      if (hasChildren) out << "(";
      out << smtKindStringOf(n);
      break;
    case kind::REAL_ALGEBRAIC_NUMBER:
      if (hasChildren) out << "(";
      out << "(_ real_algebraic_number "
          << n.getOperator().getConst<RealAlgebraicNumber>() << ")";
      break;
    case kind::BITVECTOR_BIT:
      if (hasChildren) out << "(";
      out << "(_ @bit " << n.getOperator().getConst<BitVectorBit>().d_bitIndex
          << ")";
      break;
    case kind::APPLY_CONSTRUCTOR:
    case kind::APPLY_SELECTOR:
    case kind::APPLY_TESTER:
    case kind::APPLY_UPDATER:
      if (toStreamDatatypeOperator(out, n, lbind, toDepth))
      {
        return true;
      }
      break;
    default:
      if (hasChildren) out << "(";
      if (plainList)
      {
        break;
      }
      if (n.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        if (toDepth == 0)
        {
          out << "(...)";
        }
        else
        {
          toStream(out,
                   TNode(n.getNodeValue()->getOperator()),
                   lbind,
                   childDepth(toDepth),
                   true);
        }
        break;
      }
      out << smtKindString(k);
      break;
  }
  if (!hasChildren)
  {
    return true;
  }
  if (!plainList)
  {
    out << " ";
  }
  return false;
}

bool Smt2Printer::toStreamDatatypeOperator(std::ostream& out,
                                           TNode n,
                                           const LetBinding* lbind,
                                           int64_t toDepth) const
{
  Kind k = n.getKind();
  Node op = n.getOperator();
  const DType& dt = DType::datatypeOf(op);
  bool hasChildren = n.getNumChildren() > 0;
  if (k == kind::APPLY_CONSTRUCTOR && dt.isNullable() && !hasChildren)
  {
    out << "(as nullable.null ";
    toStreamType(out, n.getType());
    out << ")";
    return true;
  }
  if (hasChildren)
  {
    out << "(";
  }
  switch (k)
  {
    case kind::APPLY_CONSTRUCTOR:
      if (dt.isTuple())
      {
        out << (dt[0].getNumSelectors() == 0 ? "tuple.unit" : "tuple");
        return false;
      }
      if (dt.isNullable())
      {
        out << "nullable.some";
        return false;
      }
      break;
    case kind::APPLY_SELECTOR:
      if (dt.isTuple())
      {
        out << "(_ tuple.select " << DType::getOperatorIndex(op) << ")";
        return false;
      }
      if (dt.isNullable())
      {
        out << "nullable.val";
        return false;
      }
      break;
    case kind::APPLY_TESTER:
    {
      size_t cindex = DType::getOperatorIndex(op);
      if (dt.isNullable())
      {
        out << (cindex == 0 ? "nullable.is_null" : "nullable.is_some");
        return false;
      }
      out << "(_ is ";
      toStream(
          out, dt[cindex].getConstructor(), lbind, childDepth(toDepth), true);
      out << ")";
      return false;
    }
    case kind::APPLY_UPDATER:
    {
      size_t sindex = DType::getOperatorIndex(op);
      if (dt.isTuple())
      {
        out << "(_ tuple.update " << sindex << ")";
        return false;
      }
      size_t cindex = DType::getOwnerConstructorIndex(op);
      out << "(_ update ";
      toStream(out,
               dt[cindex][sindex].getSelector(),
               lbind,
               childDepth(toDepth),
               true);
      out << ")";
      return false;
    }
    default:
      break;
  }
  /* A constructor or selector of an ordinary datatype: its own term. */
  if (toDepth == 0)
  {
    out << "(...)";
  }
  else
  {
    toStream(out, op, lbind, childDepth(toDepth), true);
  }
  return false;
}

void Smt2Printer::toStreamBinder(std::ostream& out,
                                 TNode n,
                                 int64_t toDepth) const
{
  out << "(" << smtKindString(n.getKind()) << " ";
  toStream(out, n[0], nullptr, toDepth, true);
  out << " ";
  int64_t bodyDepth = childDepth(toDepth);
  int64_t dagThresh = options::ioutils::getDagThresh(out);
  /* The annotations go to a buffer first, since "(! " must precede the body
   * when any annotation is written. The buffer carries out's settings. */
  std::stringstream annot;
  annot.copyfmt(out);
  bool annotated = false;
  auto writeTerms = [&](TNode a, size_t from)
  {
    for (size_t i = from, size = a.getNumChildren(); i < size; ++i)
    {
      if (i > from)
      {
        annot << " ";
      }
      toStreamWithLetify(annot, a[i], bodyDepth, dagThresh);
    }
  };
  if (n.getNumChildren() == 3)
  {
    for (TNode a : n[2])
    {
      switch (a.getKind())
      {
        case kind::INST_PATTERN:
          annot << " :pattern (";
          writeTerms(a, 0);
          annot << ")";
          annotated = true;
          break;
        case kind::INST_NO_PATTERN:
          annot << " :no-pattern ";
          toStreamWithLetify(annot, a[0], bodyDepth, dagThresh);
          annotated = true;
          break;
        case kind::INST_POOL:
        case kind::INST_ADD_TO_POOL:
        case kind::SKOLEM_ADD_TO_POOL:
          annot << (a.getKind() == kind::INST_POOL
                        ? " :pool"
                        : (a.getKind() == kind::INST_ADD_TO_POOL
                               ? " :inst-add-to-pool"
                               : " :skolem-add-to-pool"))
                << " (";
          writeTerms(a, 0);
          annot << ")";
          annotated = true;
          break;
        case kind::INST_ATTRIBUTE:
          if (a[0].getKind() != kind::CONST_STRING)
          {
            break;
          }
          annot << " :" << a[0].getConst<String>().toString(false);
          for (size_t i = 1, size = a.getNumChildren(); i < size; ++i)
          {
            annot << " ";
            toStreamWithLetify(annot, a[i], bodyDepth, dagThresh);
          }
          annotated = true;
          break;
        default:
          break;
      }
    }
  }
  if (annotated)
  {
    out << "(! ";
    annot << ")";
  }
  toStreamWithLetify(out, n[1], bodyDepth, dagThresh);
  out << annot.str() << ")";
}

void Smt2Printer::toStreamSkolem(std::ostream& out,
                                 TNode cacheVal,
                                 SkolemId id,
                                 bool isApplied,
                                 int64_t toDepth,
                                 const LetBinding* lbind) const
{
  bool opened = !isApplied && !cacheVal.isNull();
  if (opened)
  {
    out << "(";
  }
  out << "@" << id;
  if (cacheVal.getKind() == kind::SEXPR)
  {
    for (TNode c : cacheVal)
    {
      out << " ";
      toStream(out, c, lbind, toDepth, true);
    }
  }
  else if (!cacheVal.isNull())
  {
    out << " ";
    toStream(out, cacheVal, lbind, toDepth, true);
  }
  if (opened)
  {
    out << ")";
  }
  if (isApplied)
  {
    out << " ";
  }
}

}  // namespace quzo::internal::printer::smt2
