/*
 * Type enumerators: the Boolean and uninterpreted-sort enumerators, their
 * clones and exhaustion, and the factory's choice of class, placeholders
 * included.
 */
#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/type_enumerator.h"

namespace quzo::internal::theory
{
namespace
{

class TypeEnumeratorTest : public ::testing::Test
{
 protected:
  TypeEnumeratorTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
  }
  /** The index of an uninterpreted-sort value. */
  static Integer index(TNode v)
  {
    return v.getConst<UninterpretedSortValue>().getIndex();
  }
  /** The indices of the first values of te, at most max of them. */
  static std::vector<int64_t> indices(TypeEnumerator& te, int max)
  {
    std::vector<int64_t> res;
    for (int i = 0; i < max && !te.isFinished(); ++i, ++te)
    {
      res.push_back(static_cast<int64_t>(index(*te).getUnsignedLong()));
    }
    return res;
  }
  NodeManager* d_nm;
  TypeNode d_u;
};

TEST_F(TypeEnumeratorTest, BooleansComeFalseThenTrue)
{
  TypeEnumerator te(d_nm->booleanType());
  EXPECT_FALSE(te.isFinished());
  EXPECT_EQ(*te, d_nm->mkConst(false));
  ++te;
  TypeEnumerator copy(te);
  EXPECT_EQ(*te, d_nm->mkConst(true));
  ++te;
  EXPECT_TRUE(te.isFinished());
  try
  {
    *te;
    FAIL() << "no exception";
  }
  catch (const NoMoreValuesException& e)
  {
    EXPECT_EQ(std::string(e.what()), "No more values for type `Bool'");
  }
  ++te;
  EXPECT_TRUE(te.isFinished());
  // The copy taken after the first step continues from there.
  EXPECT_EQ(*copy, d_nm->mkConst(true));
}

TEST_F(TypeEnumeratorTest, UninterpretedSortValuesByIndex)
{
  TypeEnumerator unbounded(d_u);
  EXPECT_EQ(indices(unbounded, 5), (std::vector<int64_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(unbounded.isFinished());
  EXPECT_EQ((*unbounded).getType(), d_u);

  TypeEnumeratorProperties tep;
  tep.d_fixedCard[d_u] = Integer(3);
  TypeEnumerator flagClear(d_u, &tep);
  EXPECT_EQ(indices(flagClear, 4), (std::vector<int64_t>{0, 1, 2, 3}));

  tep.d_fixedUsortCard = true;
  TypeEnumerator three(d_u, &tep);
  EXPECT_EQ(indices(three, 10), (std::vector<int64_t>{0, 1, 2}));
  EXPECT_TRUE(three.isFinished());
  EXPECT_THROW(*three, NoMoreValuesException);

  TypeNode v = d_nm->mkSort("V");
  TypeEnumerator noEntry(v, &tep);
  EXPECT_EQ(indices(noEntry, 10), (std::vector<int64_t>{0}));

  tep.d_fixedCard[v] = Integer(0);
  TypeEnumerator empty(v, &tep);
  EXPECT_TRUE(empty.isFinished());
}

TEST_F(TypeEnumeratorTest, FactoryPicksTheClassOrAPlaceholder)
{
  struct Case
  {
    TypeNode type;
    const char* className;
  };
  TypeNode i = d_nm->integerType();
  std::vector<Case> cases = {
      {d_nm->stringType(), "StringEnumerator"},
      {d_nm->regExpType(), "RegExpEnumerator"},
      {d_nm->mkBitVectorType(4), "BitVectorEnumerator"},
      {d_nm->mkFunctionType(i, i), "FunctionEnumerator"},
      {d_nm->mkArrayType(i, i), "ArrayEnumerator"},
      {d_nm->mkTupleType({i, i}), "DatatypesEnumerator"},
      {d_nm->mkNullableType(i), "DatatypesEnumerator"},
      {d_nm->mkSetType(i), "SetEnumerator"},
      {d_nm->mkSequenceType(i), "SequenceEnumerator"},
  };
  for (const Case& c : cases)
  {
    TypeEnumerator te(c.type);
    auto* p = dynamic_cast<PlaceholderTypeEnumerator*>(te.getEnumerator());
    ASSERT_NE(p, nullptr) << c.type;
    EXPECT_STREQ(p->getClassName(), c.className);
    // Not built yet: a clear refusal, never a value.
    EXPECT_FALSE(te.isFinished());
    EXPECT_THROW(*te, Exception);
    EXPECT_THROW(++te, Exception);
  }
  try
  {
    TypeEnumerator te(d_nm->boundVarListType());
    FAIL() << "no exception";
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(e.getMessage(),
              "No type enumerator for type `the type of bound variable lists'");
  }
  EXPECT_THROW(TypeEnumerator(d_nm->mkAbstractType(kind::ABSTRACT_TYPE)),
               Exception);
}

}  // namespace
}  // namespace quzo::internal::theory
