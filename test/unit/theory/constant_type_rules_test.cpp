/*
 * The type rules of the constants of theories that are not decided yet:
 * empty sets and bags, the universe set, constant arrays (and stores),
 * sequences,
 * the separation-logic constants, floating-point values, rounding modes and
 * finite-field elements. Their values type-check; ill-formed ones do not.
 */
#include <gtest/gtest.h>

#include "expr/array_store_all.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/type_checking_exception.h"
#include "util/finite_field_value.h"
#include "util/floatingpoint.h"
#include "util/rational.h"
#include "util/roundingmode.h"

namespace quzo::internal
{
namespace
{

class ConstantTypeRules : public ::testing::Test
{
 protected:
  NodeManager* d_nm = NodeManager::currentNodeManager();
  TypeNode d_int = d_nm->integerType();
  TypeNode d_real = d_nm->realType();
};

TEST_F(ConstantTypeRules, CollectionsAndArrays)
{
  TypeNode setInt = d_nm->mkSetType(d_int);
  TypeNode bagInt = d_nm->mkBagType(d_int);
  TypeNode arr = d_nm->mkArrayType(d_int, d_real);
  EXPECT_EQ(d_nm->mkConst(EmptySet(setInt)).getType(true), setInt);
  EXPECT_EQ(d_nm->mkConst(EmptyBag(bagInt)).getType(true), bagInt);
  EXPECT_EQ(d_nm->mkNullaryOperator(setInt, kind::SET_UNIVERSE).getType(true),
            setInt);
  Node one = d_nm->mkConstReal(Rational(1));
  Node all = d_nm->mkConst(ArrayStoreAll(arr, one));
  EXPECT_EQ(all.getType(true), arr);
  Node seq = d_nm->mkConst(Sequence(d_int, {d_nm->mkConstInt(Rational(3))}));
  EXPECT_EQ(seq.getType(true), d_nm->mkSequenceType(d_int));
  EXPECT_THROW(d_nm->mkConst(Sequence(d_real, {d_nm->mkConstInt(Rational(3))}))
                   .getType(true),
               TypeCheckingExceptionPrivate);

  // A store keeps the array's sort; wrong index or element sorts fail.
  Node a = d_nm->mkVar("a", arr, true);
  Node i = d_nm->mkConstInt(Rational(2));
  EXPECT_EQ(d_nm->mkNode(kind::STORE, a, i, one).getType(true), arr);
  Node p = d_nm->mkConst(true);
  EXPECT_THROW(d_nm->mkNode(kind::STORE, a, p, one).getType(true),
               TypeCheckingExceptionPrivate);
  EXPECT_THROW(d_nm->mkNode(kind::STORE, a, i, p).getType(true),
               TypeCheckingExceptionPrivate);
  EXPECT_THROW(d_nm->mkNode(kind::STORE, i, i, one).getType(true),
               TypeCheckingExceptionPrivate);

  // Collections of the wrong sort and constant arrays of a foreign value.
  EXPECT_THROW(d_nm->mkConst(EmptySet(d_int)).getType(true),
               TypeCheckingExceptionPrivate);
  EXPECT_THROW(d_nm->mkConst(EmptyBag(setInt)).getType(true),
               TypeCheckingExceptionPrivate);
  EXPECT_THROW(d_nm->mkNullaryOperator(d_int, kind::SET_UNIVERSE).getType(true),
               TypeCheckingExceptionPrivate);
  EXPECT_THROW(d_nm->mkConst(ArrayStoreAll(arr, i)).getType(true),
               TypeCheckingExceptionPrivate);
}

TEST_F(ConstantTypeRules, SeparationFloatingPointAndFiniteFields)
{
  EXPECT_EQ(
      d_nm->mkNullaryOperator(d_nm->booleanType(), kind::SEP_EMP).getType(true),
      d_nm->booleanType());
  EXPECT_EQ(d_nm->mkNullaryOperator(d_int, kind::SEP_NIL).getType(true), d_int);

  FloatingPoint inf = FloatingPoint::makeInf(FloatingPointSize(8, 24), false);
  EXPECT_EQ(d_nm->mkConst(inf).getType(true), d_nm->mkFloatingPointType(8, 24));
  EXPECT_EQ(d_nm->mkConst(RoundingMode::ROUND_TOWARD_ZERO).getType(true),
            d_nm->roundingModeType());
  Node ff = d_nm->mkConst(FiniteFieldValue(Integer(3), Integer(7)));
  EXPECT_EQ(ff.getType(true), d_nm->mkFiniteFieldType(Integer(7)));
}

}  // namespace
}  // namespace quzo::internal
