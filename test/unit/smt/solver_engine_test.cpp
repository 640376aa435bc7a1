/*
 * The solver engine through its commands: QF_UF problems with known
 * answers, the messages of the mode checks, incremental use (user levels,
 * check-sat-assuming, global definitions), resource and time limits,
 * option defaulting at the first command, logic, options and information,
 * model queries, definitions, teardown, and the sub-solver utilities.
 */
#include "smt/solver_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "expr/array_store_all.h"
#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "interface/quzo_types.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "smt/env.h"
#include "smt/solver_engine_state.h"
#include "smt/error_message.h"
#include "smt/stream_capture.h"
#include "support/configuration.h"
#include "support/exception.h"
#include "theory/smt_engine_subsolver.h"
#include "theory/theory_model_builder.h"
#include "util/rational.h"
#include "util/resource_manager.h"

namespace quzo::internal::test
{
namespace
{

using smt::SmtMode;

class SolverEngineTest : public ::testing::Test
{
 protected:
  SolverEngineTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_u(d_nm->mkSort("U")),
        d_a(var("a")),
        d_b(var("b")),
        d_c(var("c")),
        d_f(d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true)),
        d_q(d_nm->mkVar("q", d_nm->booleanType(), true)),
        d_r(d_nm->mkVar("r", d_nm->booleanType(), true))
  {
  }

  Node var(const std::string& name) { return d_nm->mkVar(name, d_u, true); }
  Node f(const Node& x) { return d_nm->mkNode(kind::APPLY_UF, d_f, x); }
  Node neq(const Node& x, const Node& y) { return x.eqNode(y).notNode(); }
  Node distinct(const std::vector<Node>& xs)
  {
    return d_nm->mkNode(kind::DISTINCT, xs);
  }
  Node orOf(const std::vector<Node>& xs) { return d_nm->mkNode(kind::OR, xs); }

  /** An engine in QF_UF with the options set by name, as a client sets. */
  std::unique_ptr<SolverEngine> engine(
      const std::vector<std::pair<std::string, std::string>>& opts = {},
      const std::string& logic = "QF_UF")
  {
    auto se = std::make_unique<SolverEngine>();
    for (const auto& [k, v] : opts) se->setOption(k, v, true);
    se->setLogic(logic);
    return se;
  }

  /**
   * n pigeons that must sit in n-1 holes, each hole holding one: hard for
   * a CDCL search at n around 10.
   */
  std::vector<Node> pigeonhole(size_t n)
  {
    std::vector<Node> pigeons, holes, out;
    for (size_t i = 0; i < n; ++i) pigeons.push_back(var("p" + std::to_string(i)));
    for (size_t i = 0; i + 1 < n; ++i) holes.push_back(var("h" + std::to_string(i)));
    out.push_back(distinct(pigeons));
    for (const Node& p : pigeons)
    {
      std::vector<Node> in;
      for (const Node& h : holes) in.push_back(p.eqNode(h));
      out.push_back(orOf(in));
    }
    return out;
  }

