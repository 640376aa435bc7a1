/*
 * The propositional engine and the theory proxy over a recording SAT
 * solver and a scripted theory side: the check and its answers, the queue
 * of asserted literals, propagations and explanations, decision requests,
 * lemmas and conflicts, assumptions and unsat cores, skolem definitions
 * and the output tags.
 */
#include "prop/prop_engine.h"

#include <gtest/gtest.h>

#include "decision/decision_engine.h"
#include "prop/cnf_stream.h"
#include "prop/fake_theory_engine.h"
#include "prop/prop_test_env.h"
#include "prop/recording_sat_solver.h"
#include "prop/skolem_definition_tracker.h"
#include "prop/test_rewriters.h"
#include "prop/theory_proxy.h"

namespace quzo::internal::prop::test
{
namespace
{

using theory::InferenceId;
using theory::LemmaFlag;

class PropEngineTest : public ::testing::Test
{
 protected:
  explicit PropEngineTest(const std::function<void(Options&)>& opts = {})
      : d_t(opts)
  {
    auto sat = std::make_unique<RecordingSatSolver>();
    d_sat = sat.get();
    d_pe = std::make_unique<PropEngine>(d_t.env(), &d_te, std::move(sat));
    d_pe->finishInit();
    d_p = d_t.boolVar("p");
    d_q = d_t.boolVar("q");
    d_x = d_t.intVar("x");
    d_y = d_t.intVar("y");
    d_z = d_t.intVar("z");
    d_a = d_x.eqNode(d_y);
    d_b = d_y.eqNode(d_z);
    d_c = d_x.eqNode(d_z);
  }
  static std::function<void(Options&)> tag(options::OutputTag t,
                                           std::function<void(Options&)> f = {})
  {
    return [t, f](Options& o)
    {
      o.write_base().outputTagSet.set(static_cast<size_t>(t));
      if (f) f(o);
    };
  }
  CnfStream* cnf() { return d_pe->getCnfStream(); }
  TheoryProxy* proxy() { return d_pe->getTheoryProxy(); }
  SatLiteral lit(TNode n) { return cnf()->getLiteral(n); }
  /** The clauses added from position `from` on, as literal lists. */
  std::vector<SatClause> clausesFrom(size_t from)
  {
    std::vector<SatClause> out;
    for (size_t i = from; i < d_sat->clauses.size(); ++i)
      out.push_back(d_sat->clauses[i].lits);
    return out;
  }

