/*
 * A theory written against the base class, its state, output channel and
 * inference managers, driven by a fake theory engine; and the decision
 * manager and strategies.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/decision_manager.h"
#include "theory/decision_strategy.h"
#include "theory/fake_theory_engine.h"
#include "theory/inference_manager_buffered.h"
#include "theory/output_channel.h"
#include "theory/rewriter.h"
#include "theory/theory.h"
#include "theory/theory_state.h"
#include "theory/trust_substitution_map.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory
{
namespace
{

/** Takes every fact itself (no equality engine); a fact equal to d_conflictOn
 * puts the state in conflict. */
class TestTheory : public Theory
{
 public:
  TestTheory(Env& env, OutputChannel& out, Valuation v)
      : Theory(THEORY_UF, env, out, v),
        d_state(env, v),
        d_im(env, *this, d_state, "theory::uf::", true)
  {
    d_theoryState = &d_state;
    d_inferManager = &d_im;
  }
  TheoryRewriter* getTheoryRewriter() override { return nullptr; }
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  std::string identify() const override { return "TestTheory"; }
  bool preCheck(Effort e) override
  {
    d_log.push_back("pre" + std::to_string(e));
    return false;
  }
  void postCheck(Effort e) override
  {
    d_log.push_back("post" + std::to_string(e));
  }
  bool preNotifyFact(TNode atom, bool pol, TNode fact, bool, bool) override
  {
    d_seen.push_back({atom, pol});
    if (fact == d_conflictOn) d_state.notifyInConflict();
    return true;
  }
  TheoryState d_state;
  InferenceManagerBuffered d_im;
  std::vector<std::string> d_log;
  std::vector<std::pair<Node, bool>> d_seen;
  Node d_conflictOn;
};

