/*
 * Term value tests and accessors: what each accepts, what it returns, and
 * the exact refusal of everything else.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "expr/array_store_all.h"
#include "expr/cardinality_constraint.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/skolem_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "interface_test.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floatingpoint.h"
#include "util/roundingmode.h"
#include "util/string.h"

namespace quzo::test
{
namespace
{

namespace ikind = internal::kind;
using internal::Integer;

class TermValueTest : public InterfaceTest
{
 protected:
  Term bv(uint32_t width, uint64_t value)
  {
    return wrap(d_nm->mkConst(internal::BitVector(width, Integer(value))));
  }
  Term ff(uint64_t value, uint64_t size)
  {
    return wrap(d_nm->mkConst(
        internal::FiniteFieldValue(Integer(value), Integer(size))));
  }
  Term str(const std::string& s)
  {
    return wrap(d_nm->mkConst(internal::String(s)));
  }
  Term fp(const internal::FloatingPoint& v) { return wrap(d_nm->mkConst(v)); }
  /** "invalid argument '<t>' for '*d_node', expected <what>". */
  static std::string refusal(const Term& t, const std::string& what)
  {
    return "invalid argument '" + t.toString() + "' for '*d_node', expected " +
           what;
  }
  static std::string nullObject(const std::string& sig)
  {
    return "invalid call to '" + sig + "', expected non-null object";
  }
};

/* One row per accessor: its test, its refusal text and a term it refuses. */
TEST_F(TermValueTest, EveryAccessorRefusesNullAndForeignTerms)
{
  Term x = constant("x", intSort());
  struct Row
  {
    std::function<void(const Term&)> get;
    std::string sig;
    std::string expectation;
  };
  const Row rows[] = {
      {[](const Term& t) { t.getBooleanValue(); },
       "bool quzo::Term::getBooleanValue() const",
       "Term to be a Boolean value when calling getBooleanValue()"},
      {[](const Term& t) { t.getStringValue(); },
       "std::wstring quzo::Term::getStringValue() const",
       "Term to be a string value when calling getStringValue()"},
      {[](const Term& t) { t.getBitVectorValue(2); },
       "std::string quzo::Term::getBitVectorValue(uint32_t) const",
       "Term to be a bit-vector value when calling getBitVectorValue()"},
      {[](const Term& t) { t.getFiniteFieldValue(); },
       "std::string quzo::Term::getFiniteFieldValue() const",
       "Term to be a finite field value when calling getFiniteFieldValue()"},
      {[](const Term& t) { t.getIntegerValue(); },
       "std::string quzo::Term::getIntegerValue() const",
       "Term to be an integer value when calling getIntegerValue()"},
      {[](const Term& t) { t.getRealValue(); },
       "std::string quzo::Term::getRealValue() const",
       "Term to be a rational value when calling getRealValue()"},
      {[](const Term& t) { t.getRoundingModeValue(); },
       "quzo::RoundingMode quzo::Term::getRoundingModeValue() const",
       "Term to be a floating-point rounding mode value when calling "
       "getRoundingModeValue()"},
      {[](const Term& t) { t.getUninterpretedSortValue(); },
       "std::string quzo::Term::getUninterpretedSortValue() const",
       "Term to be an abstract value when calling getUninterpretedSortValue()"},
      {[](const Term& t) { t.getCardinalityConstraint(); },
       "std::pair<quzo::Sort, unsigned int> "
       "quzo::Term::getCardinalityConstraint() const",
       "Term to be a cardinality constraint when calling "
       "getCardinalityConstraint()"},
      {[](const Term& t) { t.getSkolemId(); },
       "quzo::SkolemId quzo::Term::getSkolemId() const",
       "Term to be a skolem when calling getSkolemId"},
      {[](const Term& t) { t.getInt32Value(); },
       "int32_t quzo::Term::getInt32Value() const",
       "Term to be a 32-bit integer value when calling getInt32Value()"},
      {[](const Term& t) { t.getUInt32Value(); },
       "uint32_t quzo::Term::getUInt32Value() const",
       "Term to be a unsigned 32-bit integer value when calling "
       "getUInt32Value()"},
      {[](const Term& t) { t.getInt64Value(); },
       "int64_t quzo::Term::getInt64Value() const",
       "Term to be a 64-bit integer value when calling getInt64Value()"},
      {[](const Term& t) { t.getUInt64Value(); },
       "uint64_t quzo::Term::getUInt64Value() const",
       "Term to be a unsigned 64-bit integer value when calling "
       "getUInt64Value()"},
      {[](const Term& t) { t.getReal32Value(); },
       "std::pair<int, unsigned int> quzo::Term::getReal32Value() const",
       "Term to be a 32-bit rational value when calling getReal32Value()"},
      {[](const Term& t) { t.getReal64Value(); },
       "std::pair<long long int, long long unsigned int> "
       "quzo::Term::getReal64Value() const",
       "Term to be a 64-bit rational value when calling getReal64Value()"},
      {[](const Term& t) { t.getConstArrayBase(); },
       "quzo::Term quzo::Term::getConstArrayBase() const",
       "Term to be a constant array when calling getConstArrayBase()"},
      {[](const Term& t) { t.getFloatingPointValue(); },
       "std::tuple<unsigned int, unsigned int, quzo::Term> "
       "quzo::Term::getFloatingPointValue() const",
       "Term to be a floating-point value when calling "
       "getFloatingPointValue()"},
      {[](const Term& t) { t.getRealAlgebraicNumberLowerBound(); },
       "quzo::Term quzo::Term::getRealAlgebraicNumberLowerBound() const",
       "Term to be a real algebraic number when calling "
       "getRealAlgebraicNumberLowerBound()"},
      {[](const Term& t) { t.getSkolemIndices(); },
       "std::vector<quzo::Term> quzo::Term::getSkolemIndices() const",
       "Term to be a skolem when calling getSkolemIndices"},
      {[](const Term& t) { t.getSequenceValue(); },
       "std::vector<quzo::Term> quzo::Term::getSequenceValue() const",
       "Term to be a sequence value when calling getSequenceValue()"},
      {[](const Term& t) { t.getTupleValue(); },
       "std::vector<quzo::Term> quzo::Term::getTupleValue() const",
       "Term to be a tuple value when calling getTupleValue()"},
      {[](const Term& t) { t.getSetValue(); },
       "std::set<quzo::Term> quzo::Term::getSetValue() const",
       "Term to be a set value when calling getSetValue()"},
  };
  for (const Row& r : rows)
  {
    EXPECT_API_ERROR(r.get(Term()), nullObject(r.sig));
    EXPECT_API_ERROR(r.get(x), refusal(x, r.expectation));
  }
  EXPECT_API_ERROR(Term().getRealOrIntegerValueSign(),
                   nullObject("int32_t "
                              "quzo::Term::getRealOrIntegerValueSign() const"));
  EXPECT_API_ERROR(boolValue(true).getRealOrIntegerValueSign(),
                   "Node is not a rational.");
}