  NodeManager* d_nm;
  TypeNode d_u;
  Node d_a, d_b, d_c, d_f, d_q, d_r;
};

TEST_F(SolverEngineTest, QfUfProblemsWithKnownAnswers)
{
  TypeNode b = d_nm->booleanType();
  Node h = d_nm->mkVar("h", d_nm->mkFunctionType(b, d_u), true);
  auto hOf = [&](const Node& x) { return d_nm->mkNode(kind::APPLY_UF, h, x); };
  Node x = var("x"), y = var("y");
  struct Case
  {
    const char* d_name;
    std::vector<Node> d_asserts;
    Result::Status d_answer;
  };
  const Case cases[] = {
      {"congruence", {d_a.eqNode(d_b), neq(f(d_a), f(d_b))}, Result::UNSAT},
      {"transitivity",
       {d_a.eqNode(d_b), d_b.eqNode(d_c), neq(d_a, d_c)},
       Result::UNSAT},
      {"distinct pigeonhole",
       {distinct({d_a, d_b, d_c}), orOf({d_a.eqNode(x), d_a.eqNode(y)}),
        orOf({d_b.eqNode(x), d_b.eqNode(y)}),
        orOf({d_c.eqNode(x), d_c.eqNode(y)})},
       Result::UNSAT},
      {"term ite",
       {d_q.iteNode(d_a, d_b).eqNode(d_c), neq(d_c, d_a), neq(d_c, d_b)},
       Result::UNSAT},
      {"term ite sat", {d_q.iteNode(d_a, d_b).eqNode(d_c), neq(d_c, d_a)},
       Result::SAT},
      {"bool term argument",
       {neq(hOf(d_q), hOf(d_r)), d_q.eqNode(d_r)},
       Result::UNSAT},
      {"bool term argument sat",
       {neq(hOf(d_q), hOf(d_nm->mkConst(true)))},
       Result::SAT},
      {"function chain sat",
       {neq(d_a, d_b), f(d_a).eqNode(d_b), f(d_b).eqNode(d_a)},
       Result::SAT},
      {"function cycle unsat",
       {f(d_a).eqNode(d_a), f(f(d_b)).eqNode(d_b), neq(f(d_b), d_b),
        d_a.eqNode(d_b)},
       Result::UNSAT},
  };
  for (const Case& c : cases)
  {
    auto se = engine({{"check-models", "true"}});
    for (const Node& a : c.d_asserts) se->assertFormula(a);
    EXPECT_EQ(se->checkSat().getStatus(), c.d_answer) << c.d_name;
  }
  // Defined constants stand for their definitions.
  auto se = engine({{"produce-models", "true"}});
  se->defineFunction(d_c, f(d_a), false);
  se->assertFormula(neq(f(d_a), d_c));
  EXPECT_EQ(se->checkSat().getStatus(), Result::UNSAT);
  se = engine({{"produce-models", "true"}});
  se->defineFunction(d_c, f(d_a), false);
  se->assertFormula(neq(d_a, d_c));
  ASSERT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(se->getValue(d_c), se->getValue(f(d_a)));
  EXPECT_NE(se->getValue(d_c), se->getValue(d_a));
}

TEST_F(SolverEngineTest, ModeMessages)
{
  auto se = engine({{"incremental", "false"}, {"produce-models", "true"}});
  se->assertFormula(neq(d_a, d_b));
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(errorOf<ModalException>([&] { se->checkSat(); }),
            "Cannot make multiple queries unless incremental solving is "
            "enabled (try --incremental)");
  // The refused query left the sat answer's model available.
  EXPECT_NO_THROW(se->getValue(d_a));

  se = engine({{"produce-models", "true"}});
  se->assertFormula(d_a.eqNode(d_b));
  se->assertFormula(neq(d_a, d_b));
  EXPECT_EQ(se->checkSat().getStatus(), Result::UNSAT);
  EXPECT_EQ(errorOf<RecoverableModalException>([&] { se->getValue(d_a); }),
            "Cannot get-value unless immediately preceded by SAT or UNKNOWN "
            "response.");

  se = engine();
  se->assertFormula(neq(d_a, d_b));
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(errorOf<ModalException>([&] { se->getValue(d_a); }),
            "Cannot get-value when produce-models options is off.");

  // A declaration after sat ends the model queries.
  se = engine({{"produce-models", "true"}});
  se->assertFormula(neq(d_a, d_b));
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_TRUE(se->isSmtModeSat());
  se->declareConst(d_c);
  EXPECT_EQ(se->getSmtMode(), SmtMode::ASSERT);
  EXPECT_THROW(se->getValue(d_a), RecoverableModalException);

  // An announced status that the answer contradicts.
  se = engine();
  se->setInfo("status", "sat");
  se->assertFormula(neq(d_a, d_a));
  EXPECT_EQ(errorOf<Exception>([&] { se->checkSat(); }),
            "Expected result sat but got unsat");
  EXPECT_EQ(se->getInfo("status"), "unsat");

  se = engine();
  EXPECT_EQ(errorOf<ModalException>([&] { se->pop(); }),
            "Cannot pop beyond the first user frame");
  se = engine({{"incremental", "false"}});
  EXPECT_EQ(errorOf<ModalException>([&] { se->push(); }),
            "Cannot push when not solving incrementally (use --incremental)");
}

TEST_F(SolverEngineTest, AFailedCheckLosesNoAssertionAndKeepsNoAssumption)
{
  // Four clauses over q and r that only a search refutes.
  std::vector<Node> clauses = {
      orOf({d_q, d_r}), orOf({d_q.notNode(), d_r}), orOf({d_q, d_r.notNode()}),
      orOf({d_q.notNode(), d_r.notNode()})};
  // An assertion that preprocessing refuses (a constant array without
  // arrays-exp).
  TypeNode at = d_nm->mkArrayType(d_u, d_u);
  Node refused =
      d_nm->mkVar("arr", at, true).eqNode(d_nm->mkConst(ArrayStoreAll(at, d_a)));
  for (bool incremental : {true, false})
  {
    SCOPED_TRACE(incremental ? "incremental" : "not incremental");
    auto se = engine({{"incremental", incremental ? "true" : "false"}},
                     "QF_AUF");
    for (const Node& c : clauses) se->assertFormula(c);
    if (incremental) se->push();
    se->assertFormula(refused);
    EXPECT_THROW(se->checkSat(), LogicException);
    // The assertions that the failed check took are not in force: a second
    // check would answer without them (here: sat), so it is refused.
    try
    {
      se->checkSat();
      FAIL() << "a check ran without the assertions of a failed one";
    }
    catch (const ModalException& e)
    {
      EXPECT_EQ(std::string(e.what()).rfind(
                    "Cannot check satisfiability: an earlier command at this "
                    "user level failed (ERROR: cannot handle",
                    0),
                0u)
          << e.what();
    }
    if (!incremental) continue;
    // The pop removes the refused assertion with its level; the clauses
    // below it were processed before the push.
    se->pop();
    EXPECT_EQ(se->checkSat().getStatus(), Result::UNSAT);
    se->resetAssertions();
    se->assertFormula(refused);
    EXPECT_THROW(se->checkSat(), LogicException);
    se->resetAssertions();
    EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  }
  // A check with assumptions that fails (a non-linear fact in a linear
  // logic) leaves no level of its assumptions behind: they are not
  // asserted for the next check. Without incremental solving they have no
  // level, so the next check is refused instead.
  TypeNode i = d_nm->integerType();
  Node x = d_nm->mkVar("x", i, true), y = d_nm->mkVar("y", i, true);
  Node nonLinear = d_nm->mkNode(kind::GT,
                                d_nm->mkNode(kind::MULT, x, y),
                                d_nm->mkConstInt(Rational(10)));
  Node assumption = d_nm->mkNode(
      kind::AND, {d_q, orOf({d_r, nonLinear}), d_r.notNode()});
  for (bool incremental : {true, false})
  {
    SCOPED_TRACE(incremental ? "incremental" : "not incremental");
    auto se = engine({{"incremental", incremental ? "true" : "false"}},
                     "QF_LIA");
    EXPECT_THROW(se->checkSat(assumption), LogicException);
    se->assertFormula(d_q.notNode());
    if (!incremental)
    {
      EXPECT_THROW(se->checkSat(), ModalException);
      continue;
    }
    EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
    se->push();
    se->pop();
    EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  }
}

TEST_F(SolverEngineTest, UserLevelsAndAssumptions)
{
  auto se = engine();
  se->assertFormula(neq(d_a, d_b));
  se->push();
  se->assertFormula(d_a.eqNode(d_b));
  EXPECT_EQ(se->checkSat().getStatus(), Result::UNSAT);
  EXPECT_EQ(se->getNumUserLevels(), 1u);
  EXPECT_EQ(se->getInfo("assertion-stack-levels"), "1");
  se->pop();
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(se->getNumUserLevels(), 0u);
  // The assumption holds for one check only.
  EXPECT_EQ(se->checkSat(d_a.eqNode(d_b)).getStatus(), Result::UNSAT);
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(se->checkSat(std::vector<Node>{f(d_a).eqNode(d_b),
                                           f(d_a).eqNode(d_a)})
                .getStatus(),
            Result::UNSAT);
  // A null assumption is no assumption.
  EXPECT_EQ(se->checkSat(Node::null()).getStatus(), Result::SAT);
  // Assumptions inside a user level: a pop closes both levels.
  se->push();
  EXPECT_EQ(se->checkSat(d_a.eqNode(d_b)).getStatus(), Result::UNSAT);
  se->pop();
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(se->getAssertions(), std::vector<Node>{neq(d_a, d_b)});
}

TEST_F(SolverEngineTest, GlobalDefinitionsSurvivePops)
{
  auto se = engine();
  se->push();
  se->defineFunction(d_c, d_a, true);
  se->defineFunction(d_b, d_a, false);
  se->pop();
  // c is still a; b is not defined any more.
  se->assertFormula(neq(d_c, d_b));
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  se->assertFormula(d_b.eqNode(d_a));
  EXPECT_EQ(se->checkSat().getStatus(), Result::UNSAT);
  std::vector<Node> assertions = se->getAssertions();
  EXPECT_NE(std::find(assertions.begin(), assertions.end(), d_c.eqNode(d_a)),
            assertions.end());
}

TEST_F(SolverEngineTest, PostAssertsShowOnlyTheNewAssertions)
{
  StreamCapture out(std::cout);
  auto se = engine({{"output", "post-asserts"}});
  Node first = neq(d_a, d_b);
  Node second = neq(d_b, d_c);
  se->assertFormula(first);
  se->checkSat();
  std::string one = out.str();
  out.clear();
  se->assertFormula(second);
  se->checkSat();
  std::string two = out.str();
  std::stringstream firstText, secondText;
  firstText << first;
  secondText << second;
  EXPECT_NE(one.find(";; post-asserts start"), std::string::npos);
  EXPECT_NE(one.find(firstText.str()), std::string::npos);
  EXPECT_NE(two.find(secondText.str()), std::string::npos);
  EXPECT_EQ(two.find(firstText.str()), std::string::npos) << two;
}

TEST_F(SolverEngineTest, ExhaustedResourcesAnswerUnknown)
{
  auto se = engine({{"rlimit", "1"}});
  for (const Node& a : pigeonhole(5)) se->assertFormula(a);
  se->checkSat();
  Result r = se->checkSat();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::RESOURCEOUT);
  EXPECT_EQ(se->getInfo("reason-unknown"), "resourceout");
  EXPECT_GT(se->getResourceUsage(), 0u);
  EXPECT_EQ(se->getResourceRemaining(), 0u);
  // The model of an unknown answer is the one the engine holds.
  EXPECT_EQ(se->getSmtMode(), SmtMode::SAT_UNKNOWN);
}