class TheoryFakeEngineTest : public ::testing::Test
{
 protected:
  TheoryFakeEngineTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_env(d_nm, nullptr),
        d_out(d_env.getStatisticsRegistry(), &d_engine, THEORY_UF),
        d_theory(d_env, d_out, Valuation(&d_engine))
  {
    d_env.finishInit(nullptr);
    d_engine.d_facts = &d_theory.getFacts();
    TypeNode u = d_nm->mkSort("U");
    d_x = d_nm->mkVar("x", u, true);
    d_y = d_nm->mkVar("y", u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_q = d_nm->mkVar("q", d_nm->booleanType(), true);
    // Equalities over a sort, Boolean atoms and their Boolean connectives
    // are rewritten as they are.
    for (TheoryId t : {THEORY_BUILTIN, THEORY_BOOL, THEORY_UF})
    {
      d_env.getRewriter()->registerTheoryRewriter(t, &d_identity);
    }
  }
  /** The value of an integer statistic (found, not created anew). */
  int64_t stat(const std::string& name)
  {
    return d_env.getStatisticsRegistry().registerInt(name, true).get();
  }

  class Identity : public TheoryRewriter
  {
   public:
    Identity() : TheoryRewriter(NodeManager::currentNodeManager()) {}
    RewriteResponse preRewrite(TNode n) override
    {
      return RewriteResponse(RewriteStatus::DONE, n);
    }
    RewriteResponse postRewrite(TNode n) override
    {
      return RewriteResponse(RewriteStatus::DONE, n);
    }
  };

  NodeManager* d_nm;
  FakeEngine d_engine;
  Identity d_identity;
  Env d_env;
  OutputChannel d_out;
  TestTheory d_theory;
  Node d_x, d_y, d_p, d_q;
};

TEST_F(TheoryFakeEngineTest, CheckConsumesNewFactsAtEachEffort)
{
  Node eq = d_x.eqNode(d_y);
  // No new facts: a standard check does nothing, a full one spends a step.
  d_theory.check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(d_theory.d_log.empty());
  EXPECT_EQ(d_engine.d_spent[Resource::TheoryCheckStep], 0);
  d_theory.check(Theory::EFFORT_FULL);
  EXPECT_EQ(d_engine.d_spent[Resource::TheoryCheckStep], 1);
  EXPECT_EQ(d_theory.d_log, (std::vector<std::string>{"pre100", "post100"}));

  context::Context* sat = d_env.getContext();
  sat->push();
  d_theory.assertFact(eq.notNode(), false);
  d_theory.assertFact(d_p, true);
  d_theory.d_conflictOn = d_p;
  d_theory.assertFact(d_q.notNode(), false);
  d_theory.check(Theory::EFFORT_STANDARD);
  // The negation reaches the theory as its atom with polarity false; the
  // conflict on the second fact leaves the third for later.
  ASSERT_EQ(d_theory.d_seen.size(), 2u);
  EXPECT_EQ(d_theory.d_seen[0], std::make_pair(eq, false));
  EXPECT_EQ(d_theory.d_seen[1], std::make_pair(d_p, true));
  EXPECT_FALSE(d_theory.done());
  sat->pop();
  // The facts and the conflict are gone with the level.
  EXPECT_TRUE(d_theory.done());
  EXPECT_EQ(d_theory.numAssertions(), 0u);
  EXPECT_FALSE(d_theory.d_state.isInConflict());

  d_theory.assertFact(d_q.notNode(), false);
  d_theory.check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(d_theory.d_seen.back(), std::make_pair(d_q, false));
  EXPECT_TRUE(d_theory.done());
}

TEST_F(TheoryFakeEngineTest, LemmasAreCachedPerUserContextByRewrittenForm)
{
  InferenceManagerBuffered& im = d_theory.d_im;
  Node lem = d_nm->mkNode(kind::OR, d_p, d_q);
  EXPECT_FALSE(im.lemma(d_nm->mkConst(true), InferenceId::UF_BREAK_SYMMETRY));
  EXPECT_TRUE(d_engine.d_lemmas.empty());

  context::Context* user = d_env.getUserContext();
  user->push();
  EXPECT_FALSE(im.hasCachedLemma(lem, LemmaFlag::NONE));
  EXPECT_TRUE(im.lemma(lem, InferenceId::UF_CARD_SPLIT));
  EXPECT_FALSE(im.lemma(lem, InferenceId::UF_CARD_SPLIT));
  EXPECT_EQ(d_engine.d_lemmas.size(), 1u);
  EXPECT_EQ(im.numSentLemmas(), 1u);
  EXPECT_EQ(stat("theory::uf::lemmas"), 1);
  EXPECT_EQ(stat("theory::uf::trustedLemmas"), 0);
  user->pop();
  EXPECT_TRUE(im.lemma(lem, InferenceId::UF_CARD_SPLIT));
  EXPECT_EQ(d_engine.d_lemmas.size(), 2u);
  EXPECT_EQ(d_engine.d_lemmas[1].second, InferenceId::UF_CARD_SPLIT);

  // Pending lemmas: the cache check refuses a sent one; phases go in node
  // order with the last phase per literal.
  EXPECT_FALSE(im.addPendingLemma(lem, InferenceId::UF_CARD_SPLIT));
  EXPECT_TRUE(im.addPendingLemma(d_p.notNode(), InferenceId::UF_CARD_SPLIT));
  im.addPendingPhaseRequirement(d_q, true);
  im.addPendingPhaseRequirement(d_p, true);
  im.addPendingPhaseRequirement(d_q, false);
  EXPECT_TRUE(im.hasPending());
  im.doPendingLemmas();
  im.doPendingPhaseRequirements();
  EXPECT_FALSE(im.hasPending());
  EXPECT_EQ(d_engine.d_lemmas.back().first, d_p.notNode());
  Node first = d_p < d_q ? d_p : d_q;
  ASSERT_EQ(d_engine.d_phases.size(), 2u);
  EXPECT_EQ(d_engine.d_phases[0].first, first);
  EXPECT_EQ(d_engine.d_phases[first == d_q ? 0 : 1].second, false);
}

TEST_F(TheoryFakeEngineTest, ConflictsAndPropagationsRespectTheState)
{
  InferenceManagerBuffered& im = d_theory.d_im;
  context::Context* sat = d_env.getContext();
  sat->push();
  d_engine.d_inConflict = true;
  EXPECT_FALSE(im.propagateLit(d_p));
  EXPECT_TRUE(d_theory.d_state.isInConflict());
  EXPECT_TRUE(im.hasSent());
  size_t propagated = d_engine.d_propagated.size();
  EXPECT_FALSE(im.propagateLit(d_q));  // in conflict: the channel is not asked
  EXPECT_EQ(d_engine.d_propagated.size(), propagated);
  im.conflictExp(InferenceId::UF_CARD_CLIQUE, std::vector<Node>{}, nullptr);
  EXPECT_TRUE(d_engine.d_conflicts.empty());
  im.conflict(d_p, InferenceId::UF_CARD_CLIQUE);  // sent regardless
  EXPECT_EQ(d_engine.d_conflicts.size(), 1u);
  EXPECT_EQ(stat("theory::uf::conflicts"), 1);
  sat->pop();
  EXPECT_FALSE(d_theory.d_state.isInConflict());
}

TEST_F(TheoryFakeEngineTest, SafePointSpendsThenRaisesWhenInterrupted)
{
  d_out.safePoint(Resource::QuantifierStep);
  d_engine.d_interrupted = true;
  try
  {
    d_out.safePoint(Resource::QuantifierStep);
    FAIL();
  }
  catch (const Interrupted& e)
  {
    EXPECT_STREQ(e.what(), "Unknown exception");
  }
  EXPECT_EQ(d_engine.d_spent[Resource::QuantifierStep], 2);
  OutputChannel module(d_env.getStatisticsRegistry(), &d_engine, "M", 0);
  EXPECT_EQ(static_cast<uint32_t>(module.getId()), 15u);
  module.lemma(d_p, InferenceId::PLUGIN_LEMMA, LemmaFlag::SEND_ATOMS);
  EXPECT_EQ(d_engine.d_sendAtoms, 1);
  EXPECT_EQ(stat("M::lemmas"), 1);
}

TEST_F(TheoryFakeEngineTest, PpAssertSolvesAVariableSide)
{
  TrustSubstitutionMap& subs = *d_env.getTopLevelSubstitutions();
  TypeNode u = d_x.getType();
  Node f = d_nm->mkVar("f", d_nm->mkFunctionType({u}, u), true);
  Node fy = d_nm->mkNode(kind::APPLY_UF, f, d_y);
  EXPECT_TRUE(d_theory.ppAssert(
      TrustNode::mkTrustLemma(fy.eqNode(d_x), nullptr), subs));
  EXPECT_EQ(subs.apply(d_x), fy);
  EXPECT_FALSE(d_theory.ppAssert(
      TrustNode::mkTrustLemma(d_x.eqNode(d_y).notNode(), nullptr), subs));
}

TEST_F(TheoryFakeEngineTest, DefaultCareGraphPairsSharedTermsOfOneType)
{
  CareGraph graph;
  d_theory.registerSharedTerm(d_x);
  d_theory.fillCareGraph(&graph);
  EXPECT_TRUE(graph.empty());
  d_theory.registerSharedTerm(d_p);
  d_theory.registerSharedTerm(d_y);
  d_engine.d_status = EqualityStatus::EQUALITY_TRUE_AND_PROPAGATED;
  d_theory.fillCareGraph(&graph);
  EXPECT_TRUE(graph.empty());
  d_engine.d_status = EqualityStatus::EQUALITY_TRUE;
  d_theory.fillCareGraph(&graph);
  ASSERT_EQ(graph.size(), 1u);
  EXPECT_EQ(*graph.begin(), CarePair(d_y, d_x, THEORY_UF));
  graph.insert(CarePair(d_y, d_x, THEORY_UF));
  graph.insert(CarePair(d_x, d_y, THEORY_ARRAYS));
  EXPECT_EQ(graph.size(), 2u);
}

TEST_F(TheoryFakeEngineTest, TheoryOfByMode)
{
  using options::TheoryOfMode;
  NodeManager* nm = d_nm;
  Node a = nm->mkVar("a", nm->integerType(), true);
  Node ite = nm->mkNode(kind::ITE, d_p, d_x, d_y);
  struct Case
  {
    Node d_term;
    TheoryOfMode d_mode;
    TheoryId d_theory;
  };
  for (const Case& c : {Case{d_x.eqNode(d_y), TheoryOfMode::TERM, THEORY_UF},
                        Case{a, TheoryOfMode::TERM, THEORY_UF},
                        Case{a, TheoryOfMode::TYPE, THEORY_ARITH},
                        Case{d_p, TheoryOfMode::TERM, THEORY_BOOL},
                        Case{d_x, TheoryOfMode::TYPE, THEORY_QUANTIFIERS},
                        Case{ite, TheoryOfMode::TYPE, THEORY_BOOL},
                        Case{ite, TheoryOfMode::TERM, THEORY_BOOL}})
  {
    EXPECT_EQ(Theory::theoryOf(c.d_term, c.d_mode, THEORY_QUANTIFIERS),
              c.d_theory)
        << c.d_term;
  }
  EXPECT_EQ(d_env.theoryOf(d_x), THEORY_UF);
  d_env.getUserContext()->push();
  d_env.addBoolTermSkolem(d_p);
  EXPECT_EQ(d_env.theoryOf(d_p), THEORY_UF);
  d_env.getUserContext()->pop();
  EXPECT_EQ(d_env.theoryOf(d_p), THEORY_BOOL);
}

/** A strategy over a vector of literals whose values the fake engine holds. */
TEST_F(TheoryFakeEngineTest, DecisionStrategiesAndManagerOrder)
{
  Valuation v(&d_engine);
  Node r = d_nm->mkVar("r", d_nm->booleanType(), true);
  DecisionStrategyVector vec(d_env, "vec", v);
  vec.addLiteral(d_p);
  vec.addLiteral(d_q);
  vec.addLiteral(r);
  DecisionStrategySingleton single(d_env, "single", r, v);

  context::Context* sat = d_env.getContext();
  DecisionManager dm(d_env.getUserContext());
  dm.registerStrategy(DecisionManager::STRATEGY_BOUND_INT_RANGE, &single);
  dm.registerStrategy(DecisionManager::STRATEGY_UF_CARD, &vec);
  sat->push();
  d_engine.d_values[d_p] = false;
  EXPECT_EQ(dm.getNextDecisionRequest(), d_q);  // the smaller id first
  unsigned idx = 7;
  EXPECT_FALSE(vec.getValidLiteralIndex(idx));
  d_engine.d_values[d_q] = true;
  EXPECT_EQ(dm.getNextDecisionRequest(), r);  // vec satisfied, single asks r
  EXPECT_TRUE(vec.getValidLiteralIndex(idx));
  EXPECT_EQ(idx, 1u);
  sat->pop();
  d_engine.d_values.clear();
  EXPECT_EQ(vec.getNextDecisionRequest(), d_p);  // back above the level

  DecisionStrategySingleton solveOnly(d_env, "solve", d_q, v);
  DecisionManager dm2(d_env.getUserContext());
  dm2.registerStrategy(DecisionManager::STRATEGY_CEX_LITERAL, &solveOnly,
                       DecisionManager::SCOPE_SOLVE);
  EXPECT_EQ(dm2.getNextDecisionRequest(), d_q);
  dm2.presolve();
  EXPECT_TRUE(dm2.getNextDecisionRequest().isNull());
}

}  // namespace
}  // namespace quzo::internal::theory
