/*
 * Sort: identity, predicates, queries, component sorts, structure and
 * substitution.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "expr/node_manager.h"
#include "interface/quzo_datatype.h"
#include "interface_test.h"

namespace quzo::test
{
namespace
{

namespace ikind = internal::kind;

class SortTest : public InterfaceTest
{
 protected:
  Sort arraySort() { return wrap(d_nm->mkArrayType(d_nm->integerType(), d_nm->realType())); }
  Sort setSort() { return wrap(d_nm->mkSetType(d_nm->integerType())); }
  Sort bagSort() { return wrap(d_nm->mkBagType(d_nm->integerType())); }
  Sort seqSort() { return wrap(d_nm->mkSequenceType(d_nm->integerType())); }
  Sort tupleSort() { return wrap(d_nm->mkTupleType({d_nm->integerType(), d_nm->booleanType()})); }
  Sort nullableSort() { return wrap(d_nm->mkNullableType(d_nm->integerType())); }
  Sort fpSort() { return wrap(d_nm->mkFloatingPointType(8, 24)); }
  static std::string nullObject(const std::string& sig)
  {
    return "invalid call to '" + sig + "', expected non-null object";
  }
};

TEST_F(SortTest, NullSortAndIdentity)
{
  Sort null, other;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null, other);
  EXPECT_EQ(std::hash<Sort>()(null), 0u);
  EXPECT_FALSE(null.isBoolean());
  EXPECT_FALSE(null.isDatatype());
  EXPECT_NO_THROW(null.toString());
  EXPECT_API_ERROR(null.hasSymbol(),
                   nullObject("bool quzo::Sort::hasSymbol() const"));
  EXPECT_API_ERROR(null.getKind(),
                   nullObject("quzo::SortKind quzo::Sort::getKind() const"));
  EXPECT_API_ERROR(
      null.getNullableElementSort(),
      nullObject("quzo::Sort quzo::Sort::getNullableElementSort() const"));
  TermManager second;
  Sort int2(&second, intSort().getTypeNode());
  EXPECT_EQ(int2, intSort());
  EXPECT_EQ(std::hash<Sort>()(int2), std::hash<Sort>()(intSort()));
  Sort u = uninterpreted("U"), v = uninterpreted("V");
  EXPECT_LT(u, v);
  EXPECT_LE(v, v);
  EXPECT_FALSE(v < v);
}

/* Each predicate holds of exactly its own sort among these. */
TEST_F(SortTest, PredicatesAndKinds)
{
  Sort fn = functionSort({intSort()}, boolSort());
  Sort fnBv = functionSort({intSort()}, bvSort(4));
  struct Row
  {
    Sort sort;
    std::function<bool(const Sort&)> test;
    SortKind kind;
  };
  const Row rows[] = {
      {boolSort(), &Sort::isBoolean, SortKind::BOOLEAN_SORT},
      {intSort(), &Sort::isInteger, SortKind::INTEGER_SORT},
      {realSort(), &Sort::isReal, SortKind::REAL_SORT},
      {stringSort(), &Sort::isString, SortKind::STRING_SORT},
      {wrap(d_nm->regExpType()), &Sort::isRegExp, SortKind::REGLAN_SORT},
      {wrap(d_nm->roundingModeType()), &Sort::isRoundingMode,
       SortKind::ROUNDINGMODE_SORT},
      {bvSort(4), &Sort::isBitVector, SortKind::BITVECTOR_SORT},
      {fpSort(), &Sort::isFloatingPoint, SortKind::FLOATINGPOINT_SORT},
      {fn, &Sort::isPredicate, SortKind::FUNCTION_SORT},
      {fnBv, &Sort::isFunction, SortKind::FUNCTION_SORT},
      {arraySort(), &Sort::isArray, SortKind::ARRAY_SORT},
      {setSort(), &Sort::isSet, SortKind::SET_SORT},
      {bagSort(), &Sort::isBag, SortKind::BAG_SORT},
      {seqSort(), &Sort::isSequence, SortKind::SEQUENCE_SORT},
      {tupleSort(), &Sort::isTuple, SortKind::TUPLE_SORT},
      {nullableSort(), &Sort::isNullable, SortKind::NULLABLE_SORT},
      {uninterpreted("U"), &Sort::isUninterpretedSort,
       SortKind::UNINTERPRETED_SORT},
      {wrap(d_nm->mkSortConstructor("C", 2)),
       &Sort::isUninterpretedSortConstructor, SortKind::UNINTERPRETED_SORT},
      {wrap(d_nm->mkFiniteFieldType(internal::Integer(7))),
       &Sort::isFiniteField, SortKind::FINITE_FIELD_SORT},
      {wrap(d_nm->mkAbstractType(ikind::BITVECTOR_TYPE)), &Sort::isAbstract,
       SortKind::ABSTRACT_SORT},
  };
  std::function<bool(const Sort&)> all[] = {
      &Sort::isBoolean,   &Sort::isInteger,    &Sort::isReal,
      &Sort::isString,    &Sort::isRegExp,     &Sort::isRoundingMode,
      &Sort::isBitVector, &Sort::isFloatingPoint, &Sort::isArray,
      &Sort::isSet,       &Sort::isBag,        &Sort::isSequence,
      &Sort::isAbstract,  &Sort::isFiniteField};
  for (const Row& r : rows)
  {
    EXPECT_TRUE(r.test(r.sort)) << r.sort;
    EXPECT_EQ(r.sort.getKind(), r.kind) << r.sort;
    int holding = 0;
    for (const auto& p : all) holding += p(r.sort);
    EXPECT_LE(holding, 1) << r.sort;
  }
  EXPECT_FALSE(intSort().isReal());
  EXPECT_FALSE(realSort().isInteger());
  EXPECT_FALSE(fnBv.isBitVector());
  EXPECT_FALSE(fnBv.isPredicate());
  EXPECT_TRUE(tupleSort().isDatatype());
  EXPECT_TRUE(nullableSort().isDatatype());
  EXPECT_EQ(tupleSort().getDatatypeArity(), 0u);
  EXPECT_EQ(wrap(d_nm->mkAbstractType(ikind::BITVECTOR_TYPE)).getAbstractedKind(),
            SortKind::BITVECTOR_SORT);
  EXPECT_EQ(wrap(d_nm->mkAbstractType(ikind::ABSTRACT_TYPE)).getAbstractedKind(),
            SortKind::ABSTRACT_SORT);
  EXPECT_API_ERROR(intSort().getAbstractedKind(), "not an abstract sort.");
  /* A built-in type without a sort kind. */
  EXPECT_EQ(wrap(d_nm->boundVarListType()).getKind(),
            SortKind::INTERNAL_SORT_KIND);
  Sort inst = wrap(d_nm->mkSortConstructor("C", 1)).instantiate({intSort()});
  EXPECT_EQ(inst.getKind(), SortKind::INTERNAL_SORT_KIND);
  EXPECT_TRUE(inst.isUninterpretedSort());
}