TEST_F(SolverEngineTest, PerCallTimeLimitAnswersTimeout)
{
  auto se = engine({{"tlimit-per", "100"}});
  for (const Node& a : pigeonhole(11)) se->assertFormula(a);
  Result r = se->checkSat();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::TIMEOUT);
  EXPECT_EQ(se->getInfo("reason-unknown"), "timeout");
  EXPECT_GE(se->getTimeUsage(), 100u);
  // After the interrupted check the engine answers again.
  auto inc = engine({{"tlimit-per", "100"}});
  inc->assertFormula(neq(d_a, d_b));
  inc->push();
  for (const Node& a : pigeonhole(11)) inc->assertFormula(a);
  EXPECT_EQ(inc->checkSat().getUnknownExplanation(),
            UnknownExplanation::TIMEOUT);
  inc->pop();
  EXPECT_EQ(inc->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(inc->checkSat(d_a.eqNode(d_b)).getStatus(), Result::UNSAT);
  // A limit set through the engine applies at the next call.
  auto small = engine();
  for (const Node& a : pigeonhole(11)) small->assertFormula(a);
  small->setTimeLimit(50);
  EXPECT_EQ(small->checkSat().getUnknownExplanation(),
            UnknownExplanation::TIMEOUT);
}

/**
 * n linear constraints over n integers, each with an if-then-else: plain
 * to solve in part, but seconds of preprocessing (rewriting, if-then-else
 * removal, clauses) at n around 15000.
 */