  PropTestEnv d_t;
  FakeTheoryEngine d_te;
  RecordingSatSolver* d_sat;
  std::unique_ptr<PropEngine> d_pe;
  Node d_p, d_q, d_x, d_y, d_z, d_a, d_b, d_c;
};

TEST_F(PropEngineTest, FinishInitFixesBothConstants)
{
  ASSERT_EQ(d_sat->clauses.size(), 2u);
  EXPECT_EQ(d_sat->clauses[0].lits, SatClause{SatLiteral(0)});
  EXPECT_EQ(d_sat->clauses[1].lits, SatClause{~SatLiteral(1)});
  EXPECT_FALSE(d_sat->clauses[0].removable);
  EXPECT_EQ(d_sat->proxy, static_cast<SatTheoryInterface*>(proxy()));
}

TEST_F(PropEngineTest, CheckAnswersAndNotifiesAroundTheSearch)
{
  d_pe->addInputFormulas({d_a.orNode(d_p)}, {});
  EXPECT_EQ(d_te.preprocessed, std::vector<Node>{d_a.orNode(d_p)});
  // The atom was pre-registered when its literal was made, after the
  // constants of finishInit.
  NodeManager* nm = d_t.nm();
  EXPECT_EQ(d_te.preregistered,
            (std::vector<Node>{nm->mkConst(true), nm->mkConst(false), d_a}));
  EXPECT_EQ(d_pe->checkSat().getStatus(), Result::SAT);
  d_sat->answer = SAT_VALUE_FALSE;
  EXPECT_EQ(d_pe->checkSat().getStatus(), Result::UNSAT);
  d_sat->answer = SAT_VALUE_UNKNOWN;
  Result r = d_pe->checkSat();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::INTERRUPTED);
  EXPECT_EQ(d_te.presolves, 3);
  EXPECT_EQ(d_te.postsolves,
            (std::vector<SatValue>{SAT_VALUE_TRUE, SAT_VALUE_FALSE,
                                   SAT_VALUE_UNKNOWN}));
  EXPECT_FALSE(d_pe->isInCheckSat());
  // No assumptions: the plain solve.
  EXPECT_TRUE(d_sat->solveCalls[0].empty());
}

TEST_F(PropEngineTest, InterruptOnlyReachesARunningSearch)
{
  d_pe->interrupt();
  EXPECT_EQ(d_sat->interrupts, 0);
}

TEST_F(PropEngineTest, QueriesOnLiterals)
{
  d_pe->addInputFormulas({d_a.orNode(d_p)}, {});
  EXPECT_FALSE(d_pe->isFixed(d_q));
  EXPECT_FALSE(d_pe->isSatLiteral(d_q));
  EXPECT_TRUE(d_pe->getValue(d_a).isNull());
  d_sat->assign(lit(d_a), false);
  bool v = true;
  EXPECT_TRUE(d_pe->hasValue(d_a.notNode(), v));
  EXPECT_TRUE(v);
  EXPECT_EQ(d_pe->getValue(d_a), d_t.nm()->mkConst(false));
  d_pe->preferPhase(d_a, false);
  EXPECT_EQ(d_sat->phases, std::vector<SatLiteral>{~lit(d_a)});
  EXPECT_TRUE(d_pe->checkExplanationLiterals(d_a, d_p.andNode(d_p.notNode())));
  EXPECT_FALSE(d_pe->checkExplanationLiterals(d_a, d_p.andNode(d_a)));
  EXPECT_FALSE(d_pe->checkExplanationLiterals(d_a, d_q));
}

TEST_F(PropEngineTest, QueuedLiteralsReachTheTheoriesAtTheCheck)
{
  d_pe->addInputFormulas({d_a.orNode(d_b)}, {});
  proxy()->theoryCheck(EFFORT_STANDARD);
  EXPECT_TRUE(d_te.facts.empty());
  EXPECT_EQ(d_te.checks, std::vector<theory::Theory::Effort>{
                             theory::Theory::EFFORT_STANDARD});
  context::Context* sat = d_t.env().getContext();
  sat->push();
  proxy()->queueAssertedLiteral(~lit(d_a));
  proxy()->queueAssertedLiteral(lit(d_b));
  proxy()->theoryCheck(EFFORT_FULL);
  EXPECT_EQ(d_te.facts, (std::vector<Node>{d_a.notNode(), d_b}));
  EXPECT_EQ(d_te.checks.back(), theory::Theory::EFFORT_FULL);
  // A backtrack drops what was queued above it.
  sat->push();
  proxy()->queueAssertedLiteral(lit(d_a));
  sat->pop();
  proxy()->theoryCheck(EFFORT_STANDARD);
  EXPECT_EQ(d_te.facts.size(), 2u);
  sat->pop();
  d_te.needsCheck = true;
  EXPECT_TRUE(proxy()->needsTheoryCheck());
}

TEST_F(PropEngineTest, PropagationsAndExplanations)
{
  d_pe->addInputFormulas({d_a.orNode(d_b).orNode(d_c)}, {});
  d_te.propagations = {d_c.notNode(), d_a};
  std::vector<SatLiteral> out;
  proxy()->theoryPropagate(out);
  EXPECT_EQ(out, (std::vector<SatLiteral>{~lit(d_c), lit(d_a)}));
  out.clear();
  proxy()->theoryPropagate(out);
  EXPECT_TRUE(out.empty());

  // n conjuncts give n + 1 literals; a single premise gives two.
  d_te.explanations[d_c.notNode()] = d_a.andNode(d_b.notNode());
  d_te.explanations[d_a] = d_b;
  SatClause e1;
  proxy()->explainPropagatedLiteral(~lit(d_c), e1);
  EXPECT_EQ(e1, (SatClause{~lit(d_c), ~lit(d_a), lit(d_b)}));
  SatClause e2;
  proxy()->explainPropagatedLiteral(lit(d_a), e2);
  EXPECT_EQ(e2, (SatClause{lit(d_a), ~lit(d_b)}));
}

TEST_F(PropEngineTest, TheoryDecisionRequestsComeFirstWithTheirPhase)
{
  d_pe->addInputFormulas({d_a.orNode(d_b)}, {});
  d_te.decisionRequests = {d_b.notNode()};
  bool phase = false, stop = true;
  EXPECT_EQ(proxy()->getNextDecisionRequest(phase, stop), ~lit(d_b));
  EXPECT_TRUE(phase);
  EXPECT_FALSE(stop);
  // The empty decision engine has nothing to say and never stops.
  EXPECT_EQ(proxy()->getNextDecisionRequest(phase, stop), undefSatLiteral);
  EXPECT_FALSE(phase);
  EXPECT_FALSE(stop);
  EXPECT_FALSE(proxy()->isDecisionSearchDone());
}

TEST_F(PropEngineTest, RestartsSpendAResourceAndReachTheTheories)
{
  proxy()->notifyRestart();
  EXPECT_EQ(d_te.restarts, 1);
  proxy()->spendResource(Resource::BvSatStep);
  EXPECT_EQ(d_te.spent[Resource::BvSatStep], 1);
}

TEST_F(PropEngineTest, LemmasAndConflictsBecomeClauses)
{
  d_pe->addInputFormulas({d_a.orNode(d_b)}, {});
  size_t from = d_sat->clauses.size();
  d_pe->assertLemma(InferenceId::UF_BREAK_SYMMETRY,
                    TrustNode::mkTrustConflict(d_a.andNode(d_b)),
                    LemmaFlag::NONE);
  d_pe->assertLemma(InferenceId::UF_BREAK_SYMMETRY,
                    TrustNode::mkTrustLemma(d_c.orNode(d_a.notNode())),
                    LemmaFlag::REMOVABLE);
  auto added = clausesFrom(from);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0], (SatClause{~lit(d_a), ~lit(d_b)}));
  EXPECT_FALSE(d_sat->clauses[from].removable);
  EXPECT_EQ(added[1], (SatClause{lit(d_c), ~lit(d_a)}));
  EXPECT_TRUE(d_sat->clauses[from + 1].removable);
  // The new atom of the lemma was pre-registered.
  EXPECT_EQ(d_te.preregistered.back(), d_c);
}

