/*
 * Term: the value tests and the value accessors. Each accessor refuses a
 * null term, then a term that its test does not accept ("invalid argument
 * '<term>' for '*d_node', expected <what>"), then converts the constant's
 * payload. No accessor truncates or rounds: a number that the result type
 * cannot hold exactly is refused.
 */
#include "interface/quzo_term.h"

#include <sstream>

#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "expr/payload_classes.h"
#include "expr/type_node.h"
#include "interface/check.h"
#include "interface/kind_tables.h"
#include "support/exception.h"

namespace quzo
{

using internal::Integer;
using internal::Node;
using internal::Rational;
namespace ikind = internal::kind;

namespace
{

bool isRationalKind(const Node& n)
{
  return n.getKind() == ikind::CONST_RATIONAL ||
         n.getKind() == ikind::CONST_INTEGER;
}

/** The payload of a rational or integer constant. */
const Rational& getRationalPayload(const Node& n)
{
  QUZO_API_CHECK(isRationalKind(n)) << "Node is not a rational.";
  return n.getConst<Rational>();
}

bool isIntegralConstant(const Node& n)
{
  return isRationalKind(n) && n.getConst<Rational>().isIntegral();
}

/* The exact range tests: the lower bound first, the upper only then. */
bool fitsInt32(const Integer& i)
{
  return i >= Integer(INT32_MIN) && i <= Integer(INT32_MAX);
}
bool fitsUInt32(const Integer& i)
{
  return i >= Integer(0) && i <= Integer(UINT32_MAX);
}
bool fitsInt64(const Integer& i)
{
  return i >= Integer(INT64_MIN) && i <= Integer(INT64_MAX);
}
bool fitsUInt64(const Integer& i)
{
  return i >= Integer(0) && i <= Integer(UINT64_MAX);
}

bool isInt32Constant(const Node& n)
{
  return isIntegralConstant(n) &&
         fitsInt32(n.getConst<Rational>().getNumerator());
}
bool isUInt32Constant(const Node& n)
{
  return isIntegralConstant(n) &&
         fitsUInt32(n.getConst<Rational>().getNumerator());
}
bool isInt64Constant(const Node& n)
{
  return isIntegralConstant(n) &&
         fitsInt64(n.getConst<Rational>().getNumerator());
}
bool isUInt64Constant(const Node& n)
{
  return isIntegralConstant(n) &&
         fitsUInt64(n.getConst<Rational>().getNumerator());
}
bool fitsReal32(const Rational& r)
{
  return fitsInt32(r.getNumerator()) && fitsUInt32(r.getDenominator());
}
bool fitsReal64(const Rational& r)
{
  return fitsInt64(r.getNumerator()) && fitsUInt64(r.getDenominator());
}
bool isReal32Constant(const Node& n)
{
  return isRationalKind(n) && fitsReal32(getRationalPayload(n));
}
bool isReal64Constant(const Node& n)
{
  return isRationalKind(n) && fitsReal64(getRationalPayload(n));
}

bool isTupleConstant(const Node& n)
{
  return n.getKind() == ikind::APPLY_CONSTRUCTOR && n.isConst() &&
         n.getType().getDType().isTuple();
}

bool isSetConstant(const Node& n)
{
  return n.getType(false).getKind() == ikind::SET_TYPE && n.isConst();
}

}  // namespace

/* ---- The member frame of the tests and accessors ---- */

/** Null-object check of the receiving term. */
#define QUZO_TERM_CHECK_NOT_NULL(sig) \
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(), sig)

/** Acceptance check: the receiving term must satisfy cond. */
#define QUZO_TERM_CHECK_VALUE(cond)                                   \
  QUZO_API_ARG_CHECK_EXPECTED(cond, *d_node, "*d_node")

