/*
 * TermManager: terms by kind and by operator (with the chains and folds of
 * two-child kinds), operators with indices, tuples and nullable terms.
 */
#include <algorithm>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/metakind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/type_node.h"
#include "interface/kind_tables.h"
#include "interface/quzo_term_manager.h"
#include "interface/term_manager_checks.h"
#include "util/bitvector.h"
#include "util/divisible.h"
#include "util/floatingpoint.h"
#include "util/floatingpoint_size.h"
#include "util/iand.h"
#include "util/integer.h"
#include "util/regexp.h"

namespace quzo
{

using internal::Node;
using internal::NodeBuilder;
using internal::TypeNode;
namespace ikind = internal::kind;
namespace imk = internal::kind::metakind;

namespace
{

/** The last kind that terms and operators are built from. */
constexpr uint32_t kLastBuildableKind = 287;

bool isBuildableKind(Kind k)
{
  return static_cast<uint32_t>(static_cast<int32_t>(k)) <= kLastBuildableKind;
}

/** The kinds whose first child is the applied function or operator. */
bool takesOperatorChild(internal::Kind k)
{
  return k == ikind::APPLY_UF || k == ikind::APPLY_CONSTRUCTOR ||
         k == ikind::APPLY_SELECTOR || k == ikind::APPLY_TESTER ||
         k == ikind::APPLY_UPDATER;
}

/** The two-child kinds that fold to the left over more children. */
bool isLeftFoldKind(Kind k)
{
  switch (k)
  {
    case Kind::XOR:
    case Kind::HO_APPLY:
    case Kind::SUB:
    case Kind::DIVISION:
    case Kind::INTS_DIVISION:
    case Kind::SET_UNION:
    case Kind::SET_INTER:
    case Kind::SET_MINUS:
    case Kind::BAG_UNION_MAX:
    case Kind::BAG_UNION_DISJOINT:
    case Kind::BAG_INTER_MIN:
    case Kind::BAG_DIFFERENCE_SUBTRACT:
    case Kind::BAG_DIFFERENCE_REMOVE:
    case Kind::REGEXP_DIFF:
      return true;
    default:
      return false;
  }
}

/** The relations that become a conjunction of neighbouring pairs. */
bool isChainKind(Kind k)
{
  return k == Kind::EQUAL || k == Kind::LT || k == Kind::LEQ || k == Kind::GT ||
         k == Kind::GEQ;
}

/** The conversions to floating point, whose two widths are both > 1. */
bool isToFpKind(Kind k)
{
  return k == Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV ||
         k == Kind::FLOATINGPOINT_TO_FP_FROM_FP ||
         k == Kind::FLOATINGPOINT_TO_FP_FROM_REAL ||
         k == Kind::FLOATINGPOINT_TO_FP_FROM_SBV ||
         k == Kind::FLOATINGPOINT_TO_FP_FROM_UBV;
}

/**
 * Whether the terms of kind carry their indices in a stored operator (the
 * parameterized kinds other than the applications of functions and
 * datatype operators): they are built from an operator made by mkOp only.
 */
bool isIndexedOperatorKind(Kind kind)
{
  internal::Kind k = internal::toInternalKind(kind);
  return imk::getMetaKind(k) == imk::PARAMETERIZED && !takesOperatorChild(k);
}

Node buildNode(internal::NodeManager* nm, internal::Kind k,
               const std::vector<Node>& children)
{
  NodeBuilder nb(nm, k);
  for (const Node& c : children) nb << c;
  return nb.constructNode();
}

}  // namespace

/* ---- Terms ---- */

void TermManager::checkChildren(const std::vector<Term>& children,
                                const char* name) const
{
  for (size_t i = 0; i < children.size(); ++i)
  {
    QUZO_API_ELEM_CHECK_NOT_NULL(children[i], "term", name, i);
    QUZO_API_ELEM_CHECK_EXPECTED(QUZO_TM_OWNS(children[i].d_tm), "term", name,
                                 i)
        << "a term associated with the term manager of this solver";
  }
}

void TermManager::checkMkTerm(Kind kind, uint32_t nchildren) const
{
  QUZO_API_CHECK(isBuildableKind(kind))
      << "invalid kind '" << std::to_string(kind) << "'";
  internal::Kind k = internal::toInternalKind(kind);
  imk::MetaKind mk = imk::getMetaKind(k);
  QUZO_API_CHECK(mk == imk::OPERATOR || mk == imk::PARAMETERIZED)
      << "invalid kind '" << std::to_string(kind)
      << "', expected Only operator-style terms are created with mkTerm(), "
         "to create variables, constants and values see mkVar(), mkConst() "
         "and the respective theory-specific functions to create values, "
         "e.g., mkBitVector().";
  uint32_t extra = takesOperatorChild(k) ? 1 : 0;
  uint32_t min = imk::getMinArity(k) + extra;
  uint32_t max = imk::getMaxArity(k) + extra;
  QUZO_API_CHECK(nchildren >= min && nchildren <= max)
      << "invalid kind '" << std::to_string(kind)
      << "', expected Terms with kind " << std::to_string(kind)
      << " must have at least " << min << " children and at most " << max
      << " children (the one under construction has " << nchildren << ")";
}

Term TermManager::mkTerm(Kind kind, const std::vector<Term>& children) const
{
  QUZO_TM_ENTRY;
  QUZO_API_CHECK(isBuildableKind(kind))
      << "invalid kind '" << std::to_string(kind) << "'";
  checkChildren(children, "children");
  Term t = mkTermHelper(kind, children);
  increment_term_stats(kind);
  return t;
  QUZO_TM_EXIT;
}

Term TermManager::mkTerm(const Op& op, const std::vector<Term>& children) const
{
  QUZO_TM_ENTRY;
  QUZO_API_CHECK(!op.isNullHelper()) << "invalid null argument for 'op'";
  QUZO_API_CHECK(QUZO_TM_OWNS(op.d_tm))
      << "Given operator is not associated with this term manager";
  checkChildren(children, "children");
  Term t = mkTermHelper(op, children);
  increment_term_stats(op.d_kind);
  return t;
  QUZO_TM_EXIT;
}

Term TermManager::mkTermHelper(Kind kind,
                               const std::vector<Term>& children) const
{
  size_t n = children.size();
  if (n == 0) return mkTermFromKind(kind);
  internal::Kind k = internal::toInternalKind(kind);
  /* A kind whose operator carries indices is applied through its operator;
   * without it the node kernel would take the first child as the operator. */
  QUZO_API_CHECK(!isIndexedOperatorKind(kind))
      << "invalid kind '" << std::to_string(kind)
      << "', expected an operator made by mkOp() for this indexed kind";
  std::vector<Node> nodes = Term::termVectorToNodes(children);
  Node res;
  if (n <= 2)
  {
    checkMkTerm(kind, static_cast<uint32_t>(n));
    res = ikind::isAssociative(k) ? d_nm->mkAssociative(k, nodes)
                                  : buildNode(d_nm, k, nodes);
  }
  else if (isLeftFoldKind(kind))
  {
    res = d_nm->mkLeftAssociative(k, nodes);
  }
  else if (kind == Kind::IMPLIES)
  {
    res = d_nm->mkRightAssociative(k, nodes);
  }
  else if (isChainKind(kind))
  {
    res = d_nm->mkChain(k, nodes);
  }
  else if (ikind::isAssociative(k))
  {
    res = d_nm->mkAssociative(k, nodes);
  }
  else
  {
    checkMkTerm(kind, static_cast<uint32_t>(n));
    res = buildNode(d_nm, k, nodes);
  }
  (void)res.getType(true);
  return wrap(res);
}

Term TermManager::mkTermHelper(const Op& op,
                               const std::vector<Term>& children) const
{
  if (!op.isIndexedHelper()) return mkTermHelper(op.d_kind, children);
  checkMkTerm(op.d_kind, static_cast<uint32_t>(children.size()));
  NodeBuilder nb(d_nm, internal::toInternalKind(op.d_kind));
  nb << *op.d_node;
  for (const Term& c : children) nb << *c.d_node;
  Node res = nb.constructNode();
  (void)res.getType(true);
  return wrap(res);
}

Term TermManager::mkTermFromKind(Kind kind) const
{
  QUZO_API_CHECK(kind == Kind::PI || kind == Kind::REGEXP_NONE ||
                 kind == Kind::REGEXP_ALL || kind == Kind::REGEXP_ALLCHAR ||
                 kind == Kind::SEP_EMP)
      << "invalid kind '" << std::to_string(kind)
      << "', expected PI, REGEXP_NONE, REGEXP_ALL, REGEXP_ALLCHAR or SEP_EMP";
  internal::Kind k = internal::toInternalKind(kind);
  Node res;
  if (kind == Kind::SEP_EMP)
  {
    res = d_nm->mkNullaryOperator(d_nm->booleanType(), k);
  }
  else if (kind == Kind::PI)
  {
    res = d_nm->mkNullaryOperator(d_nm->realType(), k);
  }
  else
  {
    res = d_nm->mkNode(k);
  }
  (void)res.getType(true);
  return wrap(res);
}

/* ---- Operators ---- */

template <class T>
Op TermManager::mkOpHelper(Kind kind, const T& payload) const
{
  Node n = d_nm->mkConst(internal::toInternalOperatorKind(kind), payload);
  (void)n.getType(true);
  return Op(const_cast<TermManager*>(this), kind, n);
}

Op TermManager::mkOp(Kind kind, const std::vector<uint32_t>& args) const
{
  QUZO_TM_ENTRY;
  QUZO_API_CHECK(isBuildableKind(kind))
      << "invalid kind '" << std::to_string(kind) << "'";
  size_t n = args.size();
  if (!internal::isIndexedKind(kind))
  {
    QUZO_API_CHECK(n == 0) << "invalid kind '" << std::to_string(kind)
                           << "', expected operator kind with " << n
                           << " uint32_t arguments";
    return Op(const_cast<TermManager*>(this), kind);
  }
  int32_t count = internal::numIndicesOfKind(kind);
  QUZO_API_CHECK(count < 0 || n == static_cast<size_t>(count))
      << "invalid number of indices for operator " << std::to_string(kind)
      << ", expected " << count << " but got " << n << ".";
  if (kind == Kind::DIVISIBLE)
  {
    QUZO_API_CHECK(args[0] != 0)
        << "invalid value '" << args[0]
        << "' at index 0 for operator, expected a value != 0";
  }
  if (isToFpKind(kind))
  {
    for (size_t i = 0; i < 2; ++i)
    {
      QUZO_API_CHECK(args[i] > 1)
          << "invalid value '" << args[i] << "' at index " << i
          << " for operator, expected a value > 1";
    }
  }
  using internal::BitVectorBit;
  using internal::BitVectorExtract;
  using internal::BitVectorRepeat;
  using internal::BitVectorRotateLeft;
  using internal::BitVectorRotateRight;
  using internal::BitVectorSignExtend;
  using internal::BitVectorZeroExtend;
  using internal::Divisible;
  using internal::FloatingPointSize;
  using internal::IntAnd;
  using internal::Integer;
  using internal::IntToBitVector;
  using internal::RegExpLoop;
  using internal::RegExpRepeat;
  switch (kind)
  {
    case Kind::IAND:
      return mkOpHelper(kind, IntAnd(args[0]));
    case Kind::DIVISIBLE:
      return mkOpHelper(kind, Divisible(Integer(args[0])));
    case Kind::BITVECTOR_EXTRACT:
      return mkOpHelper(kind, BitVectorExtract(args[0], args[1]));
    case Kind::BITVECTOR_REPEAT:
      return mkOpHelper(kind, BitVectorRepeat(args[0]));
    case Kind::BITVECTOR_ZERO_EXTEND:
      return mkOpHelper(kind, BitVectorZeroExtend(args[0]));
    case Kind::BITVECTOR_SIGN_EXTEND:
      return mkOpHelper(kind, BitVectorSignExtend(args[0]));
    case Kind::BITVECTOR_ROTATE_LEFT:
      return mkOpHelper(kind, BitVectorRotateLeft(args[0]));
    case Kind::BITVECTOR_ROTATE_RIGHT:
      return mkOpHelper(kind, BitVectorRotateRight(args[0]));
    case Kind::INT_TO_BITVECTOR:
      return mkOpHelper(kind, IntToBitVector(args[0]));
    case Kind::BITVECTOR_BIT:
      return mkOpHelper(kind, BitVectorBit(args[0]));
    case Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV:
      return mkOpHelper(kind, internal::FloatingPointToFPIEEEBitVector(
                                  FloatingPointSize(args[0], args[1])));
    case Kind::FLOATINGPOINT_TO_FP_FROM_FP:
      return mkOpHelper(kind, internal::FloatingPointToFPFloatingPoint(
                                  FloatingPointSize(args[0], args[1])));
    case Kind::FLOATINGPOINT_TO_FP_FROM_REAL:
      return mkOpHelper(kind, internal::FloatingPointToFPReal(
                                  FloatingPointSize(args[0], args[1])));
    case Kind::FLOATINGPOINT_TO_FP_FROM_SBV:
      return mkOpHelper(kind, internal::FloatingPointToFPSignedBitVector(
                                  FloatingPointSize(args[0], args[1])));
    case Kind::FLOATINGPOINT_TO_FP_FROM_UBV:
      return mkOpHelper(kind, internal::FloatingPointToFPUnsignedBitVector(
                                  FloatingPointSize(args[0], args[1])));
    case Kind::FLOATINGPOINT_TO_UBV:
      return mkOpHelper(kind, internal::FloatingPointToUBV(args[0]));
    case Kind::FLOATINGPOINT_TO_SBV:
      return mkOpHelper(kind, internal::FloatingPointToSBV(args[0]));
    case Kind::REGEXP_REPEAT:
      return mkOpHelper(kind, RegExpRepeat(args[0]));
    case Kind::REGEXP_LOOP:
      return mkOpHelper(kind, RegExpLoop(args[0], args[1]));
    default:
      /* The projection-style kinds: any number of column indices. */
      return mkOpHelper(kind, internal::ProjectOp(args));
  }
  QUZO_TM_EXIT;
}

Op TermManager::mkOp(Kind kind,
                     const std::initializer_list<uint32_t>& args) const
{
  return mkOp(kind, std::vector<uint32_t>(args));
}

Op TermManager::mkOp(Kind kind, const std::string& arg) const
{
  QUZO_TM_ENTRY;
  QUZO_API_CHECK(isBuildableKind(kind))
      << "invalid kind '" << std::to_string(kind) << "'";
  QUZO_API_CHECK(kind == Kind::DIVISIBLE)
      << "invalid kind '" << std::to_string(kind) << "', expected DIVISIBLE";
  QUZO_API_ARG_CHECK_EXPECTED(arg != ".", arg, "arg")
      << "a string representing an integer, real or rational value.";
  return mkOpHelper(kind, internal::Divisible(internal::Integer(arg, 10)));
  QUZO_TM_EXIT;
}

/* ---- Tuples and nullable terms ---- */

Term TermManager::mkTuple(const std::vector<Term>& terms) const
{
  QUZO_TM_ENTRY;
  checkChildren(terms, "terms");
  std::vector<Node> nodes = Term::termVectorToNodes(terms);
  std::vector<TypeNode> types;
  for (const Node& n : nodes) types.push_back(n.getType());
  const internal::DType& dt = d_nm->mkTupleType(types).getDType();
  std::vector<Node> children{dt[0].getConstructor()};
  children.insert(children.end(), nodes.begin(), nodes.end());
  Node res = buildNode(d_nm, ikind::APPLY_CONSTRUCTOR, children);
  (void)res.getType(true);
  return wrap(res);
  QUZO_TM_EXIT;
}

/** The checks of a term of nullable sort (argument name "term"). */
#define QUZO_TM_CHECK_NULLABLE_TERM(t)                                   \
  do                                                                     \
  {                                                                      \
    QUZO_TM_CHECK_TERM(t, "term");                                       \
    QUZO_API_ARG_CHECK_EXPECTED((t).d_node->getType().isNullable(), (t), \
                                "term")                                  \
        << "a term of nullable sort";                                    \
  } while (0)

Term TermManager::mkNullableSome(const Term& term) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_TERM(term, "term");
  const Node& n = *term.d_node;
  const internal::DType& dt = d_nm->mkNullableType(n.getType()).getDType();
  Node res = d_nm->mkNode(ikind::APPLY_CONSTRUCTOR, dt[1].getConstructor(), n);
  (void)res.getType(true);
  return wrap(res);
  QUZO_TM_EXIT;
}

