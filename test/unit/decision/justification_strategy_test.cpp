/*
 * The justification strategy over a CNF stream and a SAT solver whose
 * assignment the test sets: the first decisions of each connective, early
 * stops, the flattening of the input, the two lists, stop-only mode and
 * restarts after an undone decision.
 */
#include "decision/justification_strategy.h"

#include <gtest/gtest.h>

#include "prop/cnf_stream.h"
#include "prop/prop_test_env.h"
#include "prop/recording_sat_solver.h"

namespace quzo::internal::decision
{
namespace
{

using prop::SatLiteral;
using prop::test::PropTestEnv;

class JustificationStrategyTest : public ::testing::Test
{
 protected:
  explicit JustificationStrategyTest(
      const std::function<void(Options&)>& opts = {})
      : d_t(
            [opts](Options& o)
            {
              o.write_decision().decision =
                  options::DecisionMode::JUSTIFICATION;
              if (opts) opts(o);
            }),
        d_cnf(d_t.env(), &d_sat, &d_registrar, d_t.env().getUserContext(),
              prop::MAP_ALL, "prop"),
        d_js(d_t.env(), &d_sat, &d_cnf)
  {
    for (const char* n : {"p", "q", "r", "s", "u", "v"})
      d_v.push_back(d_t.boolVar(n));
    d_t.env().getContext()->push();
  }
  ~JustificationStrategyTest() override { d_t.env().getContext()->popto(0); }
  /** Converts the formulas and hands them to the strategy. */
  void add(const std::vector<Node>& fs, bool context = false)
  {
    std::vector<TNode> ts(fs.begin(), fs.end());
    for (const Node& f : fs) d_cnf.ensureLiteral(f);
    context ? d_js.addContextFormulas(ts) : d_js.addFormulas(ts);
  }
  SatLiteral lit(TNode n) { return d_cnf.getLiteral(n); }
  /** The next decision; the test's SAT solver takes it. */
  SatLiteral decide(bool& stop)
  {
    SatLiteral l = d_js.nextDecision(stop);
    if (!l.isNull()) d_sat.assign(l, true);
    return l;
  }
  Node mk(Kind k, std::initializer_list<TNode> ch) { return d_t.mk(k, ch); }