/** A test: true exactly when cond holds of the node n. */
#define QUZO_TERM_TEST(name, cond)                                  \
  bool Term::name() const                                           \
  {                                                                 \
    QUZO_API_TRY_CATCH_BEGIN;                                       \
    QUZO_API_CHECK_THREAD(d_tm, "term");                            \
    QUZO_TERM_CHECK_NOT_NULL("bool quzo::Term::" #name "() const"); \
    const Node& n = *d_node;                                        \
    return cond;                                                    \
    QUZO_API_TRY_CATCH_END;                                         \
  }

/* ---- Tests ---- */

QUZO_TERM_TEST(isBooleanValue, n.getKind() == ikind::CONST_BOOLEAN)
QUZO_TERM_TEST(isIntegerValue, isIntegralConstant(n))
QUZO_TERM_TEST(isRealValue, isRationalKind(n))
QUZO_TERM_TEST(isStringValue, n.getKind() == ikind::CONST_STRING)
QUZO_TERM_TEST(isBitVectorValue, n.getKind() == ikind::CONST_BITVECTOR)
QUZO_TERM_TEST(isFiniteFieldValue, n.getKind() == ikind::CONST_FINITE_FIELD)
QUZO_TERM_TEST(isUninterpretedSortValue,
               n.getKind() == ikind::UNINTERPRETED_SORT_VALUE)
QUZO_TERM_TEST(isRoundingModeValue, n.getKind() == ikind::CONST_ROUNDINGMODE)
QUZO_TERM_TEST(isFloatingPointValue,
               n.getKind() == ikind::CONST_FLOATINGPOINT)
QUZO_TERM_TEST(isFloatingPointPosZero,
               n.getKind() == ikind::CONST_FLOATINGPOINT &&
                   n.getConst<internal::FloatingPoint>().isZero() &&
                   n.getConst<internal::FloatingPoint>().isPositive())
QUZO_TERM_TEST(isFloatingPointNegZero,
               n.getKind() == ikind::CONST_FLOATINGPOINT &&
                   n.getConst<internal::FloatingPoint>().isZero() &&
                   n.getConst<internal::FloatingPoint>().isNegative())
QUZO_TERM_TEST(isFloatingPointPosInf,
               n.getKind() == ikind::CONST_FLOATINGPOINT &&
                   n.getConst<internal::FloatingPoint>().isInfinite() &&
                   n.getConst<internal::FloatingPoint>().isPositive())
QUZO_TERM_TEST(isFloatingPointNegInf,
               n.getKind() == ikind::CONST_FLOATINGPOINT &&
                   n.getConst<internal::FloatingPoint>().isInfinite() &&
                   n.getConst<internal::FloatingPoint>().isNegative())
QUZO_TERM_TEST(isFloatingPointNaN,
               n.getKind() == ikind::CONST_FLOATINGPOINT &&
                   n.getConst<internal::FloatingPoint>().isNaN())
QUZO_TERM_TEST(isSequenceValue, n.getKind() == ikind::CONST_SEQUENCE)
QUZO_TERM_TEST(isConstArray, n.getKind() == ikind::STORE_ALL)
QUZO_TERM_TEST(isCardinalityConstraint,
               n.getKind() == ikind::CARDINALITY_CONSTRAINT)
QUZO_TERM_TEST(isRealAlgebraicNumber,
               n.getKind() == ikind::REAL_ALGEBRAIC_NUMBER)
QUZO_TERM_TEST(isTupleValue, isTupleConstant(n))
QUZO_TERM_TEST(isSetValue, isSetConstant(n))
QUZO_TERM_TEST(isSkolem, n.getKind() == ikind::SKOLEM)
QUZO_TERM_TEST(isInt32Value, isInt32Constant(n))
QUZO_TERM_TEST(isUInt32Value, isUInt32Constant(n))
QUZO_TERM_TEST(isInt64Value, isInt64Constant(n))
QUZO_TERM_TEST(isUInt64Value, isUInt64Constant(n))
QUZO_TERM_TEST(isReal32Value, isReal32Constant(n))
QUZO_TERM_TEST(isReal64Value, isReal64Constant(n))
#undef QUZO_TERM_TEST

/* ---- Scalar values ---- */

/**
 * An accessor: the null check with its signature, the acceptance check with
 * its expectation, then the conversion (an expression of the node n).
 */
#define QUZO_TERM_ACCESSOR(sig, cond, expectation, conversion) \
  {                                                            \
    QUZO_API_TRY_CATCH_BEGIN;                                  \
    QUZO_API_CHECK_THREAD(d_tm, "term");                       \
    QUZO_TERM_CHECK_NOT_NULL(sig);                             \
    const Node& n = *d_node;                                   \
    QUZO_TERM_CHECK_VALUE(cond) << expectation;                \
    return conversion;                                         \
    QUZO_API_TRY_CATCH_END;                                    \
  }

bool Term::getBooleanValue() const
    QUZO_TERM_ACCESSOR("bool quzo::Term::getBooleanValue() const",
                       n.getKind() == ikind::CONST_BOOLEAN,
                       "Term to be a Boolean value when calling "
                       "getBooleanValue()",
                       n.getConst<bool>())

std::wstring Term::getStringValue() const
    QUZO_TERM_ACCESSOR("std::wstring quzo::Term::getStringValue() const",
                       n.getKind() == ikind::CONST_STRING,
                       "Term to be a string value when calling "
                       "getStringValue()",
                       n.getConst<internal::String>().toWideString())

std::string Term::getBitVectorValue(uint32_t base) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL(
      "std::string quzo::Term::getBitVectorValue(uint32_t) const");
  QUZO_TERM_CHECK_VALUE(d_node->getKind() == ikind::CONST_BITVECTOR)
      << "Term to be a bit-vector value when calling getBitVectorValue()";
  /* Bases 0 and 1 read as 10; the digits run out after base 62. */
  QUZO_API_ARG_CHECK_EXPECTED(base <= 62, base, "base") << "a base up to 62";
  return d_node->getConst<internal::BitVector>().toString(base);
  QUZO_API_TRY_CATCH_END;
}

