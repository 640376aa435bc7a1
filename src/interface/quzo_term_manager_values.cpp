/*
 * TermManager: the values of every theory. Booleans, pi, integers, reals and
 * bit-vectors from machine numbers and text; strings, regular expressions,
 * empty collections, constant arrays and the separation-logic constants;
 * floating-point values, rounding modes, finite-field elements and
 * cardinality constraints. Values are pooled: equal values are one node.
 */
#include <stdexcept>

#include "expr/array_store_all.h"
#include "expr/cardinality_constraint.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/type_node.h"
#include "interface/kind_tables.h"
#include "interface/quzo_term_manager.h"
#include "interface/term_manager_checks.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floatingpoint.h"
#include "util/floatingpoint_size.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/string.h"

namespace quzo
{

using internal::Integer;
using internal::Node;
using internal::Rational;
using internal::TypeNode;
namespace ikind = internal::kind;

template <class T>
Term TermManager::mkValHelper(const T& payload) const
{
  Node n = d_nm->mkConst(payload);
  (void)n.getType(true);
  return wrap(n);
}

/* ---- Booleans, arithmetic and bit-vectors ---- */

Term TermManager::mkTrue() const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->mkConst(true));
  QUZO_TM_EXIT;
}

Term TermManager::mkFalse() const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->mkConst(false));
  QUZO_TM_EXIT;
}

Term TermManager::mkBoolean(bool val) const
{
  QUZO_TM_ENTRY;
  return wrap(d_nm->mkConst(val));
  QUZO_TM_EXIT;
}

Term TermManager::mkPi() const
{
  QUZO_TM_ENTRY;
  Node n = d_nm->mkNullaryOperator(d_nm->realType(), ikind::PI);
  (void)n.getType(true);
  return wrap(n);
  QUZO_TM_EXIT;
}

Term TermManager::mkRationalValHelper(const Rational& r, bool isInt) const
{
  Node n = isInt ? d_nm->mkConstInt(r) : d_nm->mkConstReal(r);
  (void)n.getType(true);
  return wrap(n);
}

namespace
{

/** Whether the text after the first "/" is missing or denotes zero. */
bool hasZeroDenominator(const std::string& s, size_t slash)
{
  std::string den = s.substr(slash + 1);
  if (!den.empty() && den[0] == '-') den = den.substr(1);
  return den.empty() || den.find_first_not_of('0') == std::string::npos;
}

}  // namespace

Term TermManager::mkRealOrIntegerFromStrHelper(const std::string& s,
                                               bool isInt) const
{
  Rational r;
  try
  {
    size_t slash = s.find('/');
    if (slash != std::string::npos)
    {
      if (hasZeroDenominator(s, slash)) throw std::invalid_argument("");
      r = Rational(s, 10);
    }
    else
    {
      r = Rational::parseDecimal(s);
    }
  }
  catch (const std::invalid_argument&)
  {
    throw std::invalid_argument(
        "cannot construct Real or Int from string argument '" + s + "'");
  }
  return mkRationalValHelper(r, isInt);
}

Term TermManager::mkInteger(const std::string& s) const
{
  QUZO_TM_ENTRY;
  QUZO_API_ARG_CHECK_EXPECTED(isValidInteger(s), s, "s") << "an integer ";
  return mkRealOrIntegerFromStrHelper(s, true);
  QUZO_TM_EXIT;
}

Term TermManager::mkInteger(int64_t val) const
{
  QUZO_TM_ENTRY;
  return mkRationalValHelper(Rational(val), true);
  QUZO_TM_EXIT;
}

Term TermManager::mkReal(const std::string& s) const
{
  QUZO_TM_ENTRY;
  QUZO_API_ARG_CHECK_EXPECTED(s != ".", s, "s")
      << "a string representing a real or rational value.";
  return mkRealOrIntegerFromStrHelper(s, false);
  QUZO_TM_EXIT;
}

Term TermManager::mkReal(int64_t val) const
{
  QUZO_TM_ENTRY;
  return mkRationalValHelper(Rational(val), false);
  QUZO_TM_EXIT;
}

