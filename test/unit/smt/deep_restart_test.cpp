/*
 * Deep restarts through the solver engine: a search that learns literals
 * at level zero and ends without an answer is repeated on fresh engines
 * with the kept preprocessed assertions and those literals; answers agree
 * with the single-call driver's.
 */
#include "smt/smt_driver_deep_restarts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/random_uf.h"
#include "expr/node_manager.h"
#include "smt/solver_engine.h"
#include "smt/stream_capture.h"

namespace quzo::internal::test
{
namespace
{

/**
 * An engine with deep restarts after the first literal counted above level
 * zero, without non-clausal simplification (which would learn the
 * literals before the search) and with the SAT solver's own decisions.
 */
std::unique_ptr<SolverEngine> deepEngine(const std::string& mode)
{
  auto se = std::make_unique<SolverEngine>();
  se->setOption("incremental", "false", true);
  se->setOption("deep-restart", mode, true);
  se->setOption("deep-restart-factor", "0", true);
  se->setOption("simplification", "none", true);
  se->setOption("decision", "internal", true);
  se->setOption("check-models", "true", true);
  se->setOption("output", "deep-restart", true);
  se->setLogic("QF_UF");
  return se;
}

class DeepRestartTest : public ::testing::Test
{
 protected:
  DeepRestartTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    for (const char* n : {"a", "b", "c"})
    {
      d_c.push_back(d_nm->mkVar(std::string("k") + n, d_u, true));
    }
    d_p = d_nm->mkVar("p0", d_nm->booleanType(), true);
    d_q = d_nm->mkVar("q0", d_nm->booleanType(), true);
  }
  /**
   * (a = b or a = c) and (a = b or c = b): deciding a = b false first gives
   * a conflict whose learned clause is the unit a = b, a literal of the
   * input learned at level zero during the search.
   */
  std::vector<Node> gadget()
  {
    Node e1 = d_c[0].eqNode(d_c[1]);
    return {e1.orNode(d_c[0].eqNode(d_c[2])), e1.orNode(d_c[2].eqNode(d_c[1]))};
  }
  static size_t restartsIn(const std::string& out)
  {
    size_t n = 0;
    for (size_t pos = out.find("(deep-restart ("); pos != std::string::npos;
         pos = out.find("(deep-restart (", pos + 1))
    {
      ++n;
    }
    return n;
  }

  NodeManager* d_nm;
  TypeNode d_u;
  std::vector<Node> d_c;
  Node d_p, d_q;
};

TEST_F(DeepRestartTest, ASearchWithLearnedLiteralsIsRepeated)
{
  auto se = deepEngine("input");
  for (const Node& a : gadget()) se->assertFormula(a);
  // Decisions after the literal is learned.
  se->assertFormula(d_p.orNode(d_q));
  se->assertFormula(d_p.notNode().orNode(d_q.notNode()));
  StreamCapture out(std::cout);
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(out.str(), "(deep-restart ((= ka kb)))\n");
  // The model of the repeated search satisfies the input.
  EXPECT_EQ(se->getValue(d_c[0].eqNode(d_c[1])), d_nm->mkConst(true));
}

TEST_F(DeepRestartTest, AProblemDecidedAtOnceIsNotRepeated)
{
  auto se = deepEngine("all");
  se->assertFormula(d_p.orNode(d_q));
  se->assertFormula(d_c[0].eqNode(d_c[1]).notNode());
  StreamCapture out(std::cout);
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(restartsIn(out.str()), 0u);
}

TEST_F(DeepRestartTest, AnswersAgreeWithTheSingleCallDriver)
{
  size_t restarted = 0;
  for (uint32_t seed = 0; seed < 60; ++seed)
  {
    RandomUf gen(d_nm, 900 + seed);
    std::vector<Node> as = gadget();
    for (const Node& f : gen.formulas(3 + gen.pick(6), 10, 2))
    {
      as.push_back(f);
    }
    auto deep = deepEngine(seed % 2 ? "all" : "input-and-solvable");
    auto plain = std::make_unique<SolverEngine>();
    plain->setLogic("QF_UF");
    for (const Node& a : as)
    {
      deep->assertFormula(a);
      plain->assertFormula(a);
    }
    StreamCapture out(std::cout);
    EXPECT_EQ(deep->checkSat().getStatus(), plain->checkSat().getStatus())
        << "seed " << seed;
    restarted += restartsIn(out.str()) > 0;
  }
  // Some of the problems restart (the gadget's literal is learned when the
  // search starts with it); every sat answer passed the model check.
  EXPECT_GE(restarted, 3u);
}

}  // namespace
}  // namespace quzo::internal::test