std::vector<Node> iteConstraints(NodeManager* nm, size_t n)
{
  std::vector<Node> x;
  for (size_t i = 0; i < n; ++i)
  {
    x.push_back(nm->mkVar("x" + std::to_string(i), nm->integerType(), true));
  }
  Node zero = nm->mkConstInt(Rational(0));
  Node two = nm->mkConstInt(Rational(2));
  std::vector<Node> out;
  for (size_t i = 0; i < n; ++i)
  {
    const Node& a = x[i];
    const Node& b = x[(i * 7 + 1) % n];
    const Node& c = x[(i * 13 + 5) % n];
    Node ite = nm->mkNode(kind::ITE, nm->mkNode(kind::GT, b, zero), c,
                          nm->mkNode(kind::MULT, two, a));
    out.push_back(nm->mkNode(kind::LEQ, nm->mkNode(kind::ADD, a, ite),
                             nm->mkConstInt(Rational(int64_t(i % 50)))));
  }
  return out;
}

TEST_F(SolverEngineTest, TimeLimitStopsTheProcessingOfAssertions)
{
  using Clock = std::chrono::steady_clock;
  const std::vector<Node> big = iteConstraints(d_nm, 15000);
  // Per call, inside a user level: the check stops within a few times the
  // limit (it took seconds when processing ran to its end), the level's
  // assertions are refused afterwards, and the pop makes the engine usable.
  auto se = engine({{"tlimit-per", "200"}}, "QF_LIA");
  Node small = d_nm->mkVar("y", d_nm->integerType(), true);
  se->assertFormula(
      d_nm->mkNode(kind::GT, small, d_nm->mkConstInt(Rational(3))));
  se->push();
  for (const Node& a : big) se->assertFormula(a);
  Clock::time_point start = Clock::now();
  Result r = se->checkSat();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                Clock::now() - start)
                .count();
  EXPECT_EQ(r.getStatus(), Result::UNKNOWN);
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::TIMEOUT);
  EXPECT_EQ(se->getInfo("reason-unknown"), "timeout");
  EXPECT_LT(ms, 600) << "the check ignored its time limit";
  EXPECT_THROW(se->checkSat(), ModalException);
  se->pop();
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  // Assumptions are processed at a level of their own, which the end of
  // the check removes: the engine answers at once without a pop.
  Result assumed = se->checkSat(d_nm->mkNode(kind::AND, big));
  EXPECT_EQ(assumed.getUnknownExplanation(), UnknownExplanation::TIMEOUT);
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  // The whole time spent: every later check answers unknown at once,
  // also at the level whose processing was cut short.
  auto total = engine({{"tlimit", "200"}}, "QF_LIA");
  for (const Node& a : big) total->assertFormula(a);
  EXPECT_EQ(total->checkSat().getUnknownExplanation(),
            UnknownExplanation::TIMEOUT);
  EXPECT_EQ(total->checkSat().getUnknownExplanation(),
            UnknownExplanation::TIMEOUT);
  // Outside a check the processing runs to its end: simplify under a
  // limit of a millisecond still answers.
  auto simp = engine({{"tlimit-per", "1"}}, "QF_LIA");
  for (size_t i = 0; i < 3000; ++i) simp->assertFormula(big[i]);
  Node y3 = d_nm->mkNode(kind::ADD, small, d_nm->mkConstInt(Rational(3)));
  EXPECT_EQ(simp->simplify(y3, true), simp->simplify(y3, false));
}