Term TermManager::mkReal(int64_t num, int64_t den) const
{
  QUZO_TM_ENTRY;
  QUZO_API_CHECK(den != 0) << "invalid denominator '" << den << "'";
  return mkRationalValHelper(Rational(Integer(num), Integer(den)), false);
  QUZO_TM_EXIT;
}

Term TermManager::mkBVFromIntHelper(uint32_t size, uint64_t val) const
{
  QUZO_API_ARG_CHECK_EXPECTED(size > 0, size, "size") << "a bit-width > 0";
  return mkValHelper(internal::BitVector(size, Integer(val)));
}

Term TermManager::mkBVFromStrHelper(uint32_t size, const std::string& s,
                                    uint32_t base) const
{
  QUZO_API_ARG_CHECK_EXPECTED(size > 0, size, "size") << "a bit-width > 0";
  QUZO_API_ARG_CHECK_EXPECTED(!s.empty(), s, "s") << "a non-empty string";
  QUZO_API_ARG_CHECK_EXPECTED(base == 2 || base == 10 || base == 16, base,
                              "base")
      << "base 2, 10, or 16";
  Integer v(s, base);
  /* -(2^(size-1)) <= v < 2^size, tested through residues so that no power
   * of a client's width is ever computed. */
  bool fits;
  if (v.sgn() < 0)
  {
    Integer m = -v - Integer(1);
    fits = m.modByPow2(size - 1) == m;
  }
  else
  {
    fits = v.modByPow2(size) == v;
  }
  QUZO_API_CHECK(fits)
      << "overflow in bit-vector construction (specified bit-vector size "
      << size << " too small to hold value " << s << ")";
  return mkValHelper(internal::BitVector(size, v));
}

Term TermManager::mkBitVector(uint32_t size, uint64_t val) const
{
  QUZO_TM_ENTRY;
  return mkBVFromIntHelper(size, val);
  QUZO_TM_EXIT;
}

Term TermManager::mkBitVector(uint32_t size, const std::string& s,
                              uint32_t base) const
{
  QUZO_TM_ENTRY;
  return mkBVFromStrHelper(size, s, base);
  QUZO_TM_EXIT;
}

/* ---- Strings, regular expressions, collections, separation logic ---- */

Term TermManager::mkRegexpAll() const
{
  QUZO_TM_ENTRY;
  Node n = d_nm->mkNode(ikind::REGEXP_ALL);
  (void)n.getType(true);
  return wrap(n);
  QUZO_TM_EXIT;
}

Term TermManager::mkRegexpAllchar() const
{
  QUZO_TM_ENTRY;
  Node n = d_nm->mkNode(ikind::REGEXP_ALLCHAR);
  (void)n.getType(true);
  return wrap(n);
  QUZO_TM_EXIT;
}

Term TermManager::mkRegexpNone() const
{
  QUZO_TM_ENTRY;
  Node n = d_nm->mkNode(ikind::REGEXP_NONE);
  (void)n.getType(true);
  return wrap(n);
  QUZO_TM_EXIT;
}

Term TermManager::mkEmptySet(const Sort& sort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  QUZO_API_ARG_CHECK_EXPECTED(sort.d_type->isSet(), sort, "sort")
      << "null sort or set sort";
  return mkValHelper(internal::EmptySet(*sort.d_type));
  QUZO_TM_EXIT;
}

Term TermManager::mkEmptyBag(const Sort& sort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  QUZO_API_ARG_CHECK_EXPECTED(sort.d_type->isBag(), sort, "sort")
      << "null sort or bag sort";
  return mkValHelper(internal::EmptyBag(*sort.d_type));
  QUZO_TM_EXIT;
}

Term TermManager::mkSepEmp() const
{
  QUZO_TM_ENTRY;
  Node n = d_nm->mkNullaryOperator(d_nm->booleanType(), ikind::SEP_EMP);
  (void)n.getType(true);
  return wrap(n);
  QUZO_TM_EXIT;
}