std::string Term::getFiniteFieldValue() const
    QUZO_TERM_ACCESSOR("std::string quzo::Term::getFiniteFieldValue() const",
        n.getKind() == ikind::CONST_FINITE_FIELD,
        "Term to be a finite field value when calling getFiniteFieldValue()",
        n.getConst<internal::FiniteFieldValue>()
            .signedRepresentative()
            .toString(10))

std::string Term::getIntegerValue() const
    QUZO_TERM_ACCESSOR("std::string quzo::Term::getIntegerValue() const",
        isIntegralConstant(n),
        "Term to be an integer value when calling getIntegerValue()",
        n.getConst<Rational>().getNumerator().toString(10))

std::string Term::getRealValue() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL("std::string quzo::Term::getRealValue() const");
  QUZO_TERM_CHECK_VALUE(isRationalKind(*d_node))
      << "Term to be a rational value when calling getRealValue()";
  const Rational& r = d_node->getConst<Rational>();
  std::string s = r.toString(10);
  return r.isIntegral() ? s + "/1" : s;
  QUZO_API_TRY_CATCH_END;
}

int32_t Term::getRealOrIntegerValueSign() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL(
      "int32_t quzo::Term::getRealOrIntegerValueSign() const");
  return getRationalPayload(*d_node).sgn();
  QUZO_API_TRY_CATCH_END;
}

RoundingMode Term::getRoundingModeValue() const
    QUZO_TERM_ACCESSOR("quzo::RoundingMode quzo::Term::getRoundingModeValue() "
                       "const",
                       n.getKind() == ikind::CONST_ROUNDINGMODE,
                       "Term to be a floating-point rounding mode value when "
                       "calling getRoundingModeValue()",
                       internal::toInterfaceRoundingMode(
                           n.getConst<internal::RoundingMode>()))

std::string Term::getUninterpretedSortValue() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL(
      "std::string quzo::Term::getUninterpretedSortValue() const");
  QUZO_TERM_CHECK_VALUE(d_node->getKind() == ikind::UNINTERPRETED_SORT_VALUE)
      << "Term to be an abstract value when calling "
         "getUninterpretedSortValue()";
  return internal::streamed(
      d_node->getConst<internal::UninterpretedSortValue>());
  QUZO_API_TRY_CATCH_END;
}

std::pair<Sort, uint32_t> Term::getCardinalityConstraint() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL(
      "std::pair<quzo::Sort, unsigned int> "
      "quzo::Term::getCardinalityConstraint() const");
  QUZO_TERM_CHECK_VALUE(d_node->getKind() == ikind::CARDINALITY_CONSTRAINT)
      << "Term to be a cardinality constraint when calling "
         "getCardinalityConstraint()";
  const auto& cc =
      d_node->getOperator().getConst<internal::CardinalityConstraint>();
  QUZO_TERM_CHECK_VALUE(fitsUInt32(cc.getUpperBound()))
      << "Upper bound for cardinality constraint does not fit uint32_t";
  return {Sort(d_tm, cc.getType()), cc.getUpperBound().getUnsignedInt()};
  QUZO_API_TRY_CATCH_END;
}