TEST_F(SolverEngineTest, OptionDefaultingAtTheFirstCommand)
{
  StreamCapture out(std::cout);
  auto se = engine({{"check-models", "true"}, {"output", "options-auto"}});
  EXPECT_EQ(out.str(), "");
  se->assertFormula(neq(d_a, d_b));
  std::string text = out.str();
  size_t models = text.find(
      "(options-auto produce-models true :reason \"check or dump models\")");
  size_t assignments = text.find(
      "(options-auto produce-assignments true :reason \"checkModels\")");
  EXPECT_NE(models, std::string::npos) << text;
  EXPECT_NE(assignments, std::string::npos);
  EXPECT_LT(models, assignments);
  EXPECT_EQ(se->getOption("minisat-simplification"), "clause-elim");
  // drim-db without proofs is warned about once, at initialisation.
  {
    StreamCapture warnings(std::cerr);
    auto drim = engine({{"output", "drim-db"}});
    drim->finishInit();
    drim->checkSat();
    EXPECT_EQ(warnings.str(),
              "WARNING: -o drim-db requires --produce-proofs and "
              "--proof-granularity=dsl-rewrite\n");
  }
  // Quiet without the tag at verbosity 0.
  out.clear();
  StreamCapture err(std::cerr);
  auto quiet = engine({{"check-models", "true"}});
  quiet->assertFormula(neq(d_a, d_b));
  EXPECT_EQ(quiet->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
}

TEST_F(SolverEngineTest, RefusedDefaultingLeavesTheEngineUninitialised)
{
  auto se = engine({{"produce-models", "true"},
                    {"minisat-simplification", "all"}});
  EXPECT_THROW(se->assertFormula(neq(d_a, d_b)), FatalOptionException);
  EXPECT_FALSE(se->isFullyInited());
  // The next command tries again (and is refused again).
  EXPECT_THROW(se->checkSat(), FatalOptionException);
  se->setOption("minisat-simplification", "clause-elim");
  se->assertFormula(neq(d_a, d_b));
  EXPECT_TRUE(se->isFullyInited());
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
}

TEST_F(SolverEngineTest, OptionsOfServicesNotBuiltAreRefused)
{
  auto se = engine();
  EXPECT_THROW(se->setOption("produce-unsat-cores", "true"), OptionException);
  EXPECT_EQ(se->getOption("produce-unsat-cores"), "false");
  EXPECT_NO_THROW(se->setOption("produce-unsat-cores", "false"));
  EXPECT_THROW(se->setOption("produce-proofs", "true"), OptionException);
  // Options given at construction are refused at initialisation.
  Options opts;
  opts.write_smt().produceAbducts = true;
  SolverEngine copied(&opts);
  EXPECT_THROW(copied.checkSat(), OptionException);
  // The commands of those services give the message of their option.
  se->assertFormula(neq(d_a, d_a));
  se->checkSat();
  EXPECT_EQ(errorOf<ModalException>([&] { se->getUnsatCore(); }),
            "Cannot get an unsat core when produce-unsat-cores or "
            "produce-proofs option is off.");
  std::map<Node, Node> difficulty;
  EXPECT_EQ(errorOf<ModalException>([&] { se->getDifficultyMap(difficulty); }),
            "Cannot get difficulty when difficulty option is off.");
  EXPECT_EQ(errorOf<ModalException>([&] { se->getAbduct(d_q, TypeNode()); }),
            "Cannot get abduct when produce-abducts options is off.");
  EXPECT_EQ(errorOf<RecoverableModalException>([&] { se->getAbductNext(); }),
            "Cannot get-abduct-next unless immediately preceded by a "
            "successful call to get-abduct(-next).");
  EXPECT_EQ(
      errorOf<RecoverableModalException>([&] { se->checkSynth(true); }),
      "Cannot check-synth-next unless immediately preceded by a successful "
      "call to check-synth(-next).");
  EXPECT_THROW(se->checkSynth(false), Exception);
  EXPECT_EQ(errorOf<ModalException>(
                [&] { se->getQuantifierElimination(d_q, true); }),
            "Expecting a quantified formula as argument to get-qe.");
  EXPECT_EQ(errorOf<ModalException>([&] { se->printInstantiations(std::cout); }),
            "Cannot printInstantiations when quantifiers are not present.");
}

TEST_F(SolverEngineTest, SafeOptions)
{
  auto se = engine();
  se->setOption("safe-options", "true", true);
  EXPECT_EQ(errorOf<FatalOptionException>(
                [&] { se->setOption("trace", "foo", true); }),
            "Fatal error in option parsing: cannot use trace messages with "
            "safe-options");
  // Internal callers are never restricted.
  EXPECT_NO_THROW(se->setOption("sat-random-seed", "3", false));
  EXPECT_EQ(
      errorOf<FatalOptionException>(
          [&] { se->setOption("plugin-share-skolems", "true", true); }),
      "Fatal error in option parsing: expert option plugin-share-skolems "
      "cannot be set when safe-options is true. The value for "
      "plugin-share-skolems is already its current value (true). Omitting "
      "this option may avoid this exception.");
  // Common options are free; one regular option is allowed, a second one
  // is refused, naming both.
  EXPECT_NO_THROW(se->setOption("produce-models", "true", true));
  EXPECT_NO_THROW(se->setOption("arith-brab", "true", true));
  EXPECT_EQ(errorOf<FatalOptionException>(
                [&] { se->setOption("simplification", "none", true); }),
            "Fatal error in option parsing: cannot set two regular options "
            "(arith-brab and simplification) when safe-options is true. The "
            "value for arith-brab is already its current value (true). "
            "Omitting this option may avoid this exception.");
  EXPECT_EQ(se->getOption("simplification"), "batch");
}

TEST_F(SolverEngineTest, LogicCommands)
{
  auto se = std::make_unique<SolverEngine>();
  EXPECT_FALSE(se->isLogicSet());
  EXPECT_EQ(errorOf<LogicException>([&] { se->setLogic("QF_NOPE"); }).empty(),
            false);
  se->setLogic("QF_AX");
  se->setLogic("QF_UF");
  EXPECT_TRUE(se->isLogicSet());
  se->assertFormula(neq(d_a, d_b));
  EXPECT_EQ(se->getUserLogicInfo().getLogicString(), "QF_UF");
  EXPECT_EQ(errorOf<ModalException>([&] { se->setLogic("QF_UF"); }),
            "Cannot set logic in SolverEngine after the engine has finished "
            "initializing.");
  // Defaulting widens the logic in force, not the user's.
  auto arrays = engine({}, "QF_AX");
  arrays->checkSat();
  EXPECT_TRUE(arrays->getLogicInfo().isTheoryEnabled(theory::THEORY_UF));
  EXPECT_FALSE(
      arrays->getUserLogicInfo().isTheoryEnabled(theory::THEORY_UF));
  // Without a logic the engine works in ALL.
  auto all = std::make_unique<SolverEngine>();
  all->finishInit();
  EXPECT_TRUE(all->getLogicInfo().hasEverything());
}

TEST_F(SolverEngineTest, InformationKeys)
{
  auto se = engine();
  EXPECT_EQ(se->getInfo("status"), "unknown");
  EXPECT_EQ(se->getInfo("error-behavior"), "immediate-exit");
  EXPECT_EQ(errorOf<RecoverableModalException>(
                [&] { se->getInfo("reason-unknown"); }),
            "Can't get-info :reason-unknown when the last result wasn't "
            "unknown!");
  se->setInfo("filename", "input.smt2");
  EXPECT_EQ(se->getInfo("filename"), "input.smt2");
  se->assertFormula(neq(d_a, d_a));
  Result r = se->checkSat();
  EXPECT_EQ(r.getInputName(), "input.smt2");
  EXPECT_EQ(se->getInfo("status"), "unsat");
  std::string all = se->getInfo("all-options");
  EXPECT_NE(all.find("(\"incremental\" true)"), std::string::npos);
  EXPECT_NE(all.find("(\"decision\" \"internal\")"), std::string::npos);
  EXPECT_NE(all.find("(\"verbosity\" 0)"), std::string::npos);
  EXPECT_EQ(all.front(), '(');
  EXPECT_EQ(all.back(), ')');
  std::string stats = se->getInfo("all-statistics");
  EXPECT_NE(stats.find("(\"driver::filename\" "), std::string::npos) << stats;
  for (const char* key : {"name", "version", "authors", "time"})
  {
    EXPECT_TRUE(se->isValidGetInfoFlag(key));
    EXPECT_FALSE(se->getInfo(key).empty());
  }
  EXPECT_FALSE(se->isValidGetInfoFlag("colour"));
  EXPECT_EQ(se->getResourceRemaining(), 0u);
  // SMT-LIB versions other than 2 and 2.6 are warned about.
  StreamCapture err(std::cerr);
  se->setInfo("smt-lib-version", "2.5");
  se->setInfo("smt-lib-version", "2.6");
  EXPECT_EQ(err.str(),
            "SMT-LIB version 2.5 unsupported, defaulting to language (and "
            "semantics of) SMT-LIB 2.6\n");
}

TEST_F(SolverEngineTest, ModelQueries)
{
  auto se = engine({{"produce-models", "true"}});
  Node x = var("x");
  se->assertFormula(neq(d_a, d_b));
  se->assertFormula(f(d_a).eqNode(d_b));
  se->assertFormula(d_q);
  ASSERT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(se->getValue(f(d_a)), se->getValue(d_b));
  EXPECT_EQ(se->getValue(d_q), d_nm->mkConst(true));
  std::vector<Node> values = se->getValues({d_a, d_b});
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NE(values[0], values[1]);
  std::vector<Node> elems = se->getModelDomainElements(d_u);
  EXPECT_GE(elems.size(), 2u);
  // A function's value is a lambda (function-typed terms are not
  // rewritten before evaluation).
  Node fv = se->getValue(d_f);
  EXPECT_EQ(fv.getKind(), kind::LAMBDA);
  // Without model cores every symbol is in the core, before any check too.
  EXPECT_TRUE(engine()->isModelCoreSymbol(d_a));
  std::string model = se->getModel({d_u}, {d_a, d_q});
  EXPECT_EQ(model.substr(0, 2), "(\n");
  EXPECT_NE(model.find("(define-fun q () Bool true)"), std::string::npos)
      << model;
  EXPECT_NE(model.find("(define-fun a () U "), std::string::npos);
  EXPECT_EQ(se->getModel({}, {}), "(\n)\n");
  EXPECT_NO_THROW(se->checkModel(true));
  EXPECT_TRUE(se->isModelCoreSymbol(d_a));
  // The model survives more queries; the mode stays.
  EXPECT_EQ(se->getSmtMode(), SmtMode::SAT);
  EXPECT_EQ(errorOf<RecoverableModalException>([&] { se->getSepHeapExpr(); }),
            "Cannot obtain separation logic expressions if not using the "
            "separation logic theory.");
}

TEST_F(SolverEngineTest, BlockedModelsAreNotFoundAgain)
{
  // Three constants of a sort with at most two values: blocking each model
  // in turn ends in unsat after finitely many models.
  Node x = var("x");
  Node y = var("y");
  for (modes::BlockModelsMode mode :
       {modes::BlockModelsMode::LITERALS, modes::BlockModelsMode::VALUES})
  {
    auto se = engine({{"produce-models", "true"}});
    se->assertFormula(orOf({d_a.eqNode(x), d_a.eqNode(y)}));
    se->assertFormula(orOf({d_b.eqNode(x), d_b.eqNode(y)}));
    int models = 0;
    while (se->checkSat().getStatus() == Result::SAT && models < 20)
    {
      ++models;
      se->blockModel(mode);
      // Blocking asserts a formula and leaves the mode alone.
      EXPECT_TRUE(se->isSmtModeSat());
    }
    EXPECT_LT(models, 20);
    EXPECT_EQ(se->checkSat().getStatus(), Result::UNSAT);
  }
  // Blocking values: the next model gives another value to one of them.
  auto se = engine({{"produce-models", "true"}});
  se->assertFormula(neq(x, y));
  ASSERT_EQ(se->checkSat().getStatus(), Result::SAT);
  Node ax = se->getValue(d_a.eqNode(x));
  Node bx = se->getValue(d_b.eqNode(x));
  se->blockModelValues({d_a.eqNode(x), d_b.eqNode(x)});
  ASSERT_EQ(se->checkSat().getStatus(), Result::SAT);
  EXPECT_TRUE(se->getValue(d_a.eqNode(x)) != ax
              || se->getValue(d_b.eqNode(x)) != bx);
  // A declaration ends the model's availability.
  se->declareConst(d_c);
  EXPECT_EQ(errorOf<RecoverableModalException>(
                [&] { se->blockModel(modes::BlockModelsMode::LITERALS); }),
            "Cannot block model unless immediately preceded by SAT or UNKNOWN "
            "response.");
}

TEST_F(SolverEngineTest, FunctionDefinitions)
{
  auto se = engine({{"produce-models", "true"}});
  Node x = d_nm->mkBoundVar("x", d_u);
  Node g = d_nm->mkVar("g", d_nm->mkFunctionType(d_u, d_u), true);
  auto gOf = [&](const Node& t) { return d_nm->mkNode(kind::APPLY_UF, g, t); };
  se->defineFunction(g, {x}, f(f(x)));
  se->assertFormula(neq(gOf(d_a), f(f(d_a))));
  EXPECT_EQ(se->checkSat().getStatus(), Result::UNSAT);

  auto message = [&](auto f) { return errorOf<TypeCheckingExceptionPrivate>(f); };
  EXPECT_TRUE(message([&] { se->defineFunction(g, {x, x}, f(x)); })
                  .starts_with("All formal arguments to defined functions "
                               "must be unique, but a duplicate variable was "
                               "used in the definition of function g"));
  EXPECT_EQ(message([&] { se->defineFunction(g, {d_a}, f(d_a)); }),
            "All formal arguments to defined functions must be "
            "BOUND_VARIABLEs, but in the\ndefinition of function g, formal\n"
            "  a\nhas kind VARIABLE");
  EXPECT_TRUE(message([&] { se->defineFunction(g, {x}, d_q); })
                  .starts_with("Type of defined function does not match its "
                               "declaration\nThe function  : g\n"
                               "Declared type : U\n"));
  EXPECT_TRUE(message([&] { se->defineFunction(d_c, {}, d_q); })
                  .starts_with("Declared type of defined constant does not "
                               "match its definition\n"));
  EXPECT_EQ(errorOf<ModalException>([&] {
              se->defineFunctionsRec({g, d_f}, {{x}, {x}}, {f(x)}, false);
            }),
            "Number of functions, formals, and function bodies passed to "
            "defineFunctionsRec do not match:\n"
            "        #functions : 2\n"
            "        #arg lists : 2\n"
            "  #function bodies : 1\n");
  // A recursive constant is a plain equality.
  auto rec = engine();
  rec->defineFunctionRec(d_c, {}, d_a, false);
  EXPECT_EQ(rec->getAssertions(), std::vector<Node>{d_c.eqNode(d_a)});
}

TEST_F(SolverEngineTest, SeparationLogicHeapDeclaration)
{
  auto se = engine({}, "QF_UF");
  EXPECT_EQ(errorOf<RecoverableModalException>(
                [&] { se->declareSepHeap(d_u, d_u); }),
            "Cannot declare heap if not using the separation logic theory.");
  TypeNode lt, dt;
  EXPECT_FALSE(se->getSepHeapTypes(lt, dt));
  EXPECT_TRUE(lt.isNull());
  auto sep = engine({}, "QF_SEP_LIA");
  sep->declareSepHeap(d_u, d_nm->booleanType());
  auto late = engine({}, "QF_SEP_LIA");
  late->finishInit();
  EXPECT_EQ(errorOf<ModalException>(
                [&] { late->declareSepHeap(d_u, d_u); }),
            "Cannot set logic in SolverEngine after the engine has finished "
            "initializing.");
  EXPECT_TRUE(sep->getSepHeapTypes(lt, dt));
  EXPECT_EQ(lt, d_u);
  EXPECT_TRUE(errorOf<LogicException>(
                  [&] { sep->declareSepHeap(d_u, d_u); })
                  .starts_with("ERROR: cannot declare heap types for "
                               "separation logic more than once.  We are "
                               "declaring heap of type U -> U, but we "
                               "already have U -> Bool"));
}

TEST_F(SolverEngineTest, WellFormedTerms)
{
  Node x = d_nm->mkBoundVar("x", d_u);
  Node open = x.eqNode(d_a);
  Node closed = d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, x),
                             open);
  auto se = engine();
  EXPECT_FALSE(se->isWellFormedTerm(open));
  EXPECT_TRUE(se->isWellFormedTerm(closed));
  // Only builds with assertion checks refuse such a term on entry.
  if (Configuration::isAssertionBuild())
  {
    std::stringstream expected;
    expected << "Cannot process term " << open << " with free variables: ["
             << x << "]\n";
    EXPECT_EQ(errorOf<ModalException>([&] { se->assertFormula(open); }),
              expected.str());
  }
  else
  {
    EXPECT_NO_THROW(se->ensureWellFormedTerm(open, "test"));
  }
}