Term TermManager::mkSepNil(const Sort& sort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  Node n = d_nm->mkNullaryOperator(*sort.d_type, ikind::SEP_NIL);
  (void)n.getType(true);
  return wrap(n);
  QUZO_TM_EXIT;
}

Term TermManager::mkString(const std::string& s, bool useEscSequences) const
{
  QUZO_TM_ENTRY;
  return mkValHelper(internal::String(s, useEscSequences));
  QUZO_TM_EXIT;
}

Term TermManager::mkString(const std::wstring& s) const
{
  QUZO_TM_ENTRY;
  /* A wide character may hold any 32-bit value here; a code point outside
   * the alphabet of strings would make a constant no theory can handle. */
  for (size_t i = 0, n = s.size(); i < n; ++i)
  {
    QUZO_API_ELEM_CHECK_EXPECTED(
        static_cast<uint32_t>(s[i]) < internal::String::kAlphabetSize,
        "character", "s", i)
        << "a code point below 0x30000";
  }
  return mkValHelper(internal::String(s));
  QUZO_TM_EXIT;
}

Term TermManager::mkEmptySequence(const Sort& sort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  return wrap(d_nm->mkConst(internal::Sequence(*sort.d_type, {})));
  QUZO_TM_EXIT;
}

Term TermManager::mkUniverseSet(const Sort& sort) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  return wrap(d_nm->mkNullaryOperator(*sort.d_type, ikind::SET_UNIVERSE));
  QUZO_TM_EXIT;
}

Term TermManager::mkConstArray(const Sort& sort, const Term& val) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  QUZO_TM_CHECK_TERM(val, "val");
  QUZO_API_ARG_CHECK_EXPECTED(sort.d_type->isArray(), sort, "sort")
      << "an array sort";
  QUZO_API_CHECK((*sort.d_type)[1] == val.d_node->getType())
      << "value does not match element sort";
  QUZO_API_ARG_CHECK_EXPECTED(val.d_node->isConst(), val, "val") << "a value";
  return mkValHelper(internal::ArrayStoreAll(*sort.d_type, *val.d_node));
  QUZO_TM_EXIT;
}

/* ---- Floating point, rounding modes, finite fields, cardinality ---- */

/** The widths of a floating-point sort: both above 1. */
#define QUZO_TM_CHECK_FP_SIZES(exp, sig)                                       \
  QUZO_API_ARG_CHECK_EXPECTED((exp) > 1, (exp), "exp") << "exponent size > 1"; \
  QUZO_API_ARG_CHECK_EXPECTED((sig) > 1, (sig), "sig") << "significand size "  \
                                                          "> 1"

template <class F>
Term TermManager::mkFloatingPointSpecial(uint32_t exp, uint32_t sig,
                                         F make) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_FP_SIZES(exp, sig);
  return mkValHelper(make(internal::FloatingPointSize(exp, sig)));
  QUZO_TM_EXIT;
}

Term TermManager::mkFloatingPointPosInf(uint32_t exp, uint32_t sig) const
{
  return mkFloatingPointSpecial(
      exp, sig,
      [](const auto& s) { return internal::FloatingPoint::makeInf(s, false); });
}

Term TermManager::mkFloatingPointNegInf(uint32_t exp, uint32_t sig) const
{
  return mkFloatingPointSpecial(
      exp, sig,
      [](const auto& s) { return internal::FloatingPoint::makeInf(s, true); });
}

Term TermManager::mkFloatingPointNaN(uint32_t exp, uint32_t sig) const
{
  return mkFloatingPointSpecial(
      exp, sig,
      [](const auto& s) { return internal::FloatingPoint::makeNaN(s); });
}

Term TermManager::mkFloatingPointPosZero(uint32_t exp, uint32_t sig) const
{
  return mkFloatingPointSpecial(
      exp, sig,
      [](const auto& s)
      { return internal::FloatingPoint::makeZero(s, false); });
}