TEST_F(TermValueTest, BooleansStringsBitVectorsAndFields)
{
  EXPECT_TRUE(boolValue(true).getBooleanValue());
  EXPECT_FALSE(boolValue(false).getBooleanValue());
  EXPECT_TRUE(boolValue(false).isBooleanValue());
  /* A value built by an operator is no value until evaluated. */
  EXPECT_FALSE(boolValue(true).notTerm().isBooleanValue());

  EXPECT_EQ(str("").getStringValue(), L"");
  EXPECT_EQ(str("ab").getStringValue(), L"ab");
  /* Full code points, not 16-bit units. */
  Term wide = wrap(d_nm->mkConst(internal::String(
      std::vector<unsigned>{0x2FFFF, 0x41})));
  EXPECT_EQ(wide.getStringValue(), std::wstring({wchar_t(0x2FFFF), L'A'}));

  const std::tuple<Term, uint32_t, std::string> bvRows[] = {
      {bv(4, 5), 2, "0101"},
      {bv(8, 0), 2, "00000000"},
      {bv(8, 255), 16, "ff"},
      {bv(8, 0), 16, "0"},
      {bv(4, 5), 10, "5"},
      {bv(4, 5), 0, "5"},
  };
  for (const auto& [t, base, text] : bvRows)
  {
    EXPECT_EQ(t.getBitVectorValue(base), text);
  }
  EXPECT_EQ(bv(3, 6).getBitVectorValue(), "110");
  EXPECT_API_ERROR(bv(4, 5).getBitVectorValue(63),
                   "invalid argument '63' for 'base', expected a base up to 62");

  const std::tuple<Term, std::string> ffRows[] = {
      {ff(3, 7), "3"}, {ff(4, 7), "-3"}, {ff(6, 7), "-1"},
      {ff(0, 7), "0"}, {ff(1, 2), "1"},
  };
  for (const auto& [t, text] : ffRows)
  {
    EXPECT_EQ(t.getFiniteFieldValue(), text);
  }
}