Term TermManager::mkNullableVal(const Term& term) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_NULLABLE_TERM(term);
  const Node& n = *term.d_node;
  const internal::DType& dt = n.getType().getDType();
  Node res = d_nm->mkNode(ikind::APPLY_SELECTOR,
                          dt[1].getSelectorAt(0).getSelector(), n);
  (void)res.getType(true);
  return wrap(res);
  QUZO_TM_EXIT;
}

Term TermManager::mkNullableIsNull(const Term& term) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_NULLABLE_TERM(term);
  const Node& n = *term.d_node;
  const internal::DType& dt = n.getType().getDType();
  Node res = d_nm->mkNode(ikind::APPLY_TESTER, dt[0].getTester(), n);
  (void)res.getType(true);
  return wrap(res);
  QUZO_TM_EXIT;
}

Term TermManager::mkNullableIsSome(const Term& term) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_NULLABLE_TERM(term);
  const Node& n = *term.d_node;
  const internal::DType& dt = n.getType().getDType();
  Node res = d_nm->mkNode(ikind::APPLY_TESTER, dt[1].getTester(), n);
  (void)res.getType(true);
  return wrap(res);
  QUZO_TM_EXIT;
}

Term TermManager::mkNullableNull(const Sort& sort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  QUZO_API_ARG_CHECK_EXPECTED(sort.d_type->isNullable(), sort, "sort")
      << "nullable sort";
  const internal::DType& dt = sort.d_type->getDType();
  Node res =
      buildNode(d_nm, ikind::APPLY_CONSTRUCTOR, {dt[0].getConstructor()});
  (void)res.getType(true);
  return wrap(res);
  QUZO_TM_EXIT;
}