class PropEngineOutputTest : public PropEngineTest
{
 protected:
  PropEngineOutputTest()
      : PropEngineTest(tag(
            options::OutputTag::LEMMAS,
            tag(options::OutputTag::SUBS, tag(options::OutputTag::INCOMPLETE))))
  {
  }
};

TEST_F(PropEngineOutputTest, LemmaSubstitutionAndIncompleteLines)
{
  ::testing::internal::CaptureStdout();
  d_pe->assertLemma(InferenceId::UF_BREAK_SYMMETRY,
                    TrustNode::mkTrustLemma(d_a.orNode(d_b)), LemmaFlag::NONE);
  d_pe->assertLemma(InferenceId::NONE, TrustNode::mkTrustLemma(d_c),
                    LemmaFlag::NONE);
  d_pe->notifySubstitution(d_x, d_y);
  d_te.modelUnsound = true;
  Result r = d_pe->checkSat();
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "(lemma (or (= x y) (= y z)) :source UF_BREAK_SYMMETRY)\n"
            "(lemma (= x z) :source NONE)\n"
            "(substitution (= x y))\n"
            "(incomplete INCOMPLETE UNPROCESSED_THEORY_CONFLICT)\n");
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::INCOMPLETE);
}

class PreprocessOnlyTest : public PropEngineTest
{
 protected:
  PreprocessOnlyTest()
      : PropEngineTest(tag(options::OutputTag::INCOMPLETE, [](Options& o)
                           { o.write_base().preprocessOnly = true; }))
  {
  }
};

