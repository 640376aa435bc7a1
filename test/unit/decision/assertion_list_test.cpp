/*
 * The building blocks of the justification strategy: assertion lists with
 * their promoted order, the pooled frame stack and the value cache, under
 * SAT-context backtracking.
 */
#include "decision/assertion_list.h"

#include <gtest/gtest.h>

#include "decision/justify_info_stack.h"
#include "decision/justify_value_cache.h"
#include "prop/cnf_stream.h"
#include "prop/prop_test_env.h"
#include "prop/recording_sat_solver.h"

namespace quzo::internal::decision
{
namespace
{

using prop::test::PropTestEnv;

class DecisionPartsTest : public ::testing::Test
{
 protected:
  DecisionPartsTest()
  {
    for (const char* n : {"a", "b", "c", "d"}) d_f.push_back(d_t.boolVar(n));
  }
  context::Context* sat() { return d_t.env().getContext(); }
  context::Context* user() { return d_t.env().getUserContext(); }
  PropTestEnv d_t;
  std::vector<Node> d_f;
};

TEST_F(DecisionPartsTest, ListVisitsInOrderAgainAfterPresolve)
{
  AssertionList list(user(), sat(), false);
  EXPECT_TRUE(list.next().isNull());
  list.add(d_f[0]);
  list.add(d_f[1]);
  sat()->push();
  EXPECT_EQ(list.next(), d_f[0]);
  sat()->push();
  EXPECT_EQ(list.next(), d_f[1]);
  EXPECT_TRUE(list.next().isNull());
  sat()->pop();
  // The position follows the SAT context.
  EXPECT_EQ(list.next(), d_f[1]);
  sat()->pop();
  list.presolve();
  EXPECT_EQ(list.next(), d_f[0]);
  // A non-dynamic list ignores reports.
  list.reportStatus(d_f[1], DecisionStatus::BACKTRACK);
  EXPECT_EQ(list.next(), d_f[1]);
}

TEST_F(DecisionPartsTest, DynamicListPromotesOnceInItsLife)
{
  AssertionList list(user(), sat(), true);
  for (int i = 0; i < 4; ++i) list.add(d_f[i]);
  EXPECT_EQ(list.next(), d_f[0]);
  EXPECT_EQ(list.next(), d_f[1]);
  // Being justified now: promoted, and counted as visited.
  list.reportStatus(d_f[1], DecisionStatus::DECISION);
  list.reportStatus(d_f[0], DecisionStatus::NO_DECISION);
  EXPECT_EQ(list.next(), d_f[2]);
  list.reportStatus(d_f[2], DecisionStatus::BACKTRACK);
  // The backtracked formula went to the front of the promoted ones, which
  // moved the one at the position up.
  EXPECT_EQ(list.next(), d_f[1]);
  EXPECT_EQ(list.next(), d_f[3]);
  EXPECT_TRUE(list.next().isNull());
  // Promotions last for the check; a formula is promoted once in the
  // list's life.
  list.presolve();
  EXPECT_EQ(list.next(), d_f[0]);
  list.reportStatus(d_f[1], DecisionStatus::BACKTRACK);
  EXPECT_EQ(list.next(), d_f[1]);
  list.reportStatus(d_f[3], DecisionStatus::BACKTRACK);
  EXPECT_EQ(list.next(), d_f[3]);
  EXPECT_EQ(list.next(), d_f[2]);
  EXPECT_EQ(toString(DecisionStatus::BACKTRACK), std::string("BACKTRACK"));
  EXPECT_EQ(toString(static_cast<DecisionStatus>(9)), std::string("?"));
}

TEST_F(DecisionPartsTest, StackReusesFramesAndFollowsTheSatContext)
{
  JustifyInfoStack stack(sat());
  EXPECT_EQ(stack.top(), nullptr);
  stack.reset(d_f[0]);
  EXPECT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack.top()->getTarget(),
            JustifyTarget(d_f[0], prop::SAT_VALUE_TRUE));
  sat()->push();
  EXPECT_EQ(stack.top()->nextChildIndex(), 0u);
  stack.push(d_f[1], prop::SAT_VALUE_FALSE);
  JustifyInfo* frame = stack.top();
  stack.pop();
  stack.push(d_f[2], prop::SAT_VALUE_UNKNOWN);
  EXPECT_EQ(stack.top(), frame);
  EXPECT_EQ(stack.top()->nextChildIndex(), 0u);
  sat()->pop();
  EXPECT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack.top()->nextChildIndex(), 0u);
  EXPECT_EQ(stack.currentFormula(), d_f[0]);
  stack.clear();
  EXPECT_FALSE(stack.hasCurrentFormula());
}

TEST_F(DecisionPartsTest, CacheReadsAtomsAndKeepsOnlyRecordedConnectives)
{
  prop::test::RecordingSatSolver satSolver;
  prop::Registrar registrar;
  prop::CnfStream cnf(d_t.env(), &satSolver, &registrar, user(), prop::MAP_ALL,
                      "prop");
  Node ab = d_f[0].orNode(d_f[1]);
  cnf.ensureLiteral(ab);
  JustifyValueCache cache(sat(), &satSolver, &cnf);
  sat()->push();
  satSolver.assign(cnf.getLiteral(d_f[0]), true);
  satSolver.assign(cnf.getLiteral(ab), true);
  EXPECT_EQ(cache.lookup(d_f[0].notNode()), prop::SAT_VALUE_FALSE);
  EXPECT_TRUE(cache.hasValue(d_f[0]));
  EXPECT_EQ(cache.lookup(ab), prop::SAT_VALUE_UNKNOWN);
  EXPECT_EQ(cache.lookup(d_f[1]), prop::SAT_VALUE_UNKNOWN);
  EXPECT_FALSE(cache.hasValue(d_f[1]));
  cache.record(ab, prop::SAT_VALUE_TRUE);
  EXPECT_EQ(cache.lookup(ab.notNode()), prop::SAT_VALUE_FALSE);
  sat()->pop();
  EXPECT_FALSE(cache.hasValue(ab));
  EXPECT_FALSE(cache.hasValue(d_f[0]));
}

}  // namespace
}  // namespace quzo::internal::decision
