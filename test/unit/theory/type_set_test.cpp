/* Type sets: values in use and fresh values drawn past them. */
#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/type_enumerator.h"
#include "theory/type_set.h"

namespace quzo::internal::theory
{
namespace
{

class TypeSetTest : public ::testing::Test
{
 protected:
  TypeSetTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
  }
  Node val(uint32_t i)
  {
    return d_nm->mkConst(UninterpretedSortValue(d_u, Integer(i)));
  }
  NodeManager* d_nm;
  TypeNode d_u;
  TypeSet d_ts;
};

TEST_F(TypeSetTest, FreshValuesSkipValuesInUse)
{
  EXPECT_EQ(d_ts.getSet(d_u), nullptr);
  d_ts.add(d_u, val(0));
  d_ts.add(d_u, val(2));
  d_ts.add(d_u, val(2));
  EXPECT_EQ(d_ts.getSet(d_u)->size(), 2u);
  EXPECT_EQ(d_ts.nextFreshValue(d_u), val(1));
  EXPECT_EQ(d_ts.nextFreshValue(d_u), val(3));
  EXPECT_EQ(d_ts.nextFreshValue(d_u), val(4));
  EXPECT_EQ(*d_ts.getSet(d_u),
            (TypeSet::NodeSet{val(0), val(1), val(2), val(3), val(4)}));
}

TEST_F(TypeSetTest, FiniteTypesRunOutForGood)
{
  TypeNode b = d_nm->booleanType();
  d_ts.add(b, d_nm->mkConst(false));
  EXPECT_EQ(d_ts.nextFreshValue(b), d_nm->mkConst(true));
  EXPECT_TRUE(d_ts.nextFreshValue(b).isNull());
  EXPECT_TRUE(d_ts.nextFreshValue(b).isNull());
}

TEST_F(TypeSetTest, ExhaustedEnumeratorCreatesNoSet)
{
  TypeEnumeratorProperties props;
  props.d_fixedUsortCard = true;
  props.d_fixedCard[d_u] = Integer(1);
  d_ts.setEnumeratorProperties(&props);
  EXPECT_EQ(d_ts.nextFreshValue(d_u), val(0));
  EXPECT_TRUE(d_ts.nextFreshValue(d_u).isNull());
  /* A sort without entry has one value; once exhausted, no set is made. */
  TypeNode v = d_nm->mkSort("V");
  TypeSet other;
  other.setEnumeratorProperties(&props);
  other.add(v, d_nm->mkConst(UninterpretedSortValue(v, Integer(0))));
  EXPECT_TRUE(other.nextFreshValue(v).isNull());
  TypeSet third;
  third.setEnumeratorProperties(&props);
  EXPECT_EQ(third.nextFreshValue(v),
            d_nm->mkConst(UninterpretedSortValue(v, Integer(0))));
  EXPECT_TRUE(third.nextFreshValue(v).isNull());
  EXPECT_EQ(third.getSet(v)->size(), 1u);
}

TEST_F(TypeSetTest, PropertiesApplyToEnumeratorsCreatedLater)
{
  /* The enumerator of U exists before the record is installed: unbounded. */
  EXPECT_EQ(d_ts.nextFreshValue(d_u), val(0));
  TypeEnumeratorProperties props;
  props.d_fixedUsortCard = true;
  d_ts.setEnumeratorProperties(&props);
  EXPECT_EQ(d_ts.nextFreshValue(d_u), val(1));
  /* A sort first asked for now is bounded to one value. */
  TypeNode v = d_nm->mkSort("V");
  EXPECT_FALSE(d_ts.nextFreshValue(v).isNull());
  EXPECT_TRUE(d_ts.nextFreshValue(v).isNull());
}

TEST_F(TypeSetTest, IterationVisitsEveryTypeInOrder)
{
  TypeNode b = d_nm->booleanType();
  d_ts.add(d_u, val(0));
  d_ts.add(b, d_nm->mkConst(true));
  std::vector<TypeNode> seen;
  for (const auto& [t, s] : d_ts)
  {
    seen.push_back(t);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_LT(seen[0], seen[1]);
}

}  // namespace
}  // namespace quzo::internal::theory