TEST_F(PreprocessOnlyTest, AnswersRequiresFullCheckWithoutSearching)
{
  ::testing::internal::CaptureStdout();
  Result r = d_pe->checkSat();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "(incomplete REQUIRES_FULL_CHECK)\n");
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::REQUIRES_FULL_CHECK);
  EXPECT_TRUE(d_sat->solveCalls.empty());
  EXPECT_EQ(d_te.presolves, 0);
}

class AssumptionsTest : public PropEngineTest
{
 protected:
  AssumptionsTest()
      : PropEngineTest(
            [](Options& o) {
              o.write_smt().unsatCoresMode =
                  options::UnsatCoresMode::ASSUMPTIONS;
            })
  {
  }
};

TEST_F(AssumptionsTest, InputsAreAssumedAndComeBackInTheCore)
{
  size_t from = d_sat->clauses.size();
  Node f = d_a.orNode(d_b);
  d_pe->addInputFormulas({f, d_c}, {});
  // The disjunction is defined, not asserted; the atom needs no clause.
  for (const SatClause& c : clausesFrom(from))
  {
    EXPECT_NE(c.size(), 1u);
  }
  d_pe->assertLemma(InferenceId::UF_BREAK_SYMMETRY,
                    TrustNode::mkTrustLemma(d_p), LemmaFlag::NONE);
  EXPECT_EQ(d_sat->clauses.back().lits, SatClause{lit(d_p)});
  d_sat->answer = SAT_VALUE_FALSE;
  d_sat->failedAssumptions = {lit(d_c)};
  EXPECT_EQ(d_pe->checkSat().getStatus(), Result::UNSAT);
  EXPECT_EQ(d_sat->solveCalls[0], (std::vector<SatLiteral>{lit(f), lit(d_c)}));
  std::vector<Node> core;
  d_pe->getUnsatCore(core);
  EXPECT_EQ(core, std::vector<Node>{d_c});
}

class DeepRestartProxyTest : public PropEngineTest
{
 protected:
  DeepRestartProxyTest()
      : PropEngineTest(
            [](Options& o)
            {
              o.write_smt().deepRestart = options::DeepRestartMode::INPUT;
              o.write_smt().deepRestartFactor = 0;
            }),
        d_rewriters(d_t.env())
  {
  }
  TestRewriters d_rewriters;
};

TEST_F(DeepRestartProxyTest, LearnerStopsTheSearch)
{
  d_pe->addInputFormulas({d_a.orNode(d_b), d_c.orNode(d_p)}, {});
  context::Context* sat = d_t.env().getContext();
  d_sat->onSolve = [&]
  {
    // A learned input literal at level zero, then one above it.
    proxy()->queueAssertedLiteral(lit(d_a));
    proxy()->theoryCheck(EFFORT_STANDARD);
    EXPECT_EQ(d_te.facts, std::vector<Node>{d_a});
    sat->push();
    sat->push();
    proxy()->queueAssertedLiteral(lit(d_c));
    proxy()->queueAssertedLiteral(lit(d_b));
    size_t checks = d_te.checks.size();
    proxy()->theoryCheck(EFFORT_FULL);
    // Neither literal reached the theories, and no check ran.
    EXPECT_EQ(d_te.facts.size(), 1u);
    EXPECT_EQ(d_te.checks.size(), checks);
    bool phase, stop;
    EXPECT_EQ(proxy()->getNextDecisionRequest(phase, stop), undefSatLiteral);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(proxy()->isDecisionSearchDone());
    EXPECT_FALSE(proxy()->needsTheoryCheck());
    sat->popto(0);
  };
  Result r = d_pe->checkSat();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::INCOMPLETE);
  EXPECT_EQ(d_pe->getLearnedLiteralsForRestart(), std::vector<Node>{d_a});
  EXPECT_EQ(d_pe->getLearnedLiterals(modes::LearnedLitType::INPUT),
            std::vector<Node>{d_a});
  // The next check starts without the stop.
  d_sat->onSolve = nullptr;
  EXPECT_EQ(d_pe->checkSat().getStatus(), Result::SAT);
}