TEST_F(SolverEngineTest, SimplifyAndSubstitutedAssertions)
{
  auto se = engine();
  se->defineFunction(d_c, d_a, false);
  Node t = d_nm->mkNode(kind::AND, d_c.eqNode(d_b), d_nm->mkConst(true));
  Node cb = se->simplify(t, false);
  EXPECT_EQ(cb, se->simplify(d_c.eqNode(d_b), false));
  EXPECT_EQ(cb.getKind(), kind::EQUAL);
  EXPECT_EQ(se->simplify(t, true), se->simplify(d_a.eqNode(d_b), false));
  se->assertFormula(neq(d_c, d_b));
  std::vector<Node> subst = se->getSubstitutedAssertions();
  EXPECT_NE(std::find(subst.begin(), subst.end(), neq(d_a, d_b)), subst.end());
}

TEST_F(SolverEngineTest, TeardownAndInitialisation)
{
  {
    // Destroyed before any command.
    auto se = engine({{"produce-models", "true"}});
  }
  {
    // Destroyed with open user levels and a pending internal level.
    auto se = engine();
    se->push();
    se->assertFormula(neq(d_a, d_b));
    se->push();
    EXPECT_EQ(se->checkSat(d_a.eqNode(d_b)).getStatus(), Result::UNSAT);
  }
  auto se = engine();
  se->finishInit();
  EXPECT_TRUE(se->isFullyInited());
  const LogicInfo* logic = &se->getLogicInfo();
  se->finishInit();
  EXPECT_EQ(logic, &se->getLogicInfo());
  // Reset before and after initialisation.
  auto fresh = engine();
  fresh->resetAssertions();
  EXPECT_EQ(fresh->getSmtMode(), SmtMode::START);
  se->push();
  se->assertFormula(neq(d_a, d_a));
  EXPECT_EQ(se->checkSat().getStatus(), Result::UNSAT);
  se->resetAssertions();
  EXPECT_EQ(se->getNumUserLevels(), 0u);
  EXPECT_EQ(se->checkSat().getStatus(), Result::SAT);
  // Plug-ins only before initialisation; interrupts before it do nothing.
  fresh->interrupt();
  EXPECT_NO_THROW(fresh->addPlugin(nullptr));
  EXPECT_EQ(errorOf<ModalException>([&] { se->addPlugin(nullptr); }),
            "Cannot add plugin after the solver has been fully initialized.");
}