SkolemId Term::getSkolemId() const
    QUZO_TERM_ACCESSOR("quzo::SkolemId quzo::Term::getSkolemId() const",
                       n.getKind() == ikind::SKOLEM,
                       "Term to be a skolem when calling getSkolemId",
                       n.getSkolemId())

/* ---- Fixed-width numbers ---- */

int32_t Term::getInt32Value() const
    QUZO_TERM_ACCESSOR("int32_t quzo::Term::getInt32Value() const",
        isInt32Constant(n),
        "Term to be a 32-bit integer value when calling getInt32Value()",
        n.getConst<Rational>().getNumerator().getSignedInt())

uint32_t Term::getUInt32Value() const
    QUZO_TERM_ACCESSOR("uint32_t quzo::Term::getUInt32Value() const",
                       isUInt32Constant(n),
                       "Term to be a unsigned 32-bit integer value when "
                       "calling getUInt32Value()",
                       n.getConst<Rational>().getNumerator().getUnsignedInt())

int64_t Term::getInt64Value() const
    QUZO_TERM_ACCESSOR("int64_t quzo::Term::getInt64Value() const",
        isInt64Constant(n),
        "Term to be a 64-bit integer value when calling getInt64Value()",
        n.getConst<Rational>().getNumerator().getSigned64())

uint64_t Term::getUInt64Value() const
    QUZO_TERM_ACCESSOR("uint64_t quzo::Term::getUInt64Value() const",
                       isUInt64Constant(n),
                       "Term to be a unsigned 64-bit integer value when "
                       "calling getUInt64Value()",
                       n.getConst<Rational>().getNumerator().getUnsigned64())

std::pair<int32_t, uint32_t> Term::getReal32Value() const
    QUZO_TERM_ACCESSOR("std::pair<int, unsigned int> quzo::Term::getReal32Value() const",
        isReal32Constant(n),
        "Term to be a 32-bit rational value when calling getReal32Value()",
        (std::pair<int32_t, uint32_t>{
            n.getConst<Rational>().getNumerator().getSignedInt(),
            n.getConst<Rational>().getDenominator().getUnsignedInt()}))

std::pair<int64_t, uint64_t> Term::getReal64Value() const
    QUZO_TERM_ACCESSOR("std::pair<long long int, long long unsigned int> "
        "quzo::Term::getReal64Value() const",
        isReal64Constant(n),
        "Term to be a 64-bit rational value when calling getReal64Value()",
        (std::pair<int64_t, uint64_t>{
            n.getConst<Rational>().getNumerator().getSigned64(),
            n.getConst<Rational>().getDenominator().getUnsigned64()}))

/* ---- Composite values ---- */

Term Term::getConstArrayBase() const
    QUZO_TERM_ACCESSOR("quzo::Term quzo::Term::getConstArrayBase() const",
                       n.getKind() == ikind::STORE_ALL,
                       "Term to be a constant array when calling "
                       "getConstArrayBase()",
                       wrap(n.getConst<internal::ArrayStoreAll>().getValue()))

std::tuple<uint32_t, uint32_t, Term> Term::getFloatingPointValue() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL(
      "std::tuple<unsigned int, unsigned int, quzo::Term> "
      "quzo::Term::getFloatingPointValue() const");
  QUZO_TERM_CHECK_VALUE(d_node->getKind() == ikind::CONST_FLOATINGPOINT)
      << "Term to be a floating-point value when calling "
         "getFloatingPointValue()";
  const auto& fp = d_node->getConst<internal::FloatingPoint>();
  Node bv = d_node->getNodeManager()->mkConst(fp.pack());
  bv.getType(true);
  return {fp.getSize().exponentWidth(), fp.getSize().significandWidth(),
          wrap(bv)};
  QUZO_API_TRY_CATCH_END;
}

namespace
{

/** The rational value of a real algebraic number constant. The number layer
 * holds rational numbers only; an irrational one is refused. */
Node ranBound(const Node& n, const char* what)
{
  const auto& ran =
      n.getOperator().getConst<internal::RealAlgebraicNumber>();
  if (!ran.isRational())
  {
    throw internal::RealAlgebraicNumber::irrationalUnsupported(what);
  }
  return n.getNodeManager()->mkConstReal(ran.toRational());
}

}  // namespace

