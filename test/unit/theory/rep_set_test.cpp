/* Representative sets: lookups, appending, completion and printing. */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/rep_set.h"

namespace quzo::internal::theory
{
namespace
{

class RepSetTest : public ::testing::Test
{
 protected:
  RepSetTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U", true);
  }
  Node val(uint32_t i)
  {
    return d_nm->mkConst(UninterpretedSortValue(d_u, Integer(i)));
  }
  NodeManager* d_nm;
  TypeNode d_u;
  RepSet d_rs;
};

TEST_F(RepSetTest, LookupsOfAnEmptySet)
{
  EXPECT_FALSE(d_rs.hasType(d_u));
  EXPECT_FALSE(d_rs.hasRep(d_u, val(0)));
  EXPECT_EQ(d_rs.getNumReps(d_u), 0u);
  EXPECT_EQ(d_rs.findReps(d_u), nullptr);
  EXPECT_EQ(d_rs.getRepIndex(val(0)), -1);
  EXPECT_TRUE(d_rs.getTermForRep(val(0)).isNull());
  EXPECT_TRUE(d_rs.getFirstRepNotIn(d_u, {}).isNull());
  std::stringstream ss;
  d_rs.toStream(ss);
  EXPECT_EQ(ss.str(), "");
}

TEST_F(RepSetTest, AppendingKeepsOrderAndLastIndex)
{
  d_rs.add(d_u, val(0));
  d_rs.add(d_u, val(1));
  d_rs.add(d_u, val(0));
  ASSERT_EQ(d_rs.getNumReps(d_u), 3u);
  EXPECT_EQ(*d_rs.findReps(d_u), (std::vector<Node>{val(0), val(1), val(0)}));
  EXPECT_EQ(d_rs.getRep(d_u, 1), val(1));
  EXPECT_EQ(d_rs.getRepIndex(val(0)), 2);
  EXPECT_EQ(d_rs.getRepIndex(val(1)), 1);
  EXPECT_TRUE(d_rs.hasRep(d_u, val(1)));
  EXPECT_FALSE(d_rs.hasRep(d_u, val(2)));
  EXPECT_EQ(d_rs.getFirstRepNotIn(d_u, {val(0)}), val(1));
  EXPECT_TRUE(d_rs.getFirstRepNotIn(d_u, {val(0), val(1)}).isNull());
  Node t = d_nm->mkVar("t", d_u, true);
  d_rs.setTermForRep(val(1), t);
  EXPECT_EQ(d_rs.getTermForRep(val(1)), t);
  d_rs.clear();
  EXPECT_FALSE(d_rs.hasType(d_u));
  EXPECT_TRUE(d_rs.getTermForRep(val(1)).isNull());
}

TEST_F(RepSetTest, ArrayValuesWithConstantArraysAreLeftOut)
{
  TypeNode arr = d_nm->mkArrayType(d_u, d_u);
  Node base = d_nm->mkConst(ArrayStoreAll(arr, val(0)));
  Node stored = d_nm->mkNode(kind::STORE, base, val(1), val(2));
  d_rs.add(arr, stored);
  EXPECT_FALSE(d_rs.hasType(arr));
  /* Under a type that is not an array type the value is recorded. */
  d_rs.add(d_u, stored);
  EXPECT_EQ(d_rs.getNumReps(d_u), 1u);
}

TEST_F(RepSetTest, CompletionListsEveryValueOnce)
{
  TypeNode b = d_nm->booleanType();
  Node t = d_nm->mkConst(true);
  Node f = d_nm->mkConst(false);
  d_rs.add(b, t);
  d_rs.add(b, t);
  EXPECT_TRUE(d_rs.complete(b));
  EXPECT_EQ(*d_rs.findReps(b), (std::vector<Node>{f, t}));
  EXPECT_EQ(d_rs.getRepIndex(f), 0);
  EXPECT_EQ(d_rs.getRepIndex(t), 1);
  /* A second completion changes nothing. */
  d_rs.add(b, t);
  EXPECT_TRUE(d_rs.complete(b));
  EXPECT_EQ(d_rs.getNumReps(b), 3u);
}

TEST_F(RepSetTest, PrintsOneLinePerTypeExceptFunctionTypes)
{
  TypeNode fn = d_nm->mkFunctionType(d_u, d_u);
  d_rs.add(fn, d_nm->mkVar("f", fn, true));
  d_rs.add(d_u, val(0));
  d_rs.add(d_u, val(1));
  TypeNode v = d_nm->mkSort("V");
  d_rs.complete(d_nm->booleanType());
  // Types print in the order of their node ids.
  std::stringstream uLine, boolLine;
  uLine << "(U 2 (" << val(0) << " " << val(1) << "))\n";
  boolLine << "(Bool 2 (false true))\n";
  std::stringstream expected;
  if (d_u < d_nm->booleanType())
  {
    expected << uLine.str() << boolLine.str();
  }
  else
  {
    expected << boolLine.str() << uLine.str();
  }
  std::stringstream ss;
  d_rs.toStream(ss);
  EXPECT_EQ(ss.str(), expected.str());
  (void)v;
}

}  // namespace
}  // namespace quzo::internal::theory