Term TermManager::mkFloatingPointNegZero(uint32_t exp, uint32_t sig) const
{
  return mkFloatingPointSpecial(
      exp, sig,
      [](const auto& s) { return internal::FloatingPoint::makeZero(s, true); });
}

Term TermManager::mkFloatingPoint(uint32_t exp, uint32_t sig,
                                  const Term& val) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_TERM(val, "val");
  QUZO_TM_CHECK_FP_SIZES(exp, sig);
  TypeNode t = val.d_node->getType();
  /* A value of another sort gets the second message: it has no width. */
  if (t.isBitVector())
  {
    QUZO_API_ARG_CHECK_EXPECTED(t.getBitVectorSize() == exp + sig, val, "val")
        << "a bit-vector value with bit-width '" << (exp + sig) << "'";
  }
  QUZO_API_ARG_CHECK_EXPECTED(t.isBitVector() && val.d_node->isConst(), val,
                              "val")
      << "bit-vector value";
  return mkValHelper(internal::FloatingPoint(
      exp, sig, val.d_node->getConst<internal::BitVector>()));
  QUZO_TM_EXIT;
}

Term TermManager::mkFloatingPoint(const Term& sign, const Term& exp,
                                  const Term& sig) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_TERM(sign, "sign");
  QUZO_TM_CHECK_TERM(exp, "exp");
  QUZO_TM_CHECK_TERM(sig, "sig");
  const std::pair<const Term*, const char*> parts[] = {
      {&sign, "sign"}, {&exp, "exp"}, {&sig, "sig"}};
  for (const auto& [t, name] : parts)
  {
    QUZO_API_ARG_CHECK_EXPECTED(
        t->d_node->getType().isBitVector() && t->d_node->isConst(), *t, name)
        << "bit-vector value";
  }
  const auto& bvSign = sign.d_node->getConst<internal::BitVector>();
  const auto& bvExp = exp.d_node->getConst<internal::BitVector>();
  const auto& bvSig = sig.d_node->getConst<internal::BitVector>();
  QUZO_API_ARG_CHECK_EXPECTED(bvSign.getSize() == 1, sign, "sign")
      << "a bit-vector value of size 1";
  QUZO_API_ARG_CHECK_EXPECTED(bvExp.getSize() > 1, exp, "exp")
      << "a bit-vector value of size > 1";
  return mkValHelper(
      internal::FloatingPoint(bvExp.getSize(), bvSig.getSize() + 1,
                              bvSign.concat(bvExp).concat(bvSig)));
  QUZO_TM_EXIT;
}

Term TermManager::mkRoundingMode(RoundingMode rm) const
{
  QUZO_TM_ENTRY;
  return mkValHelper(internal::toInternalRoundingMode(rm));
  QUZO_TM_EXIT;
}

Term TermManager::mkFiniteFieldElem(const std::string& value, const Sort& sort,
                                    uint32_t base) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  QUZO_API_ARG_CHECK_EXPECTED(sort.d_type->isFiniteField(), sort, "sort")
      << "a finite field sort";
  Integer v(value, base);
  const Integer& size = sort.d_type->getFfSize();
  return mkValHelper(
      internal::FiniteFieldValue(v.floorDivideRemainder(size), size));
  QUZO_TM_EXIT;
}

Term TermManager::mkCardinalityConstraint(const Sort& sort,
                                          uint32_t upperBound) const
{
  QUZO_TM_ENTRY;
  QUZO_TM_CHECK_SORT(sort, "sort");
  QUZO_API_ARG_CHECK_EXPECTED(sort.d_type->isUninterpretedSort(), sort, "sort")
      << "an uninterpreted sort";
  QUZO_API_ARG_CHECK_EXPECTED(upperBound > 0, upperBound, "upperBound")
      << "a value > 0";
  Node op = d_nm->mkConst(
      internal::CardinalityConstraint(*sort.d_type, Integer(upperBound)));
  internal::NodeBuilder nb(d_nm, ikind::CARDINALITY_CONSTRAINT);
  nb << op;
  return wrap(nb.constructNode());
  QUZO_TM_EXIT;
}

}  // namespace quzo