TEST_F(SortTest, ScalarQueries)
{
  Sort u = uninterpreted("U");
  EXPECT_TRUE(u.hasSymbol());
  EXPECT_EQ(u.getSymbol(), "U");
  EXPECT_FALSE(intSort().hasSymbol());
  EXPECT_API_ERROR(intSort().getSymbol(),
                   "invalid call to 'std::string quzo::Sort::getSymbol() "
                   "const', expected the sort to have a symbol.");
  Sort fn = functionSort({intSort(), realSort()}, boolSort());
  EXPECT_EQ(fn.getFunctionArity(), 2u);
  EXPECT_API_ERROR(intSort().getFunctionArity(), "not a function sort: Int");
  EXPECT_EQ(bvSort(12).getBitVectorSize(), 12u);
  EXPECT_API_ERROR(intSort().getBitVectorSize(), "not a bit-vector sort.");
  EXPECT_EQ(fpSort().getFloatingPointExponentSize(), 8u);
  EXPECT_EQ(fpSort().getFloatingPointSignificandSize(), 24u);
  EXPECT_API_ERROR(intSort().getFloatingPointExponentSize(),
                   "not a floating-point sort.");
  Sort bigField = wrap(d_nm->mkFiniteFieldType(
      internal::Integer("340282366920938463463374607431768211507")));
  EXPECT_EQ(bigField.getFiniteFieldSize(),
            "340282366920938463463374607431768211507");
  EXPECT_API_ERROR(intSort().getFiniteFieldSize(), "not a finite field sort.");
  EXPECT_EQ(tupleSort().getTupleLength(), 2u);
  EXPECT_API_ERROR(intSort().getTupleLength(), "not a tuple sort.");
  EXPECT_EQ(wrap(d_nm->mkSortConstructor("C", 3))
                .getUninterpretedSortConstructorArity(),
            3u);
  EXPECT_API_ERROR(u.getUninterpretedSortConstructorArity(),
                   "not a sort constructor sort.");
  EXPECT_API_ERROR(intSort().getDatatypeArity(), "not a datatype sort.");
  EXPECT_TRUE(tupleSort().isInstantiated());
  EXPECT_FALSE(u.isInstantiated());
}