TEST_F(SolverEngineTest, SubsolverUtilities)
{
  Options opts;
  opts.write_smt().produceModels = true;
  LogicInfo logic("QF_UF");
  theory::SubsolverSetupInfo info(opts, logic);
  std::vector<Node> vals;
  EXPECT_EQ(theory::checkWithSubsolver(d_nm->mkConst(true), {d_a}, vals, info)
                .getStatus(),
            Result::SAT);
  ASSERT_EQ(vals.size(), 1u);
  EXPECT_EQ(vals[0].getType(), d_u);
  EXPECT_EQ(theory::checkWithSubsolver(d_nm->mkConst(false), {d_a}, vals, info)
                .getStatus(),
            Result::UNSAT);
  EXPECT_TRUE(vals.empty());
  Node query = d_nm->mkNode(kind::AND, neq(d_a, d_b), f(d_a).eqNode(d_b));
  EXPECT_EQ(theory::checkWithSubsolver(query, {d_a, d_b, f(d_a)}, vals, info)
                .getStatus(),
            Result::SAT);
  ASSERT_EQ(vals.size(), 3u);
  EXPECT_EQ(vals[1], vals[2]);
  std::unique_ptr<SolverEngine> kept;
  EXPECT_EQ(theory::checkWithSubsolver(kept, d_nm->mkConst(true), info)
                .getStatus(),
            Result::SAT);
  EXPECT_EQ(kept, nullptr);
  EXPECT_EQ(theory::checkWithSubsolver(kept, neq(d_a, d_a), info).getStatus(),
            Result::UNSAT);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->isInternalSubsolver());
  EXPECT_EQ(kept->getLogicInfo().getLogicString(), "QF_UF");
  // Definitions become local definitions, excluded formulas are skipped.
  std::unique_ptr<SolverEngine> sub;
  theory::initializeSubsolver(sub, info, true, 1234);
  EXPECT_EQ(sub->getOption("tlimit-per"), "1234");
  Node def = d_c.eqNode(d_a);
  theory::addAssertionsToSubsolver(*sub, {def, neq(d_c, d_a), d_q},
                                   {def}, {neq(d_c, d_a)});
  EXPECT_EQ(sub->checkSat().getStatus(), Result::SAT);
  EXPECT_EQ(sub->getValue(d_c), sub->getValue(d_a));
  EXPECT_EQ(sub->getAssertions(), (std::vector<Node>{def, d_q}));
}

}  // namespace
}  // namespace quzo::internal::test