Term TermManager::mkNullableLift(Kind kind, const std::vector<Term>& args) const
{
  QUZO_TM_ENTRY;
  QUZO_API_SIZE_CHECK_EXPECTED(!args.empty(), "args")
      << "at least one argument";
  checkChildren(args, "args");
  for (size_t i = 0; i < args.size(); ++i)
  {
    QUZO_API_ELEM_CHECK_EXPECTED(args[i].d_node->getType().isNullable(), "term",
                                 "args", i)
        << "a term of nullable sort";
  }
  checkMkTerm(kind, static_cast<uint32_t>(args.size()));
  /* The body applies the kind to the variables alone: an indexed kind has
   * no operator to carry its indices there. */
  QUZO_API_CHECK(!isIndexedOperatorKind(kind))
      << "invalid kind '" << std::to_string(kind)
      << "', expected a kind whose terms carry no indices";
  std::vector<Node> vars;
  for (const Term& a : args)
  {
    vars.push_back(mkVarHelper(a.d_node->getType().getNullableElementType(),
                               std::nullopt));
  }
  Node bvl = buildNode(d_nm, ikind::BOUND_VAR_LIST, vars);
  Node body = buildNode(d_nm, internal::toInternalKind(kind), vars);
  /* The lifted operator must apply to the element sorts. */
  (void)body.getType(true);
  Node lambda = d_nm->mkNode(ikind::LAMBDA, bvl, body);
  std::vector<Node> children{lambda};
  for (const Term& a : args) children.push_back(*a.d_node);
  return wrap(buildNode(d_nm, ikind::NULLABLE_LIFT, children));
  QUZO_TM_EXIT;
}

}  // namespace quzo