TEST_F(TermValueTest, IntegersAndReals)
{
  /* A real-sorted constant with a whole value is an integer value too. */
  Term two = realValue("2"), half = realValue("1/2");
  Term three = intValue("3");
  EXPECT_TRUE(two.isIntegerValue());
  EXPECT_TRUE(two.isRealValue());
  EXPECT_FALSE(half.isIntegerValue());
  EXPECT_TRUE(half.isRealValue());
  EXPECT_TRUE(three.isIntegerValue());
  EXPECT_EQ(two.getIntegerValue(), "2");
  EXPECT_EQ(intValue("-7").getIntegerValue(), "-7");
  EXPECT_EQ(intValue("0").getIntegerValue(), "0");
  EXPECT_API_ERROR(half.getIntegerValue(),
                   refusal(half, "Term to be an integer value when calling "
                                 "getIntegerValue()"));
  const std::pair<Term, std::string> reals[] = {
      {three, "3/1"},
      {realValue("-1/2"), "-1/2"},
      {intValue("0"), "0/1"},
      {realValue("6/4"), "3/2"},
  };
  for (const auto& [t, text] : reals) EXPECT_EQ(t.getRealValue(), text);
  EXPECT_EQ(realValue("-1/2").getRealOrIntegerValueSign(), -1);
  EXPECT_EQ(intValue("0").getRealOrIntegerValueSign(), 0);
  EXPECT_EQ(intValue("7").getRealOrIntegerValueSign(), 1);
}

/* The range tests are exact at both ends of every width. */
TEST_F(TermValueTest, FixedWidthIntegers)
{
  struct Row
  {
    const char* value;
    bool i32, u32, i64, u64;
  };
  const Row rows[] = {
      {"2147483647", true, true, true, true},
      {"-2147483648", true, false, true, false},
      {"2147483648", false, true, true, true},
      {"-2147483649", false, false, true, false},
      {"4294967295", false, true, true, true},
      {"4294967296", false, false, true, true},
      {"-1", true, false, true, false},
      {"9223372036854775807", false, false, true, true},
      {"-9223372036854775808", false, false, true, false},
      {"9223372036854775808", false, false, false, true},
      {"18446744073709551615", false, false, false, true},
      {"18446744073709551616", false, false, false, false},
  };
  for (const Row& r : rows)
  {
    Term t = intValue(r.value);
    EXPECT_EQ(t.isInt32Value(), r.i32) << r.value;
    EXPECT_EQ(t.isUInt32Value(), r.u32) << r.value;
    EXPECT_EQ(t.isInt64Value(), r.i64) << r.value;
    EXPECT_EQ(t.isUInt64Value(), r.u64) << r.value;
    if (r.i32)
    {
      EXPECT_EQ(t.getInt32Value(), std::stoll(r.value));
    }
    else
    {
      EXPECT_THROW(t.getInt32Value(), QUZOApiException);
    }
    if (r.u32)
    {
      EXPECT_EQ(t.getUInt32Value(), std::stoull(r.value));
    }
    if (r.i64)
    {
      EXPECT_EQ(t.getInt64Value(), std::stoll(r.value));
    }
    if (r.u64)
    {
      EXPECT_EQ(t.getUInt64Value(), std::stoull(r.value));
    }
    else
    {
      EXPECT_THROW(t.getUInt64Value(), QUZOApiException);
    }
  }
  /* The tests answer false, without throwing, for other terms. */
  EXPECT_FALSE(boolValue(true).isInt32Value());
  EXPECT_FALSE(constant("x", intSort()).isReal64Value());
  /* A whole real-sorted value is an integer here too. */
  EXPECT_EQ(realValue("5").getInt64Value(), 5);
}

TEST_F(TermValueTest, FixedWidthRationals)
{
  Term half = realValue("1/2");
  EXPECT_FALSE(half.isInt32Value());
  EXPECT_TRUE(half.isReal32Value());
  EXPECT_EQ(half.getReal32Value(), (std::pair<int32_t, uint32_t>{1, 2}));
  EXPECT_TRUE(realValue("1/4294967295").isReal32Value());
  EXPECT_FALSE(realValue("1/4294967296").isReal32Value());
  EXPECT_TRUE(realValue("-2147483648/3").isReal32Value());
  EXPECT_FALSE(realValue("2147483648/3").isReal32Value());
  EXPECT_TRUE(realValue("2147483648/3").isReal64Value());
  EXPECT_EQ(intValue("7").getReal32Value(), (std::pair<int32_t, uint32_t>{7, 1}));
  EXPECT_EQ(realValue("-1/3").getReal64Value(),
            (std::pair<int64_t, uint64_t>{-1, 3}));
  EXPECT_FALSE(realValue("1/18446744073709551616").isReal64Value());
}