Term Term::getRealAlgebraicNumberDefiningPolynomial(const Term& v) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL(
      "quzo::Term quzo::Term::getRealAlgebraicNumberDefiningPolynomial(const "
      "quzo::Term&) const");
  QUZO_TERM_CHECK_VALUE(d_node->getKind() == ikind::REAL_ALGEBRAIC_NUMBER)
      << "Term to be a real algebraic number when calling "
         "getRealAlgebraicNumberDefiningPolynomial()";
  QUZO_API_ARG_CHECK_EXPECTED(v.getKind() == Kind::VARIABLE, v, "v")
      << "expected a variable as argument when calling "
         "getRealAlgebraicNumberDefiningPolynomial()";
  /* A rational number has no defining polynomial: the null term. */
  ranBound(*d_node, "the defining polynomial of a real algebraic number");
  return Term();
  QUZO_API_TRY_CATCH_END;
}

Term Term::getRealAlgebraicNumberLowerBound() const
    QUZO_TERM_ACCESSOR("quzo::Term "
                       "quzo::Term::getRealAlgebraicNumberLowerBound() const",
                       n.getKind() == ikind::REAL_ALGEBRAIC_NUMBER,
                       "Term to be a real algebraic number when calling "
                       "getRealAlgebraicNumberLowerBound()",
                       wrap(ranBound(n, "the lower bound of a real algebraic "
                                        "number")))

Term Term::getRealAlgebraicNumberUpperBound() const
    QUZO_TERM_ACCESSOR("quzo::Term "
                       "quzo::Term::getRealAlgebraicNumberUpperBound() const",
                       n.getKind() == ikind::REAL_ALGEBRAIC_NUMBER,
                       "Term to be a real algebraic number when calling "
                       "getRealAlgebraicNumberUpperBound()",
                       wrap(ranBound(n, "the upper bound of a real algebraic "
                                        "number")))

std::vector<Term> Term::getSkolemIndices() const
    QUZO_TERM_ACCESSOR("std::vector<quzo::Term> quzo::Term::getSkolemIndices() "
                       "const",
                       n.getKind() == ikind::SKOLEM,
                       "Term to be a skolem when calling getSkolemIndices",
                       nodeVectorToTerms(d_tm, n.getSkolemIndices()))

std::vector<Term> Term::getSequenceValue() const
    QUZO_TERM_ACCESSOR("std::vector<quzo::Term> quzo::Term::getSequenceValue() "
                       "const",
                       n.getKind() == ikind::CONST_SEQUENCE,
                       "Term to be a sequence value when calling "
                       "getSequenceValue()",
                       nodeVectorToTerms(
                           d_tm, n.getConst<internal::Sequence>().getVec()))

std::vector<Term> Term::getTupleValue() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL(
      "std::vector<quzo::Term> quzo::Term::getTupleValue() const");
  QUZO_TERM_CHECK_VALUE(isTupleConstant(*d_node))
      << "Term to be a tuple value when calling getTupleValue()";
  std::vector<Term> res;
  for (const Node& c : *d_node) res.push_back(wrap(c));
  return res;
  QUZO_API_TRY_CATCH_END;
}

std::set<Term> Term::getSetValue() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_TERM_CHECK_NOT_NULL("std::set<quzo::Term> quzo::Term::getSetValue() const");
  QUZO_TERM_CHECK_VALUE(isSetConstant(*d_node))
      << "Term to be a set value when calling getSetValue()";
  std::set<Term> res;
  collectSet(res, *d_node, d_tm);
  return res;
  QUZO_API_TRY_CATCH_END;
}

void Term::collectSet(std::set<Term>& set, const Node& node, TermManager* tm)
{
  /* A walk with an explicit stack over the unions of singletons. */
  std::vector<Node> stack{node};
  while (!stack.empty())
  {
    Node n = stack.back();
    stack.pop_back();
    switch (n.getKind())
    {
      case ikind::SET_UNION:
        for (size_t i = n.getNumChildren(); i > 0; --i)
        {
          stack.push_back(n[i - 1]);
        }
        break;
      case ikind::SET_SINGLETON: set.insert(Term(tm, n[0])); break;
      case ikind::SET_EMPTY: break;
      default:
        QUZO_API_ARG_CHECK_EXPECTED(false, n, "node")
            << "Term to be a set value when calling getSetValue()";
    }
  }
}

#undef QUZO_TERM_ACCESSOR
#undef QUZO_TERM_CHECK_VALUE
#undef QUZO_TERM_CHECK_NOT_NULL

}  // namespace quzo