TEST_F(SortTest, ComponentSorts)
{
  Sort arr = arraySort();
  EXPECT_EQ(arr.getArrayIndexSort(), intSort());
  EXPECT_EQ(arr.getArrayElementSort(), realSort());
  EXPECT_EQ(setSort().getSetElementSort(), intSort());
  EXPECT_EQ(bagSort().getBagElementSort(), intSort());
  EXPECT_EQ(seqSort().getSequenceElementSort(), intSort());
  EXPECT_EQ(nullableSort().getNullableElementSort(), intSort());
  Sort fn = functionSort({intSort()}, boolSort());
  EXPECT_EQ(fn.getFunctionCodomainSort(), boolSort());
  EXPECT_EQ(fn.getFunctionDomainSorts(), std::vector<Sort>{intSort()});
  EXPECT_EQ(tupleSort().getTupleSorts(),
            (std::vector<Sort>{intSort(), boolSort()}));
  Sort ctor = wrap(d_nm->mkSortConstructor("C", 1));
  Sort inst = ctor.instantiate({intSort()});
  EXPECT_EQ(inst.getUninterpretedSortConstructor(), ctor);
  EXPECT_EQ(inst.getInstantiatedParameters(), std::vector<Sort>{intSort()});

  EXPECT_API_ERROR(bagSort().getSetElementSort(), "not a set sort.");
  EXPECT_API_ERROR(stringSort().getSequenceElementSort(),
                   "not a sequence sort.");
  EXPECT_API_ERROR(arr.getFunctionCodomainSort(),
                   "not a function sort: (Array Int Real)");
  EXPECT_API_ERROR(intSort().getArrayIndexSort(), "not an array sort.");
  EXPECT_API_ERROR(uninterpreted("U").getUninterpretedSortConstructor(),
                   "expected instantiated uninterpreted sort.");
  EXPECT_API_ERROR(intSort().getDatatypeSelectorDomainSort(),
                   "not a selector sort: Int");
  EXPECT_API_ERROR(intSort().getDatatypeTesterCodomainSort(),
                   "not a tester sort: Int");
  EXPECT_API_ERROR(intSort().getDatatypeConstructorDomainSorts(),
                   "not a constructor sort: Int");
  EXPECT_API_ERROR(uninterpreted("U").getInstantiatedParameters(),
                   "expected instantiated parametric sort");
  EXPECT_API_ERROR(intSort().getDatatype(), "expected datatype sort.");
}

TEST_F(SortTest, Instantiation)
{
  Sort ctor2 = wrap(d_nm->mkSortConstructor("C", 2));
  EXPECT_API_ERROR(ctor2.instantiate({intSort()}),
                   "arity mismatch for instantiated sort constructor");
  EXPECT_API_ERROR(uninterpreted("U").instantiate({intSort()}),
                   "expected parametric datatype or sort constructor sort.");
  /* Element checks run before the shape checks. */
  EXPECT_API_ERROR(uninterpreted("U").instantiate({intSort(), Sort()}),
                   "invalid null sort in 'params' at index 1");
  Sort re = wrap(d_nm->regExpType());
  EXPECT_API_ERROR(ctor2.instantiate({re, intSort()}),
                   "invalid argument 'RegLan' for 's', expected first-class "
                   "sort as domain sort");
  Sort fn = functionSort({intSort()}, boolSort());
  EXPECT_NO_THROW(ctor2.instantiate({fn, intSort()}));
}

TEST_F(SortTest, Substitution)
{
  Sort fn = functionSort({intSort()}, boolSort());
  EXPECT_EQ(fn.substitute(intSort(), realSort()),
            functionSort({realSort()}, boolSort()));
  EXPECT_EQ(intSort().substitute(intSort(), boolSort()), boolSort());
  EXPECT_EQ(fn.substitute(std::vector<Sort>{intSort(), boolSort()},
                          std::vector<Sort>{boolSort(), intSort()}),
            functionSort({boolSort()}, intSort()));
  EXPECT_EQ(fn.substitute(std::vector<Sort>{}, std::vector<Sort>{}), fn);
  /* Tuple and nullable sorts stay datatypes when their components change;
   * a component that no datatype can hold is refused. */
  Sort tup = tupleSort().substitute(intSort(), realSort());
  EXPECT_EQ(tup.getTupleSorts(), (std::vector<Sort>{realSort(), boolSort()}));
  EXPECT_EQ(tup.getDatatype().getNumConstructors(), 1u);
  Sort opt = nullableSort().substitute(intSort(), realSort());
  EXPECT_EQ(opt.getNullableElementSort(), realSort());
  EXPECT_EQ(opt.getDatatype().getNumConstructors(), 2u);
  EXPECT_THROW(tupleSort().substitute(intSort(), wrap(d_nm->regExpType())),
               QUZOApiException);
  EXPECT_API_ERROR(fn.substitute(Sort(), intSort()),
                   "invalid null argument for 'sort'");
  EXPECT_API_ERROR(fn.substitute(std::vector<Sort>{intSort(), boolSort()},
                                 std::vector<Sort>{realSort()}),
                   "expected vectors of the same arity in substitute");
  /* All of sorts is checked before replacements. */
  EXPECT_API_ERROR(fn.substitute(std::vector<Sort>{intSort(), Sort()},
                                 std::vector<Sort>{Sort(), realSort()}),
                   "invalid null sort in 'sorts' at index 1");
}

}  // namespace
}  // namespace quzo::test