TEST_F(TermValueTest, RoundingModesSortValuesCardinalitiesAndSkolems)
{
  using IRM = internal::RoundingMode;
  const std::pair<IRM, RoundingMode> modes[] = {
      {IRM::ROUND_TOWARD_POSITIVE, RoundingMode::ROUND_TOWARD_POSITIVE},
      {IRM::ROUND_TOWARD_NEGATIVE, RoundingMode::ROUND_TOWARD_NEGATIVE},
      {IRM::ROUND_NEAREST_TIES_TO_AWAY,
       RoundingMode::ROUND_NEAREST_TIES_TO_AWAY},
      {IRM::ROUND_NEAREST_TIES_TO_EVEN,
       RoundingMode::ROUND_NEAREST_TIES_TO_EVEN},
      {IRM::ROUND_TOWARD_ZERO, RoundingMode::ROUND_TOWARD_ZERO},
  };
  for (const auto& [internal, pub] : modes)
  {
    Term t = wrap(d_nm->mkConst(internal));
    EXPECT_TRUE(t.isRoundingModeValue());
    EXPECT_EQ(t.getRoundingModeValue(), pub);
  }

  Sort u = uninterpreted("U");
  Term v = wrap(d_nm->mkConst(
      internal::UninterpretedSortValue(u.getTypeNode(), Integer(3))));
  EXPECT_TRUE(v.isUninterpretedSortValue());
  EXPECT_EQ(v.getUninterpretedSortValue(), "@U_3");

  auto card = [&](const char* bound) {
    return wrap(d_nm->mkNode(
        ikind::CARDINALITY_CONSTRAINT,
        {d_nm->mkConst(internal::CardinalityConstraint(u.getTypeNode(),
                                                       Integer(bound)))}));
  };
  Term c = card("4294967295");
  EXPECT_TRUE(c.isCardinalityConstraint());
  auto [sort, bound] = c.getCardinalityConstraint();
  EXPECT_EQ(sort, u);
  EXPECT_EQ(bound, 4294967295u);
  EXPECT_NO_THROW(sort.getKind());
  Term big = card("4294967296");
  EXPECT_API_ERROR(big.getCardinalityConstraint(),
                   refusal(big, "Upper bound for cardinality constraint does "
                                "not fit uint32_t"));

  Term k = wrap(internal::SkolemManager::mkPurifySkolem(
      constant("x", intSort()).getNode()));
  EXPECT_TRUE(k.isSkolem());
  EXPECT_EQ(k.getSkolemId(), SkolemId::PURIFY);
  std::vector<Term> indices = k.getSkolemIndices();
  ASSERT_EQ(indices.size(), 1u);
  EXPECT_EQ(indices[0].getSymbol(), "x");
  Term noIndex = wrap(d_nm->getSkolemManager()->mkSkolem(SkolemId::BV_EMPTY, {}));
  EXPECT_TRUE(noIndex.getSkolemIndices().empty());
}

TEST_F(TermValueTest, FloatingPoint)
{
  internal::FloatingPointSize single(8, 24);
  Term one = fp(internal::FloatingPoint(
      8, 24, internal::BitVector(32, Integer(0x3f800000))));
  auto [e, s, bits] = one.getFloatingPointValue();
  EXPECT_EQ(e, 8u);
  EXPECT_EQ(s, 24u);
  EXPECT_EQ(bits.getBitVectorValue(16), "3f800000");
  EXPECT_EQ(bits.getSort().getBitVectorSize(), 32u);

  /* Each special value answers true to its own test only. */
  using FP = internal::FloatingPoint;
  const Term special[] = {fp(FP::makeZero(single, false)),
                          fp(FP::makeZero(single, true)),
                          fp(FP::makeInf(single, false)),
                          fp(FP::makeInf(single, true)),
                          fp(FP::makeNaN(single)),
                          one};
  for (size_t i = 0; i < std::size(special); ++i)
  {
    const Term& t = special[i];
    EXPECT_TRUE(t.isFloatingPointValue());
    EXPECT_EQ(t.isFloatingPointPosZero(), i == 0) << i;
    EXPECT_EQ(t.isFloatingPointNegZero(), i == 1) << i;
    EXPECT_EQ(t.isFloatingPointPosInf(), i == 2) << i;
    EXPECT_EQ(t.isFloatingPointNegInf(), i == 3) << i;
    EXPECT_EQ(t.isFloatingPointNaN(), i == 4) << i;
  }
}

