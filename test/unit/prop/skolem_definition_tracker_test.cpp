/*
 * The skolem definition tracker: definitions, the cached containment test,
 * collection and activation under SAT-context backtracking.
 */
#include "prop/skolem_definition_tracker.h"

#include <gtest/gtest.h>

#include "prop/prop_test_env.h"

namespace quzo::internal::prop::test
{
namespace
{

class SkolemDefinitionTrackerTest : public ::testing::Test
{
 protected:
  SkolemDefinitionTrackerTest()
      : d_tracker(d_t.env().getContext(), d_t.env().getUserContext())
  {
    NodeManager* nm = d_t.nm();
    d_k = nm->mkDummySkolem("k", nm->integerType());
    d_j = nm->mkDummySkolem("j", nm->integerType());
    d_b = nm->mkDummySkolem("b", nm->booleanType());
    d_x = d_t.intVar("x");
    d_defK = d_k.eqNode(d_x);
    d_defJ = d_j.eqNode(d_k);
  }
  PropTestEnv d_t;
  SkolemDefinitionTracker d_tracker;
  Node d_k, d_j, d_b, d_x, d_defK, d_defJ;
};

TEST_F(SkolemDefinitionTrackerTest, ContainmentCountsDefinedAndBooleanSkolems)
{
  EXPECT_FALSE(d_tracker.containsSkolems(d_x.eqNode(d_j)));
  EXPECT_TRUE(d_tracker.containsSkolems(d_b.orNode(d_x.eqNode(d_x))));
  d_tracker.addDefinition(d_k, d_defK);
  EXPECT_TRUE(d_tracker.containsSkolems(d_k.eqNode(d_x).notNode()));
  // The answer for j is cached within the user level.
  d_tracker.addDefinition(d_j, d_defJ);
  EXPECT_FALSE(d_tracker.containsSkolems(d_x.eqNode(d_j)));
}

TEST_F(SkolemDefinitionTrackerTest, FirstDefinitionWinsAndPopsForgetIt)
{
  context::Context* user = d_t.env().getUserContext();
  user->push();
  d_tracker.addDefinition(d_k, d_defK);
  d_tracker.addDefinition(d_k, d_defJ);
  EXPECT_EQ(d_tracker.getDefinition(d_k), d_defK);
  user->pop();
  EXPECT_FALSE(d_tracker.hasDefinition(d_k));
  EXPECT_EQ(d_tracker.numDefinitions(), 0u);
}

TEST_F(SkolemDefinitionTrackerTest, CollectionDoesNotFollowDefinitions)
{
  d_tracker.addDefinition(d_k, d_defK);
  d_tracker.addDefinition(d_j, d_defJ);
  std::vector<Node> out;
  d_tracker.collectSkolems(d_j.eqNode(d_x), out, false);
  EXPECT_EQ(out, std::vector<Node>{d_j});
  out.clear();
  d_tracker.collectSkolems(d_j.eqNode(d_k), out, true);
  EXPECT_EQ(out.size(), 2u);
}

TEST_F(SkolemDefinitionTrackerTest, ActivationFollowsTheSatContext)
{
  context::Context* sat = d_t.env().getContext();
  d_tracker.addDefinition(d_k, d_defK);
  d_tracker.addDefinition(d_j, d_defJ);
  std::vector<TNode> act;
  d_tracker.activateDefinitions(d_x.eqNode(d_x), act);
  EXPECT_TRUE(act.empty());
  sat->push();
  d_tracker.activateDefinitions(d_k.eqNode(d_x).notNode(), act);
  EXPECT_EQ(act, std::vector<TNode>{d_defK});
  d_tracker.activateDefinitions(d_k.eqNode(d_x), act);
  EXPECT_EQ(act.size(), 1u);
  sat->pop();
  EXPECT_EQ(d_tracker.numActiveDefinitions(), 0u);
  act.clear();
  d_tracker.activateDefinitions(d_k.eqNode(d_j), act);
  EXPECT_EQ(act.size(), 2u);
}

}  // namespace
}  // namespace quzo::internal::prop::test