TEST_F(DeepRestartProxyTest, OnlyDecisionLevelZeroIsLearned)
{
  d_pe->addInputFormulas({d_a.orNode(d_b), d_c.orNode(d_p)}, {});
  context::Context* sat = d_t.env().getContext();
  // One user level in force: its literals at decision level zero count.
  sat->push();
  d_sat->onSolve = [&]
  {
    proxy()->queueAssertedLiteral(lit(d_a));
    // The first decision level, right above the user level.
    sat->push();
    proxy()->queueAssertedLiteral(lit(d_c));
    proxy()->theoryCheck(EFFORT_STANDARD);
    sat->pop();
  };
  d_pe->checkSat();
  EXPECT_EQ(d_pe->getLearnedLiterals(modes::LearnedLitType::INPUT),
            std::vector<Node>{d_a});
  sat->pop();
  // Without user levels, a decision-level-one literal is not learned
  // either.
  d_sat->onSolve = [&]
  {
    sat->push();
    proxy()->queueAssertedLiteral(lit(d_b));
    proxy()->theoryCheck(EFFORT_STANDARD);
    sat->pop();
  };
  d_pe->checkSat();
  EXPECT_EQ(d_pe->getLearnedLiterals(modes::LearnedLitType::INPUT),
            std::vector<Node>{d_a});
}

/* Skolem lemmas of preprocessing, and their activation under the
 * justification strategy. */
class SkolemLemmaTest : public PropEngineTest
{
 protected:
  SkolemLemmaTest()
      : PropEngineTest(
            [](Options& o) {
              o.write_decision().decision =
                  options::DecisionMode::JUSTIFICATION;
            })
  {
    NodeManager* nm = d_t.nm();
    d_k = nm->mkDummySkolem("k", nm->integerType());
    d_def = d_k.eqNode(d_x).orNode(d_k.eqNode(d_y));
    d_te.skolemLemmas = {
        theory::SkolemLemma(TrustNode::mkTrustLemma(d_def), d_k)};
  }
  Node d_k, d_def;
};

TEST_F(SkolemLemmaTest, DefinitionsAreRecordedConvertedAndActivated)
{
  Node term = d_z.eqNode(d_x);
  Node rewritten = d_z.eqNode(d_k);
  d_te.rewrites[term] = rewritten;
  EXPECT_EQ(d_pe->preprocessTerm(term), rewritten);
  SkolemDefinitionTracker* defs = d_pe->getSkolemDefinitions();
  EXPECT_EQ(defs->getDefinition(d_k), d_def);
  EXPECT_TRUE(cnf()->hasLiteral(d_k.eqNode(d_x)));
  // Unchanged terms come back as they are.
  d_te.skolemLemmas.clear();
  EXPECT_EQ(d_pe->preprocessTerm(d_a), d_a);

  std::vector<Node> skDefs, sks;
  d_pe->preprocessTerm(rewritten, skDefs, sks);
  EXPECT_EQ(sks, std::vector<Node>{d_k});
  EXPECT_EQ(skDefs, std::vector<Node>{d_def});

  // Asserting a literal that mentions k activates its definition: the
  // full check runs at standard effort and asks to be repeated.
  d_pe->ensureLiteral(rewritten);
  context::Context* sat = d_t.env().getContext();
  sat->push();
  proxy()->queueAssertedLiteral(lit(rewritten));
  proxy()->theoryCheck(EFFORT_FULL);
  EXPECT_EQ(d_te.checks.back(), theory::Theory::EFFORT_STANDARD);
  EXPECT_TRUE(proxy()->needsTheoryCheck());
  EXPECT_EQ(defs->numActiveDefinitions(), 1u);
  proxy()->theoryCheck(EFFORT_FULL);
  EXPECT_EQ(d_te.checks.back(), theory::Theory::EFFORT_FULL);
  EXPECT_FALSE(proxy()->needsTheoryCheck());
  sat->pop();
}

TEST_F(SkolemLemmaTest, InputAssertionsDefineTheirSkolems)
{
  d_pe->addInputFormulas({d_a, d_def}, {{1, d_k}});
  EXPECT_EQ(d_pe->getSkolemDefinitions()->getDefinition(d_k), d_def);
}

}  // namespace
}  // namespace quzo::internal::prop::test