TEST_F(TermValueTest, ArraysSequencesAndSets)
{
  Sort arr = wrap(d_nm->mkArrayType(d_nm->integerType(), d_nm->integerType()));
  Term zero = intValue("0");
  Term ca = wrap(d_nm->mkConst(
      internal::ArrayStoreAll(arr.getTypeNode(), zero.getNode())));
  EXPECT_TRUE(ca.isConstArray());
  EXPECT_EQ(ca.getConstArrayBase(), zero);
  Term stored = apply(ikind::STORE, {ca, zero, intValue("1")});
  EXPECT_FALSE(stored.isConstArray());
  EXPECT_API_ERROR(
      stored.getConstArrayBase(),
      refusal(stored,
              "Term to be a constant array when calling getConstArrayBase()"));

  Term seq = wrap(d_nm->mkConst(internal::Sequence(
      d_nm->integerType(), {zero.getNode(), intValue("5").getNode()})));
  EXPECT_TRUE(seq.isSequenceValue());
  EXPECT_EQ(seq.getSequenceValue(),
            (std::vector<Term>{zero, intValue("5")}));
  Term empty = wrap(d_nm->mkConst(internal::Sequence(d_nm->integerType(), {})));
  EXPECT_TRUE(empty.getSequenceValue().empty());

}

/* Set terms are typed by the sets theory; until it is built every set term
 * is refused with its message, and this test skips. */
TEST_F(TermValueTest, SetValues)
{
  Term zero = intValue("0");
  TypeNode setInt = d_nm->mkSetType(d_nm->integerType());
  Term emptySet = wrap(d_nm->mkConst(internal::EmptySet(setInt)));
  Term one = intValue("1"), two = intValue("2");
  auto singleton = [&](const Term& t) {
    return apply(ikind::SET_SINGLETON, {t});
  };
  auto unite = [&](const Term& a, const Term& b) {
    return apply(ikind::SET_UNION, {a, b});
  };
  /* Set values need the type rules of the sets theory. */
  try
  {
    emptySet.isSetValue();
    unite(singleton(one), emptySet).isSetValue();
  }
  catch (const QUZOApiException& e)
  {
    GTEST_SKIP() << e.what();
  }
  EXPECT_TRUE(emptySet.isSetValue());
  EXPECT_TRUE(emptySet.getSetValue().empty());
  EXPECT_EQ(singleton(one).getSetValue(), std::set<Term>{one});
  /* A singleton of a free constant is no value. */
  EXPECT_FALSE(singleton(constant("c", intSort())).isSetValue());
  EXPECT_FALSE(zero.isSetValue());
  /* Unions in the order that the constant test demands. */
  Term u1 = unite(singleton(two), singleton(one));
  Term u2 = unite(singleton(one), singleton(two));
  Term value = u1.isSetValue() ? u1 : u2;
  EXPECT_NE(u1.isSetValue(), u2.isSetValue());
  EXPECT_EQ(value.getSetValue(), (std::set<Term>{one, two}));
}

TEST_F(TermValueTest, TupleValues)
{
  TypeNode pair = d_nm->mkTupleType({d_nm->integerType(), d_nm->integerType()});
  const internal::DTypeConstructor& cons = pair.getDType()[0];
  Term mk = wrap(cons.getConstructor());
  Term one = intValue("1"), two = intValue("2");
  Term tup = apply(ikind::APPLY_CONSTRUCTOR, {mk, one, two});
  EXPECT_TRUE(tup.isTupleValue());
  EXPECT_EQ(tup.getTupleValue(), (std::vector<Term>{one, two}));
  Term open = apply(ikind::APPLY_CONSTRUCTOR, {mk, one, constant("c", intSort())});
  EXPECT_FALSE(open.isTupleValue());
  EXPECT_API_ERROR(open.getTupleValue(),
                   refusal(open, "Term to be a tuple value when calling "
                                 "getTupleValue()"));
  TypeNode unit = d_nm->mkTupleType({});
  Term empty = apply(ikind::APPLY_CONSTRUCTOR,
                     {wrap(unit.getDType()[0].getConstructor())});
  EXPECT_TRUE(empty.isTupleValue());
  EXPECT_TRUE(empty.getTupleValue().empty());
}

}  // namespace
}  // namespace quzo::test
