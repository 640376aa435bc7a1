/*
 * The context manager through the solver engine's commands: the levels of
 * the user and SAT contexts after pushes, pops, checks with assumptions,
 * reset-assertions and shutdown, and the propositional engine following
 * them.
 */
#include "smt/context_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "smt/solver_engine.h"
#include "support/exception.h"

namespace quzo::internal::test
{
namespace
{

class ContextManagerTest : public ::testing::Test
{
 protected:
  ContextManagerTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_a = d_nm->mkVar("a", d_u, true);
    d_b = d_nm->mkVar("b", d_u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
  }
  std::unique_ptr<SolverEngine> engine(bool incremental = true)
  {
    auto se = std::make_unique<SolverEngine>();
    se->setOption("incremental", incremental ? "true" : "false", true);
    se->setLogic("QF_UF");
    se->finishInit();
    return se;
  }
  static uint32_t userLevel(SolverEngine& se)
  {
    return se.getEnv().getUserContext()->getLevel();
  }
  static uint32_t satLevel(SolverEngine& se)
  {
    return se.getEnv().getContext()->getLevel();
  }

  NodeManager* d_nm;
  TypeNode d_u;
  Node d_a, d_b, d_p;
};

TEST_F(ContextManagerTest, UserLevelsFollowPushAndPop)
{
  auto se = engine();
  EXPECT_EQ(userLevel(*se), 1u);
  EXPECT_EQ(satLevel(*se), 1u);
  se->push();
  se->push();
  se->pop();
  EXPECT_EQ(se->getNumUserLevels(), 1u);
  EXPECT_EQ(userLevel(*se), 2u);
  se->pop();
  EXPECT_EQ(userLevel(*se), 1u);
  try
  {
    se->pop();
    FAIL() << "popped below the first user frame";
  }
  catch (const ModalException& e)
  {
    EXPECT_EQ(e.getMessage(), "Cannot pop beyond the first user frame");
  }
  // The SAT context is pushed only for the global level.
  EXPECT_EQ(satLevel(*se), 1u);
}

TEST_F(ContextManagerTest, AssumptionsHaveALevelUntilTheNextCommand)
{
  auto se = engine();
  se->push();
  EXPECT_EQ(userLevel(*se), 2u);
  EXPECT_EQ(se->checkSat({d_a.eqNode(d_b)}).getStatus(), Result::SAT);
  EXPECT_EQ(userLevel(*se), 3u);
  // A pop then closes both the assumptions' level and the user level.
  se->pop();
  EXPECT_EQ(userLevel(*se), 1u);
  EXPECT_EQ(se->getNumUserLevels(), 0u);
  // The propositional engine followed: the assertion of the popped level
  // is gone.
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
}

TEST_F(ContextManagerTest, WithoutIncrementalAssumptionsHaveNoLevel)
{
  auto se = engine(false);
  EXPECT_EQ(se->checkSat({d_p}).getStatus(), Result::SAT);
  EXPECT_EQ(userLevel(*se), 1u);
  EXPECT_THROW(se->push(), ModalException);
}

TEST_F(ContextManagerTest, ResetAssertionsGoesBackToTheGlobalLevel)
{
  auto se = engine();
  se->assertFormula(d_p);
  se->push();
  se->push();
  se->assertFormula(d_p.notNode());
  EXPECT_EQ(se->checkSat({d_a.eqNode(d_b)}).getStatus(), Result::UNSAT);
  EXPECT_EQ(userLevel(*se), 4u);
  se->resetAssertions();
  EXPECT_EQ(userLevel(*se), 1u);
  EXPECT_EQ(satLevel(*se), 1u);
  EXPECT_EQ(se->getNumUserLevels(), 0u);
  // Everything asserted before is gone.
  EXPECT_EQ(se->checkSat({d_p.notNode()}).getStatus(), Result::SAT);
}

TEST_F(ContextManagerTest, ShutdownPopsTheOpenLevels)
{
  auto se = engine();
  se->push();
  se->assertFormula(d_p);
  se->push();
  se->assertFormula(d_a.eqNode(d_b));
  EXPECT_EQ(se->checkSat({d_p.notNode()}).getStatus(), Result::UNSAT);
  EXPECT_EQ(userLevel(*se), 4u);
  se->shutdown();
  EXPECT_EQ(userLevel(*se), 1u);
}

}  // namespace
}  // namespace quzo::internal::test