  PropTestEnv d_t;
  prop::test::RecordingSatSolver d_sat;
  prop::Registrar d_registrar;
  prop::CnfStream d_cnf;
  JustificationStrategy d_js;
  std::vector<Node> d_v;
};

TEST_F(JustificationStrategyTest, NothingToJustifyStopsAtOnce)
{
  add({d_v[0], d_v[1].notNode(), d_t.nm()->mkConst(true)});
  EXPECT_TRUE(d_js.canStopSearch());
  bool stop = false;
  EXPECT_TRUE(d_js.nextDecision(stop).isNull());
  EXPECT_TRUE(stop);
}

TEST_F(JustificationStrategyTest, FirstDecisionOfEachConnective)
{
  Node p = d_v[0], q = d_v[1], r = d_v[2];
  std::vector<std::pair<Node, std::function<SatLiteral()>>> cases = {
      {mk(kind::OR, {p, q, r}), [&] { return lit(p); }},
      {p.andNode(q).notNode().orNode(d_v[3].andNode(d_v[4])),
       [&] { return ~lit(p); }},
      {mk(kind::IMPLIES, {p, q}), [&] { return ~lit(p); }},
      {p.eqNode(q), [&] { return lit(p); }},
      {mk(kind::XOR, {p, q}), [&] { return lit(p); }},
      {r.iteNode(p, q), [&] { return lit(r); }},
  };
  for (auto& [f, expected] : cases)
  {
    d_t.env().getContext()->push();
    d_t.env().getUserContext()->push();
    add({f});
    d_js.presolve();
    bool stop = false;
    EXPECT_EQ(d_js.nextDecision(stop), expected()) << f;
    EXPECT_FALSE(stop);
    d_t.env().getUserContext()->pop();
    d_t.env().getContext()->pop();
  }
}

TEST_F(JustificationStrategyTest, DecisionsFollowTheKnownValues)
{
  Node p = d_v[0], q = d_v[1];
  add({p.eqNode(q)});
  d_sat.assign(lit(q), false);
  bool stop = false;
  EXPECT_EQ(decide(stop), ~lit(p));
  EXPECT_TRUE(d_js.nextDecision(stop).isNull());
  EXPECT_TRUE(stop);
}

TEST_F(JustificationStrategyTest, IteWithEqualBranchesNeedsNoCondition)
{
  Node c = d_v[2];
  add({c.iteNode(d_v[0], d_v[1])});
  d_sat.assign(lit(d_v[0]), true);
  d_sat.assign(lit(d_v[1]), true);
  bool stop = false;
  EXPECT_TRUE(d_js.nextDecision(stop).isNull());
  EXPECT_TRUE(stop);
  EXPECT_TRUE(d_js.canStopSearch());
}

TEST_F(JustificationStrategyTest, InputIsFlattenedInPreOrder)
{
  // NOT(OR(u, NOT v, w)) gives NOT u, v, NOT w for connectives u, v, w.
  Node u = d_v[0].andNode(d_v[1]);
  Node v = d_v[2].orNode(d_v[3]);
  Node w = d_v[4].andNode(d_v[5]);
  add({mk(kind::OR, {u, v.notNode(), w}).notNode()});
  std::vector<SatLiteral> decisions;
  bool stop = false;
  for (int i = 0; i < 10 && !stop; ++i)
  {
    SatLiteral l = decide(stop);
    if (!l.isNull()) decisions.push_back(l);
  }
  EXPECT_TRUE(stop);
  EXPECT_EQ(decisions,
            (std::vector<SatLiteral>{~lit(d_v[0]), lit(d_v[2]), ~lit(d_v[4])}));
}

TEST_F(JustificationStrategyTest, UndoneDecisionRestartsTheFormula)
{
  Node f = mk(kind::OR, {d_v[0], d_v[1]}).andNode(d_v[2].orNode(d_v[3]));
  add({f.orNode(d_v[4].andNode(d_v[5]))});
  bool stop = false;
  SatLiteral first = d_js.nextDecision(stop);
  // The SAT solver did not take it (it backtracked over it): the same
  // decision comes again.
  EXPECT_EQ(d_js.nextDecision(stop), first);
  d_sat.assign(first, true);
  SatLiteral second = d_js.nextDecision(stop);
  EXPECT_NE(second, first);
  EXPECT_FALSE(stop);
}

TEST_F(JustificationStrategyTest, SatBacktrackRestoresTheWalk)
{
  add({d_v[0].orNode(d_v[1]), d_v[2].orNode(d_v[3])});
  context::Context* sat = d_t.env().getContext();
  bool stop = false;
  sat->push();
  SatLiteral l1 = decide(stop);
  EXPECT_EQ(l1, lit(d_v[0]));
  sat->push();
  EXPECT_EQ(decide(stop), lit(d_v[2]));
  EXPECT_TRUE(d_js.nextDecision(stop).isNull());
  EXPECT_TRUE(stop);
  sat->pop();
  d_sat.unassign(lit(d_v[2]));
  stop = false;
  EXPECT_FALSE(d_js.canStopSearch());
  EXPECT_EQ(d_js.nextDecision(stop), lit(d_v[2]));
  sat->pop();
}

class JustificationSkolemLastTest : public JustificationStrategyTest
{
 protected:
  JustificationSkolemLastTest()
      : JustificationStrategyTest(
            [](Options& o) {
              o.write_decision().jhSkolem =
                  options::JutificationSkolemMode::LAST;
            })
  {
  }
};

TEST_F(JustificationStrategyTest, ContextFormulasComeFirstByDefault)
{
  add({d_v[0].orNode(d_v[1])});
  add({d_v[2].orNode(d_v[3])}, true);
  bool stop = false;
  EXPECT_EQ(decide(stop), lit(d_v[2]));
  EXPECT_EQ(decide(stop), lit(d_v[0]));
}

TEST_F(JustificationSkolemLastTest, ContextFormulasComeLast)
{
  add({d_v[0].orNode(d_v[1])});
  add({d_v[2].orNode(d_v[3])}, true);
  bool stop = false;
  EXPECT_EQ(decide(stop), lit(d_v[0]));
  EXPECT_EQ(decide(stop), lit(d_v[2]));
}

TEST_F(JustificationStrategyTest, ContextFormulasLeaveWithTheirLevel)
{
  context::Context* sat = d_t.env().getContext();
  sat->push();
  add({d_v[2].orNode(d_v[3])}, true);
  sat->pop();
  EXPECT_TRUE(d_js.canStopSearch());
}

class StopOnlyTest : public JustificationStrategyTest
{
 protected:
  StopOnlyTest()
      : JustificationStrategyTest(
            [](Options& o)
            { o.write_decision().decision = options::DecisionMode::STOPONLY; })
  {
  }
};

TEST_F(StopOnlyTest, NeverDecidesButStops)
{
  add({d_v[0].orNode(d_v[1])});
  bool stop = false;
  EXPECT_TRUE(d_js.nextDecision(stop).isNull());
  EXPECT_FALSE(stop);
  d_sat.assign(lit(d_v[1]), true);
  EXPECT_TRUE(d_js.nextDecision(stop).isNull());
  EXPECT_TRUE(stop);
}

}  // namespace
}  // namespace quzo::internal::decision
